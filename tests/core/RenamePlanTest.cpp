// A batch checked as a whole before any file is touched, and run so that chains, rings and
// case-only renames all succeed without overwriting anything.

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/NativeRename.h"
#include "core/RenameUndo.h"
#include "core/TextRoutines.h"
#include "tests/core/BatchFixture.h"

namespace morvane {
namespace {

using Event = RecordingPlatform::Event;
using RenamePlan = BatchFixture;

// What is quoted depends on the complaint: a duplicate or an overlong name or path quotes the
// title without its extension, a taken name the full new name, and a missing file its whole path.
std::string Quoted(const std::string& text, const std::string& complaint) {
    return "\"" + text + "\"\n\r" + complaint;
}

const std::string kDuplicate =
    "More than one file would get this name.\n\r\n\rEach new title in a folder must be different.";
const std::string kTaken =
    "A file of this name already exists in that folder.\n\r\n\rChoose another title, or move "
    "that file away first.";
const std::string kMissing =
    "This file cannot be found. It may have been moved or deleted.\n\r\n\rRemove it from the left "
    "panel and try again.";
const std::string kTooLong = "This name is too long for a file name.";
const std::string kPathTooLong =
    "This name makes the file's path longer than the system allows.\n\r\n\rChoose a shorter "
    "title, or move the file to a folder with a shorter path first.";

// The folder as it was, and the entries and rows as they were.
void ExpectUntouched(const BatchScene<>& scene, const Contents& before,
                     const std::vector<FileEntry>& entriesBefore) {
    // The contents are compared along with the names, so two files that had traded names would be
    // noticed as well.
    EXPECT_EQ(scene.FolderContents(), before);
    EXPECT_EQ(scene.files.Entries(), entriesBefore);
    Names names;
    for (const FileEntry& entry : entriesBefore) names.push_back(entry.name);
    EXPECT_EQ(scene.rows.texts, names);
}

TEST_F(RenamePlan, AFailedCheckOfTheNewNamesShowsItsAlertAndTouchesNothing) {
    struct Case {
        const char* name;
        Names files;
        Names others;  // files in the folder that are not listed
        std::string titles;
        std::string alert;
    };
    const std::string e = "\xc3\xa9";
    const std::string longest = std::string(251, 'x');  // with ".txt", 255 bytes
    // The title longest + "x" makes 252 + 4 = 256 bytes, one too many. The last two cases each
    // break two rules to fix the order of the checks: length first, then duplicates, then names on
    // disk. In "t\nd\nd" the first name is taken by t.txt, yet the alert quotes "d". "a\na" fails
    // although a.txt keeps its name, because an unchanged name still occupies its place.
    const Case cases[] = {
        {"two files, one title", {"a.txt", "b.txt"}, {}, "same\nsame", Quoted("same", kDuplicate)},
        {"a title equal to another file's unchanged name",
         {"a.txt", "b.txt"},
         {},
         "a\na",
         Quoted("a", kDuplicate)},
        {"the third title repeats the first",
         {"a.jpg", "b.jpg", "c.jpg"},
         {},
         "x\ny\nx",
         Quoted("x", kDuplicate)},
        {"a name held by a file that is not listed",
         {"a.txt", "b.txt", "c.txt"},
         {"y.txt"},
         "x\ny\nz",
         Quoted("y.txt", kTaken)},
        {"a name held by a folder",
         {"notes"},
         {"photos/inside"},
         "photos",
         Quoted("photos", kTaken)},
        {"a name one byte too long", {"a.txt"}, {}, longest + "x", Quoted(longest + "x", kTooLong)},
        {"a name too long in bytes, not in characters",
         {"a"},
         {},
         std::string(128, 'x') + e + std::string(126, 'x') + e,
         Quoted(std::string(128, 'x') + e + std::string(126, 'x') + e, kTooLong)},
        {"too long comes before the same name twice",
         {"a.txt", "b.txt", "c.txt"},
         {},
         "same\nsame\n" + longest + "x",
         Quoted(longest + "x", kTooLong)},
        {"the same name twice comes before a taken one",
         {"a.txt", "b.txt", "c.txt"},
         {"t.txt"},
         "t\nd\nd",
         Quoted("d", kDuplicate)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatchScene scene;
        scene.ListFiles(c.files);
        for (const std::string& other : c.others) {
            // "photos/inside" is there to make a folder called photos, and that folder must exist
            // before a file can be created in it.
            const std::filesystem::path path = FsPath(other);
            if (path.has_parent_path()) scene.folder.CreateFolder(CorePath(path.parent_path()));
            scene.folder.CreateFile(other, "other");
        }
        // Taken after the unlisted files are made, so that they belong to what must stay the same.
        const Contents before = scene.FolderContents();
        const std::vector<FileEntry> entriesBefore = scene.files.Entries();

        scene.Run(c.titles);

        scene.ExpectOneAlert(AlertKind::Error, c.alert, 166, 70);
        EXPECT_EQ(scene.platform.events, (std::vector{Event::CentreTaken, Event::Alert}));
        ExpectUntouched(scene, before, entriesBefore);
    }
}

// The alert's label takes a single & for an accelerator mark: "R&D" must reach it as "R&&D".
TEST_F(RenamePlan, AQuotedNameShowsItsAmpersandsAsWritten) {
    struct Case {
        const char* name;
        Names files;
        Names others;  // files in the folder that are not listed
        std::string titles;
        std::string quoted;  // the file's name, in its path when it is gone
        std::string complaint;
        bool gone = false;  // the listed file is deleted first
    };
    // The title alone is 4 + 252 = 256 bytes, past the limit of 255 even before ".txt" is added.
    const std::string tooLong = "R&D " + std::string(252, 'x');
    // These alerts double the ampersand, while the one for a restricted character shows "R&D?"
    // with a single one.
    const Case cases[] = {
        {"the same title twice", {"a.txt", "b.txt"}, {}, "R&D\nR&D", "R&&D", kDuplicate},
        {"a name taken", {"a.txt"}, {"R&D.txt"}, "R&D", "R&&D.txt", kTaken},
        {"a name too long", {"a.txt"}, {}, tooLong, "R&&D " + std::string(252, 'x'), kTooLong},
        {"a file gone", {"R&D notes.txt"}, {}, "x", "R&&D notes.txt", kMissing, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatchScene scene;
        scene.ListFiles(c.files);
        for (const std::string& other : c.others) scene.folder.CreateFile(other, "other");
        // Removed after listing, so the entry stays in the list while its file is gone from the
        // disk.
        if (c.gone) std::filesystem::remove(scene.files.Location(0));
        // The folder's path is known once the scene exists, so the table holds just the file name
        // and the path is put in front of it here.
        const std::string quoted = c.gone ? scene.folder.PathOf(c.quoted) : c.quoted;

        scene.Run(c.titles);

        scene.ExpectOneAlert(AlertKind::Error, Quoted(quoted, c.complaint), 166, 70);
    }
}

TEST_F(RenamePlan, AFailedRenameShowsTheAmpersandsOfItsNameAsWritten) {
    ListFiles({"R&D notes.txt"});
    platform.refuseRename = [](const std::string&) { return SystemError(EACCES); };

    Run("x");

    ExpectOneAlert(
        AlertKind::Error,
        "Renamed 0 of 1 files.\n\rThese files could not be renamed:\n\rR&&D notes.txt: " +
            SystemReason(EACCES),
        166, 70);
}

// Under Wine a path stops where the Unix path it stands for does, long before Windows' 32,767
// units: the Windows limit is measured in WindowsTest.
#ifndef _WIN32
TEST_F(RenamePlan, ANewPathLongerThanTheSystemTakesIsRefusedBeforeAnyRename) {
    // A folder so deep that a title of a valid length makes the path too long.
    std::string deep = folder.Root();
    while (deep.size() < kMaxPathLength - kMaxNameLength) deep += "/" + std::string(200, 'd');
    // The loop stops with at most kMaxNameLength bytes left, so a title can break the path limit
    // while its name is still short enough. Otherwise the alert would be the one about the name.
    std::filesystem::create_directories(deep);
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the batch runs.
    for (const char* name : {"/a.txt", "/b.txt"}) std::ofstream(deep + name) << name;
    files.AddPaths({deep + "/a.txt", deep + "/b.txt"});
    // The longest path the system takes is one byte short of kMaxPathLength.
    const std::string longest(kMaxPathLength - 1 - deep.size() - std::string("/.txt").size(), 't');

    // The separator and ".txt" take 5 bytes. With a limit of 4096 and a folder path of 3900, for
    // instance, longest has 4096 - 1 - 3900 - 5 = 190 letters and the path fills 4095 bytes. The
    // extra "t" makes it 4096, which is refused.
    Run("x\n" + longest + "t");

    ExpectOneAlert(AlertKind::Error, Quoted(longest + "t", kPathTooLong), 166, 70);
    EXPECT_TRUE(std::filesystem::exists(deep + "/a.txt"));
    EXPECT_TRUE(std::filesystem::exists(deep + "/b.txt"));
    // The title "x" was acceptable by itself, but one bad path holds back the whole batch.
    EXPECT_EQ(platform.renames.size(), 0u);

    // ExpectOneAlert looks for a single alert, so the first has to go before the second run.
    platform.alerts.clear();
    Run("x\n" + longest);

    ExpectOneAlert(AlertKind::Information, kAllDone, 96, 60);
    EXPECT_TRUE(std::filesystem::exists(deep + "/" + longest + ".txt"));
}

TEST_F(RenamePlan, ASwapWhoseTemporaryNameWouldMakeThePathTooLongIsRefusedBeforeAnyRename) {
    // A folder deep enough that a.txt and b.txt fit, but not a temporary name beside them.
    const std::size_t length = kMaxPathLength - 10;
    std::string deep = folder.Root();
    while (length - deep.size() > 250) deep += "/" + std::string(200, 'd');
    // Brings deep to exactly length bytes. The loop leaves at most 250, and the slash takes one of
    // them, so this last folder name has at most 249 letters and is itself valid.
    deep += "/" + std::string(length - deep.size() - 1, 'e');
    std::filesystem::create_directories(FsPath(deep));
    for (const char* name : {"/a.txt", "/b.txt"}) std::ofstream(FsPath(deep + name)) << name;
    files.AddPaths({deep + "/a.txt", deep + "/b.txt"});

    // A swap needs a temporary name. The path of a.txt is length + 6 bytes, four below
    // kMaxPathLength, but ".morvane-swap-0" has 15 characters and would bring the path to length +
    // 16, six above it.
    Run("b\na");

    ExpectOneAlert(AlertKind::Error, Quoted("b", kPathTooLong), 166, 70);
    EXPECT_EQ(platform.renames.size(), 0u);

    platform.alerts.clear();
    // Neither new name is held by a listed file, so no temporary name is needed and the same
    // folder accepts the batch.
    Run("c\nd");

    ExpectOneAlert(AlertKind::Information, kAllDone, 96, 60);
}
#endif

TEST_F(RenamePlan, AListedFileThatIsGoneIsQuotedByItsPathAndNothingIsTouched) {
    ListFiles({"a.txt", "b.txt", "c.txt"});
    folder.Remove("b.txt");
    folder.Remove("c.txt");
    const std::vector<FileEntry> before = files.Entries();

    Run("x\ny\nz");

    // Two files are missing, and the alert names the first of them in list order.
    ExpectOneAlert(AlertKind::Error, Quoted(folder.PathOf("b.txt"), kMissing), 166, 70);
    EXPECT_EQ(platform.events, (std::vector{Event::CentreTaken, Event::Alert}));
    // The entries still include the two deleted files: a refusal does not drop them from the list.
    ExpectUntouched(*this, {{"a.txt", "a.txt"}}, before);
}

TEST_F(RenamePlan, ChainsAndRingsOfNamesAllSucceed) {
    struct Case {
        const char* name;
        Names files;
        std::string titles;
        Names renamed;        // entry i's new name
        // A ring costs one rename more than it has files, because one file must step aside first.
        // A chain costs one per file, provided it starts at the end whose new name is free.
        std::size_t renames;  // system renames, temporary ones included
    };
    Names numbered;
    Names shifted;
    std::string shiftedTitles;
    // Shifting up cannot be done in list order: file1 wants the name of file2, and so on up to
    // file10, whose new name file11 is the free one, so the work has to start there. Shifting down
    // starts with file2, as file1 is free.
    for (int i = 1; i <= 10; ++i) {
        numbered.push_back("file" + std::to_string(i) + ".jpg");
        shifted.push_back("file" + std::to_string(i + 1) + ".jpg");
        shiftedTitles += "file" + std::to_string(i + 1) + "\n";
    }
    std::string unshiftedTitles;
    for (int i = 1; i <= 10; ++i) unshiftedTitles += "file" + std::to_string(i) + "\n";
    // In the swap a.txt goes to a temporary name, b.txt to a.txt, and the temporary name to b.txt,
    // which makes 3. Two swaps and a plain rename give 3 + 1 + 3 = 7. In the chain listed out of
    // order f3 must leave before f2 can move, and f2 before f1. An unchanged name adds no rename.
    // The title "b" for both a.txt and a.jpg is no duplicate, because the full names differ.
    const Case cases[] = {
        {"a swap", {"a.txt", "b.txt"}, "b\na", {"b.txt", "a.txt"}, 3},
        {"a ring of three", {"a.txt", "b.txt", "c.txt"}, "b\nc\na", {"b.txt", "c.txt", "a.txt"}, 4},
        {"numbers shifted up", numbered, shiftedTitles, shifted, 10},
        {"numbers shifted down", shifted, unshiftedTitles, numbered, 10},
        {"a chain listed out of order",
         {"f3.txt", "f1.txt", "f2.txt"},
         "f4\nf2\nf3",
         {"f4.txt", "f2.txt", "f3.txt"},
         3},
        {"two swaps around a plain rename",
         {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"},
         "b\na\nz\ne\nd",
         {"b.txt", "a.txt", "z.txt", "e.txt", "d.txt"},
         7},
        {"one title for two extensions", {"a.txt", "a.jpg"}, "b\nb", {"b.txt", "b.jpg"}, 2},
        {"a swap beside an unchanged name",
         {"a.txt", "b.txt", "c.txt"},
         "a\nc\nb",
         {"a.txt", "c.txt", "b.txt"},
         3},
#ifndef _WIN32
        // Windows' paths stop at 260 characters: no temporary folder there holds such a name, and
        // the test of the longest path takes its place.
        {"a name of 255 bytes",
         {"a.txt"},
         std::string(251, 'x'),
         {std::string(251, 'x') + ".txt"},
         1},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatchScene scene;
        scene.ListFiles(c.files);
        Contents expected;
        for (std::size_t i = 0; i < c.files.size(); ++i) expected[c.renamed[i]] = c.files[i];

        const RenameRecord record = scene.Run(c.titles);

        ASSERT_EQ(scene.platform.alerts.size(), 1u);
        EXPECT_EQ(scene.platform.alerts[0].text, kAllDone);
        EXPECT_EQ(scene.FolderContents(), expected);
        EXPECT_EQ(scene.rows.texts, c.renamed);
        for (std::size_t i = 0; i < c.renamed.size(); ++i) {
            EXPECT_EQ(scene.files.Location(i), scene.folder.PathOf(c.renamed[i]));
        }
        EXPECT_EQ(scene.platform.renames.size(), c.renames);
        ASSERT_FALSE(scene.platform.progress.empty());
        // Progress counts listed files, not system renames: a swap makes 3 renames and still ends
        // at 2 of 2.
        EXPECT_EQ(scene.platform.progress.back(),
                  (RecordedProgress{c.files.size(), c.files.size()}));
        // The record holds the files whose names changed, so unchanged names and the extra step
        // through a temporary name add nothing to it. For "a\nc\nb" on three files that makes 2.
        std::size_t changed = 0;
        for (std::size_t i = 0; i < c.files.size(); ++i) changed += c.files[i] != c.renamed[i];
        EXPECT_EQ(record.size(), changed);
    }
}

TEST_F(RenamePlan, ATemporaryNameIsNeitherATargetNorAnExistingFile) {
    ListFiles({"a.txt", "b.txt", "c"});
    folder.CreateFile(".morvane-swap-1", "stray");

    // The file c has no extension, so its title becomes the whole name ".morvane-swap-0". With
    // that name wanted by the batch and ".morvane-swap-1" already on disk, the swap of a.txt and
    // b.txt has to go through some other name.
    Run("b\na\n.morvane-swap-0");

    ExpectOneAlert(AlertKind::Information, kAllDone, 96, 60);
    // Comparing the whole folder also shows that no temporary file is left behind and that the
    // stray file was not overwritten.
    EXPECT_EQ(FolderContents(), (Contents{{"a.txt", "b.txt"},
                                          {"b.txt", "a.txt"},
                                          {".morvane-swap-0", "c"},
                                          {".morvane-swap-1", "stray"}}));
    EXPECT_EQ(EntryNames(), (Names{"b.txt", "a.txt", ".morvane-swap-0"}));
}

TEST_F(RenamePlan, AnUnfinishedRingIsPutBackAndAFileLeftAsideIsNamedWhereItIs) {
    const std::string kept = "It kept its name, as another file of its swap could not be renamed.";
    // Ends at an open bracket; the cases that use it add the system's reason and close it.
    const std::string aside =
        "It could not be given its name back and is now named "
        "\".morvane-swap-0\" in the same folder (";
    const std::string denied = SystemReason(EACCES);
    struct Case {
        const char* name;
        Names files;
        std::string titles;
        // Refuses the rename of a path whose name is given, on its nth rename from that path.
        std::vector<std::pair<std::string, int>> refused;
        std::string report;
        Contents after;
        // What the list and the rows must say afterwards. A file left aside is listed under its
        // temporary name, so its entry still leads to a file that exists.
        Names entries;
    };
    // In the ring of three a.txt steps aside, c.txt becomes a.txt, and b.txt then fails to become
    // c.txt. On the way back a.txt returns to c.txt and the file aside to a.txt. In the last case
    // that first step back is refused, so the name a.txt stays occupied. The file aside then fails
    // with EEXIST, and the former c.txt counts as the one file renamed of three.
    const Case cases[] = {
        {"a swap whose second file cannot move",
         {"a.txt", "b.txt"},
         "b\na",
         {{"b.txt", 1}},
         "Renamed 0 of 2 files.\n\rThese files could not be renamed:\n\ra.txt: " + kept +
             "\n\rb.txt: " + denied,
         {{"a.txt", "a.txt"}, {"b.txt", "b.txt"}},
         {"a.txt", "b.txt"}},
        {"a ring of three whose middle file cannot move",
         {"a.txt", "b.txt", "c.txt"},
         "b\nc\na",
         {{"b.txt", 1}},
         "Renamed 0 of 3 files.\n\rThese files could not be renamed:\n\ra.txt: " + kept +
             "\n\rb.txt: " + denied + "\n\rc.txt: " + kept,
         {{"a.txt", "a.txt"}, {"b.txt", "b.txt"}, {"c.txt", "c.txt"}},
         {"a.txt", "b.txt", "c.txt"}},
        {"the file aside cannot come back",
         {"a.txt", "b.txt", "c.txt"},
         "b\nc\na",
         {{"b.txt", 1}, {".morvane-swap-0", 1}},
         "Renamed 0 of 3 files.\n\rThese files could not be renamed:\n\ra.txt: " + aside + denied +
             ").\n\rb.txt: " + denied + "\n\rc.txt: " + kept,
         {{".morvane-swap-0", "a.txt"}, {"b.txt", "b.txt"}, {"c.txt", "c.txt"}},
         {".morvane-swap-0", "b.txt", "c.txt"}},
        {"a moved file cannot go back, so the file aside cannot either",
         {"a.txt", "b.txt", "c.txt"},
         "b\nc\na",
         {{"b.txt", 1}, {"a.txt", 2}},
         "Renamed 1 of 3 files.\n\rThese files could not be renamed:\n\ra.txt: " + aside +
             SystemReason(EEXIST) + ").\n\rb.txt: " + denied,
         {{".morvane-swap-0", "a.txt"}, {"b.txt", "b.txt"}, {"a.txt", "c.txt"}},
         {".morvane-swap-0", "b.txt", "a.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatchScene scene;
        scene.ListFiles(c.files);
        std::map<std::string, int> renamesFrom;
        scene.platform.refuseRename = [&](const std::string& from) {
            const std::string name = ExtractFileName(from);
            // Counting by name lets a case refuse a later rename from the same name: {"a.txt", 2}
            // allows a.txt to step aside, then refuses to move back the file that took its name.
            const int nth = ++renamesFrom[name];
            for (const auto& [refusedName, refusedNth] : c.refused) {
                if (name == refusedName && nth == refusedNth) {
                    return SystemError(EACCES);
                }
            }
            return std::error_code();
        };

        const RenameRecord record = scene.Run(c.titles);

        scene.ExpectOneAlert(AlertKind::Error, c.report, 166, 70);
        EXPECT_EQ(scene.FolderContents(), c.after);
        EXPECT_EQ(scene.EntryNames(), c.entries);
        EXPECT_EQ(scene.rows.texts, c.entries);

        // Undo brings a file left aside, and any that stayed renamed, back.
        scene.platform.refuseRename = nullptr;
        scene.platform.alerts.clear();
        ShownUndoRenames(scene.files, record, scene.platform);
        // An empty record leaves undo nothing to bring back, so then the names and contents below
        // are the whole test.
        if (!record.empty()) {
            scene.ExpectOneAlert(AlertKind::Information, "All files have their old names again.",
                                 96, 60);
        }
        EXPECT_EQ(scene.EntryNames(), c.files);
        for (const std::string& name : c.files) EXPECT_EQ(scene.folder.Read(name), name);
    }
}

TEST_F(RenamePlan, AFileSwappedInAfterTheChecksIsReportedAndNotRenamed) {
    ListFiles({"a.txt", "b.txt", "c.txt"});
    // Just before b.txt is renamed, another program puts a new file in its place.
    platform.beforeRename = [this](const std::string& from) {
        // The second condition makes the exchange happen once. A repeat would move the intruder
        // over the original saved as moved.txt.
        if (from != folder.PathOf("b.txt") || folder.Exists("moved.txt")) return;
        std::filesystem::rename(from, folder.PathOf("moved.txt"));
        folder.CreateFile("b.txt", "intruder");
    };

    const RenameRecord record = Run("x\ny\nz");

    // A rename is handed the identity of the file it is meant for, which is how another file
    // behind the same name can be told apart.
    ExpectOneAlert(AlertKind::Error,
                   "Renamed 2 of 3 files.\n\rThese files could not be renamed:\n\rb.txt: Another "
                   "file has taken its place since.",
                   166, 70);
    EXPECT_EQ(FolderContents(), (Contents{{"x.txt", "a.txt"},
                                          {"b.txt", "intruder"},
                                          {"moved.txt", "b.txt"},
                                          {"z.txt", "c.txt"}}));
    EXPECT_EQ(EntryNames(), (Names{"x.txt", "b.txt", "z.txt"}));
    // The record leaves out b.txt, so undoing this batch would not involve the intruder.
    EXPECT_EQ(record.size(), 2u);
}

// A file system that ignores case, over a real folder: a name finds the file spelt in any case,
// and a rename never lands on a name that some file already answers to.
class CaseFoldingPlatform : public RecordingPlatform {
public:
    std::vector<std::optional<FileIdentity>> IdentifyFiles(
        const std::vector<std::string_view>& paths) override {
        return IdentifyEach(paths, &Identify);
    }
    // A case-only rename is refused here too, because photo.JPG already answers to Photo.JPG, so
    // it has to pass through a temporary name. The refused attempt is noted by hand, as this path
    // returns before the base class could record it.
    std::error_code RenameFile(const std::string& from, const std::string& to,
                               const FileIdentity& file) override {
        if (from != to && Identify(to)) {
            events.push_back(Event::Rename);
            renames.push_back({from, to});
            return SystemError(EEXIST);
        }
        return RecordingPlatform::RenameFile(from, to, file);
    }

private:
    // Scans the folder because the real file system may tell cases apart. The result is the
    // identity of the file as it is spelt on disk, or nothing when no name matches. The folder
    // itself must exist, since directory_iterator throws otherwise.
    static std::optional<FileIdentity> Identify(const std::string& path) {
        const std::filesystem::path wanted = FsPath(path);
        const std::string folded = Folded(CorePath(wanted.filename()));
        for (const auto& item : std::filesystem::directory_iterator(wanted.parent_path())) {
            if (Folded(CorePath(item.path().filename())) == folded) {
                return morvane::IdentifyFile(CorePath(item.path()));
            }
        }
        return std::nullopt;
    }
    static std::string Folded(std::string name) {
        // The cast matters for names in UTF-8: where char is signed their non-ASCII bytes are
        // negative, and tolower is undefined for such values.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return name;
    }
};

TEST_F(RenamePlan, OnAFileSystemThatIgnoresCaseNamesAreComparedAsItDoes) {
    struct Case {
        const char* name;
        NameCase mode;  // Exact: the folder's own folding decides (none here); Folded: Windows
        Names files;
        Names others;
        std::string titles;
        std::string alert;
        Contents after;
        // Counts attempts, including those the platform refuses.
        std::size_t renames;
    };
    // Under Exact, Photo.JPG and photo.JPG are different names, yet the platform finds a file
    // there, so the name counts as taken. Under Folded it is recognised as the same file and
    // renamed in two steps. "B\nc" needs no temporary name, because b.txt moves to c.txt first and
    // frees B.txt. "X\nx" is a duplicate when folded. Compared as bytes it passes the checks, and
    // the second rename then fails against X.txt, which makes 2 attempts and one success.
    const Case cases[] = {
#ifndef _WIN32
        // Windows folds the names of every folder: there the cases compared as bytes are the
        // folded cases after them.
        {"the file itself under another spelling, in a folder compared as bytes",
         NameCase::Exact,
         {"photo.JPG"},
         {},
         "Photo",
         Quoted("Photo.JPG", kTaken),
         {{"photo.JPG", "photo.JPG"}},
         0},
#endif
        {"a case-only rename seen by name",
         NameCase::Folded,
         {"photo.JPG"},
         {},
         "Photo",
         kAllDone,
         {{"Photo.JPG", "photo.JPG"}},
         2},
        {"a swap spelt in capitals",
         NameCase::Folded,
         {"a.txt", "b.txt"},
         {},
         "B\nA",
         kAllDone,
         {{"B.txt", "a.txt"}, {"A.txt", "b.txt"}},
         3},
        {"a chain spelt in capitals",
         NameCase::Folded,
         {"a.txt", "b.txt"},
         {},
         "B\nc",
         kAllDone,
         {{"B.txt", "a.txt"}, {"c.txt", "b.txt"}},
         2},
        {"a name held by an unlisted file in another case",
         NameCase::Exact,
         {"a.txt"},
         {"b.txt"},
         "B",
         Quoted("B.txt", kTaken),
         {{"a.txt", "a.txt"}, {"b.txt", "other"}},
         0},
        {"two titles differing in case",
         NameCase::Folded,
         {"a.txt", "b.txt"},
         {},
         "X\nx",
         Quoted("x", kDuplicate),
         {{"a.txt", "a.txt"}, {"b.txt", "b.txt"}},
         0},
#ifndef _WIN32
        {"two titles differing in case, compared as bytes",
         NameCase::Exact,
         {"a.txt", "b.txt"},
         {},
         "X\nx",
         "Renamed 1 of 2 files.\n\rThese files could not be renamed:\n\rb.txt: " +
             SystemReason(EEXIST),
         {{"X.txt", "a.txt"}, {"b.txt", "b.txt"}},
         2},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatchScene<CaseFoldingPlatform> scene;
        scene.ListFiles(c.files);
        for (const std::string& other : c.others) scene.folder.CreateFile(other, "other");

        scene.Run(c.titles, c.mode);

        ASSERT_EQ(scene.platform.alerts.size(), 1u);
        // The kind of alert is not compared, because the table mixes refusals, successes and a
        // partial failure.
        EXPECT_EQ(scene.platform.alerts[0].text, c.alert);
        // Names are compared by exact spelling, so a case-only rename that left the old spelling
        // in place would fail.
        EXPECT_EQ(scene.FolderContents(), c.after);
        EXPECT_EQ(scene.platform.renames.size(), c.renames);
        for (const FileEntry& entry : scene.files.Entries()) {
            // Where the real file system tells cases apart, this fails if an entry is spelt
            // differently from its file on disk.
            EXPECT_TRUE(scene.folder.Exists(entry.name)) << entry.name;
        }
    }
}

}  // namespace
}  // namespace morvane
