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

TEST(WindowsNames, DeviceNamesAndTheEndsWindowsDrops) {
    struct Case {
        std::string name;
        bool device;
        std::string_view kept;  // what Windows names a file given this name
    };
    const Case cases[] = {
        {"Draft.", false, "Draft"},
        {"Draft ", false, "Draft"},
        {"Draft. .", false, "Draft"},
        {"Vol..mp3", false, "Vol..mp3"},
        {"Draft .txt", false, "Draft .txt"},
        {" ", false, ""},
        {"CON", true, "CON"},
        {"con", true, "con"},
        {"Nul", true, "Nul"},
        {"PRN.txt", true, "PRN.txt"},
        {"AUX.tar.gz", true, "AUX.tar.gz"},
        {"CON .txt", true, "CON .txt"},
        {"CON.", true, "CON"},
        {"COM1", true, "COM1"},
        {"lpt9.doc", true, "lpt9.doc"},
        {"COM\xc2\xb9", true, "COM\xc2\xb9"},          // COM¹
        {"lpt\xc2\xb3.txt", true, "lpt\xc2\xb3.txt"},  // lpt³
        {"Draft", false, "Draft"},
        {" Draft", false, " Draft"},
        {"CONSOLE", false, "CONSOLE"},
        {"icon", false, "icon"},
        {"COM0", false, "COM0"},
        {"COM10", false, "COM10"},
        {"LPT", false, "LPT"},
        {"NUL2", false, "NUL2"},
        {"My CON", false, "My CON"},
        {" CON", false, " CON"},
        {"x.CON", false, "x.CON"},
        {"\xc3\xa9t\xc3\xa9", false, "\xc3\xa9t\xc3\xa9"},  // été
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsDeviceName(c.name), c.device);
        EXPECT_EQ(WithoutDroppedEnd(c.name), c.kept);
        EXPECT_EQ(WindowsDropsEnd(c.name), c.kept != c.name);
    }
}

TEST(WindowsNames, TheRefusalsSayWhatWindowsDoes) {
    const std::string br(kAlertLineBreak);
    EXPECT_EQ(DeviceNameAlert("aux").text,
              "\"aux\"" + br +
                  "Windows keeps this name for a device, so no file can have it, even with an "
                  "extension after it." +
                  br + br +
                  "Choose another title: CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 are "
                  "kept for devices.");
    const std::string dropped =
        "Windows drops the dots and spaces at the end of a file name, and this file has no "
        "extension after them: ";
    const std::string remedy = br + br + "Remove the dots and spaces from the end of the title.";
    EXPECT_EQ(DroppedEndAlert("Vol. ", "Vol. ").text,
              "\"Vol. \"" + br + dropped + "this file would be named \"Vol\"." + remedy);
    EXPECT_EQ(DroppedEndAlert(" ", " ").text,
              "\" \"" + br + dropped + "this file would have no name." + remedy);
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

// "b" has no extension: the end of its title is the end of its name.
TEST(WindowsBatchChecks, TitlesWindowsWouldRefuseOrChangeAreRefusedWithTheirOwnReasons) {
    struct Case {
        std::string title;
        Alert alert;
    };
    const Case cases[] = {
        {"CON", DeviceNameAlert("CON")},
        {"lpt1", DeviceNameAlert("lpt1")},
        {"Nul.backup", DeviceNameAlert("Nul.backup")},
        {"Draft.", DroppedEndAlert("Draft.", "Draft.")},
        {"Draft ", DroppedEndAlert("Draft ", "Draft ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        BatchScene scene;
        scene.ListFiles({"a.txt", "b"});

        scene.Run("ok\n" + c.title);

        ExpectAlert(scene, c.alert);
        EXPECT_EQ(scene.FolderContents(), (Contents{{"a.txt", "a.txt"}, {"b", "b"}}));
    }
}

// Before an extension, a dot or a space at the end of a title stays in the name.
TEST_F(WindowsBatch, ATitleEndingInADotOrASpaceIsKeptBeforeAnExtension) {
    ListFiles({"a.mp3", "b.txt"});

    Run("Vol.\nDraft ");

    ExpectOneAlert(AlertKind::Information, kAllDone, 96, 60);
    EXPECT_EQ(FolderContents(), (Contents{{"Vol..mp3", "a.mp3"}, {"Draft .txt", "b.txt"}}));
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
