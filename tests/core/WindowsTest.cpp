// Windows' own rules for names and paths. The name rule is plain text and is tested everywhere;
// the batches run where the files live on Windows (under Wine in ./test.sh).

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/BatchChecks.h"
#include "core/NameRules.h"
#include "core/WindowsNames.h"
#include "tests/core/BatchFixture.h"

#ifdef _WIN32
#include <windows.h>
// TempFolder::CreateFile is the test folder's own.
#undef CreateFile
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

// The "\\?\" form takes 32,767 units, its prefix and terminating zero counted.
TEST(WindowsPaths, APathIsTooLongAtTheLimitOfTheLongForm) {
    struct Case {
        std::string start;
        std::size_t prefix;
    };
    for (const Case& c : {Case{"C:\\", 4}, Case{"\\\\server\\share\\", 6}}) {
        SCOPED_TRACE(c.start);
        const std::string longest =
            c.start + std::string(kMaxPathLength - 1 - c.prefix - c.start.size(), 'x');
        EXPECT_FALSE(PathTooLong(longest));
        EXPECT_TRUE(PathTooLong(longest + "x"));
        // é is one unit, as its two bytes are one character.
        EXPECT_FALSE(PathTooLong(longest.substr(0, longest.size() - 1) + "\xc3\xa9"));
    }
}

TEST(WindowsPaths, OnlyAPathTooLongForThePlainFormIsHandedOverInTheLongForm) {
    const std::string deep(300, 'd');
    EXPECT_EQ(SystemPath("C:\\short/a.txt"), std::wstring(L"C:\\short/a.txt"));
    EXPECT_EQ(SystemPath("C:\\" + deep + "/a.txt"),
              L"\\\\?\\C:\\" + std::wstring(300, L'd') + L"\\a.txt");
    EXPECT_EQ(SystemPath("\\\\server\\share/" + deep),
              L"\\\\?\\UNC\\server\\share\\" + std::wstring(300, L'd'));
    EXPECT_EQ(SystemPath("\\\\?\\C:\\" + deep), L"\\\\?\\C:\\" + std::wstring(300, L'd'));
    EXPECT_EQ(SystemPath("\xfe" + deep), std::nullopt);
}

// Folders made through the long form, as no plain path reaches them.
std::string MakeDeepFolder(const std::string& root, std::size_t length) {
    std::string deep = root;
    while (deep.size() < length) {
        deep += "\\" + std::string(120, 'd');
        EXPECT_TRUE(CreateDirectoryW(SystemPath(deep)->c_str(), nullptr)) << deep.size();
    }
    return deep;
}

void CreateDeepFile(const std::string& path, const std::string& content) {
    const HANDLE file = CreateFileW(SystemPath(path)->c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(file);
}

// What the file holds; "" when it cannot be opened.
std::string DeepContent(const std::string& path) {
    const HANDLE file = CreateFileW(SystemPath(path)->c_str(), GENERIC_READ, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string content(64, '\0');
    DWORD read = 0;
    ReadFile(file, content.data(), static_cast<DWORD>(content.size()), &read, nullptr);
    CloseHandle(file);
    content.resize(read);
    return content;
}

// A file another program holds open stops a plain batch and a swap alike, with the rest of the
// plan's checks: nothing is renamed, and the alert names the file.
TEST(WindowsBatchChecks, AFileHeldOpenStopsAPlainBatchAndASwapAlikeBeforeAnyRename) {
    struct Case {
        const char* name;
        const char* titles;
    };
    const Case cases[] = {{"plain", "x\ny\nz"}, {"swap", "b\na\nz"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatchScene<> scene;
        scene.ListFiles({"a.txt", "b.txt", "c.txt"});
        const std::string held = scene.folder.PathOf("b.txt");
        // As an editor holds a file: others may read it, none may rename it.
        const HANDLE file = CreateFileW(SystemPath(held)->c_str(), GENERIC_READ, FILE_SHARE_READ,
                                        nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);

        scene.Run(c.titles);
        CloseHandle(file);

        EXPECT_TRUE(scene.platform.renames.empty());
        ExpectAlert(scene, MissingRightAlert(held, RightFault::OpenElsewhere));
        EXPECT_EQ(scene.folder.Names(), (std::set<std::string>{"a.txt", "b.txt", "c.txt"}));
    }
}

TEST_F(WindowsBatch, FilesInAFolderDeeperThanMaxPathAreRenamedAndSwapped) {
    const std::string deep = MakeDeepFolder(folder.Root(), 400);
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) CreateDeepFile(deep + "\\" + name, name);
    files.AddPaths({deep + "\\a.txt", deep + "\\b.txt", deep + "\\c.txt"});

    Run("b\na\nlonger title");

    ExpectOneAlert(AlertKind::Information, kAllDone, 96, 60);
    EXPECT_EQ(DeepContent(deep + "\\a.txt"), "b.txt");
    EXPECT_EQ(DeepContent(deep + "\\b.txt"), "a.txt");
    EXPECT_EQ(DeepContent(deep + "\\longer title.txt"), "c.txt");
    EXPECT_EQ(DeepContent(deep + "\\c.txt"), "");
    EXPECT_EQ(files.Location(2), deep + "\\longer title.txt");
}

#endif

}  // namespace
}  // namespace morvane
