// Windows' own rules for names and paths. The name rule is plain text and is tested everywhere;
// the batches run where the files live on Windows (under Wine in ./test.sh).

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/BatchChecks.h"
#include "core/WindowsNames.h"
#include "tests/core/BatchFixture.h"

#ifdef _WIN32
#include <winerror.h>
#endif

namespace morvane {
namespace {

TEST(WindowsRefusesName, TrailingDotsAndSpacesAndDeviceNames) {
    struct Case {
        std::string name;
        bool refused;
    };
    const Case cases[] = {
        {"Draft.", true},
        {"Draft ", true},
        {"Draft. ", true},
        {"CON", true},
        {"con", true},
        {"Nul", true},
        {"PRN.txt", true},
        {"AUX.tar.gz", true},
        {"CON .txt", true},
        {"COM1", true},
        {"lpt9.doc", true},
        {"COM\xc2\xb9", true},  // COM¹
        // Dots alone are refused by the extension check on every system.
        {".", false},
        {"..", false},
        {"Draft", false},
        {" Draft", false},
        {"CONSOLE", false},
        {"icon", false},
        {"COM0", false},
        {"COM10", false},
        {"LPT", false},
        {"NUL2", false},
        {"My CON", false},
        {"x.CON", false},
        {"\xc3\xa9t\xc3\xa9", false},  // été
    };
    for (const Case& c : cases) EXPECT_EQ(WindowsRefusesName(c.name), c.refused) << c.name;
}

#ifdef _WIN32

using WindowsBatch = BatchFixture;

void ExpectAlert(const BatchScene<>& scene, const Alert& alert) {
    scene.ExpectOneAlert(alert.kind, alert.text, alert.dx, alert.dy);
}

const std::string kEte = "\xc3\xa9t\xc3\xa9";    // été
const std::string kEteUp = "\xc3\x89t\xc3\xa9";  // Été

TEST_F(WindowsBatch, AFileGivenWithSlashesIsRenamedInItsOwnFolder) {
    folder.CreateFolder("dir");
    folder.CreateFile("dir\\a.txt", "a");
    // As Qt hands paths over: '/' between folders.
    files.AddPaths({folder.Root() + "\\dir/a.txt"});

    Run("b");

    ExpectOneAlert(AlertKind::Information, kAllDone, 96, 60);
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"dir"}));
    EXPECT_EQ(folder.Read("dir\\b.txt"), "a");
    EXPECT_EQ(files.Location(0), folder.Root() + "\\dir\\b.txt");
}

// Widened with replacement characters, "\xfe.txt" would name the unrelated "\uFFFD.txt".
TEST_F(WindowsBatch, AListedPathThatIsNotUtf8IsNotFoundAndNoOtherFileIsTouched) {
    const std::string replaced = "\xef\xbf\xbd.txt";
    folder.CreateFile(replaced, "unrelated");
    files.AddPaths({folder.PathOf("\xfe.txt")});

    Run("b");

    ExpectAlert(*this, MissingFileAlert(folder.PathOf("\xfe.txt")));
    EXPECT_EQ(FolderContents(), (Contents{{replaced, "unrelated"}}));
}

TEST_F(WindowsBatch, ATitleThatIsNotUtf8IsReportedAndNoOtherNameIsMade) {
    ListFiles({"a.txt"});

    Run("\xfe");

    const Alert report =
        FailureReport("Renamed 0 of 1 files.", "These files could not be renamed:",
                      {{"a.txt", SystemError(ERROR_NO_UNICODE_TRANSLATION).message()}});
    ExpectAlert(*this, report);
    EXPECT_EQ(FolderContents(), (Contents{{"a.txt", "a.txt"}}));
}

TEST(WindowsBatchChecks, TitlesWindowsWouldRefuseOrChangeAreRefusedBeforeAnyFileIsTouched) {
    for (const std::string title : {"CON", "lpt1", "Nul.backup", "Draft.", "Draft "}) {
        SCOPED_TRACE(title);
        BatchScene scene;
        scene.ListFiles({"a.txt", "b"});

        scene.Run("ok\n" + title);

        ExpectAlert(scene, RestrictedCharacterAlert(title));
        EXPECT_EQ(scene.FolderContents(), (Contents{{"a.txt", "a.txt"}, {"b", "b"}}));
    }
}

TEST(WindowsBatchChecks, NamesDifferingInTheCaseOfAnyLetterAreOneName) {
    struct Case {
        const char* name;
        Names unlisted;
        std::string titles;
        Alert alert;
    };
    const Case cases[] = {
        {"two titles", {}, kEteUp + "\n" + kEte, DuplicateNameAlert(kEte)},
        {"Greek", {}, "\xce\xa3\n\xcf\x83", DuplicateNameAlert("\xcf\x83")},  // Σ, σ
        {"a name taken", {kEteUp + ".txt"}, "x\n" + kEte, TakenNameAlert(kEte + ".txt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatchScene scene;
        scene.ListFiles({"a.txt", "b.txt"});
        for (const std::string& name : c.unlisted) scene.folder.CreateFile(name, "other");
        const Contents before = scene.FolderContents();

        scene.Run(c.titles);

        ExpectAlert(scene, c.alert);
        EXPECT_EQ(scene.FolderContents(), before);
    }
}

// Wine's MoveFileW reports a case-only move as done without changing the name (Windows changes
// it); the batch steps through a temporary name, which both take.
TEST_F(WindowsBatch, ACaseOnlyRenameOfAnyLetterTakesTheNewSpelling) {
    ListFiles({kEte + ".txt"});

    Run(kEteUp);

    ExpectOneAlert(AlertKind::Information, kAllDone, 96, 60);
    EXPECT_EQ(FolderContents(), (Contents{{kEteUp + ".txt", kEte + ".txt"}}));
}

#endif

}  // namespace
}  // namespace morvane
