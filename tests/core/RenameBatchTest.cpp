/*
 * Runs whole batches against a temporary folder and checks what the user is told together with
 * what is left on disk, in the file list and in the rows. A listed file holds its own original
 * name as its contents, so after a run the folder shows which file ended up under which name. A
 * recording platform notes alerts, progress and renames in the order they happen, and its
 * refuseRename hook can make a chosen rename fail. A test that runs a table of separate batches
 * builds a new scene or folder for each, because leftover files and alerts would disturb the next.
 */
#include "core/RenameBatch.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/TextRoutines.h"
#include "tests/core/BatchFixture.h"

namespace morvane {
namespace {

using Event = RecordingPlatform::Event;
using RenameBatchTest = BatchFixture;

// The expected alert also pins which check wins when a batch breaks two rules: missing files are
// reported before missing titles, and a restricted character in a later title before an extension
// in an earlier one.
TEST_F(RenameBatchTest, AFailedCheckShowsItsAlertAndTouchesNothing) {
    struct Case {
        const char* name;
        Names files;
        std::string titles;
        std::string alert;
        int dx;
        int dy;
        // True for the two cases with unequal counts, where a Sound event must come between taking
        // the centre and the alert.
        bool sound;
    };
    const std::string noFiles =
        "No dropped file names found.\n\rDrop some files onto left panel and try again.";
    const std::string noTitles =
        "No new name text found on right panel.\n\rEnter intended text for renaming and try again.";
    const std::string countsDiffer =
        "Cannot rename files. Panel entries are not equal to one another.\n\rEach filename on the "
        "left panel must have a corresponding new filename on the right panel.";
    const std::string restricted =
        "\"\n\rContains a restricted character.\n\r\n\rCharacters \\ / : * ? < > | are not allowed "
        "in filenames.";
    const std::string extension =
        "New title names must not include an extention.\n\rRemove extentions from text title names "
        "and try again";
    // A newline ends a title, so one at the very end adds none: "x\n\n" is the two titles "x" and
    // "", which match two files and fail on the empty one, while "x\ny\n\n" is three titles and
    // fails on the count. The zero byte case gives explicit lengths, 3 and 4, because a plain
    // literal would stop at the zero. In the last case Notes.jpeg passes as a title and Notes.txt
    // draws the alert.
    const Case cases[] = {
        {"both panels empty", {}, "", noFiles, 146, 60, false},
        {"no files", {}, "a\nb", noFiles, 146, 60, false},
        {"no titles", {"a.txt"}, "", noTitles, 140, 60, false},
        {"three files, two titles",
         {"a.txt", "b.txt", "c.txt"},
         "x\ny",
         countsDiffer,
         256,
         60,
         true},
        {"two files, three lines with an empty one",
         {"a.txt", "b.txt"},
         "x\ny\n\n",
         countsDiffer,
         256,
         60,
         true},
        {"a restricted character",
         {"a.txt", "b.txt", "c.txt"},
         "a\nb/c\nd?",
         "\"b/c" + restricted,
         166,
         70,
         false},
        {"a double quote", {"a.txt"}, "5\" disk", "\"5\" disk" + restricted, 166, 70, false},
        {"a zero byte",
         {"a.txt"},
         std::string("x\0y", 3),
         std::string("\"x\0y", 4) + restricted,
         166,
         70,
         false},
        {"an ampersand stays single", {"a.txt"}, "R&D?", "\"R&D?" + restricted, 166, 70, false},
        {"a tab", {"a.txt"}, "x\ty", "\"x\ty" + restricted, 166, 70, false},
        {"an escape character", {"a.txt"}, "x\x1b", "\"x\x1b" + restricted, 166, 70, false},
        // Shown as line breaks, read as characters of one title: never two titles behind the eye.
        {"a line separator", {"a.txt"}, "x\u2028y", "\"x\u2028y" + restricted, 166, 70, false},
        {"a paragraph separator", {"a.txt"}, "x\u2029y", "\"x\u2029y" + restricted, 166, 70, false},
        {"an empty title", {"a.txt", "b.txt"}, "x\n\n", "\"" + restricted, 166, 70, false},
        {"restricted before extension",
         {"a.txt", "b.txt"},
         "a.txt\nb|c",
         "\"b|c" + restricted,
         166,
         70,
         false},
        {"an extension after a valid title",
         {"a.txt", "b.txt", "c.txt"},
         "a\nreport.doc\nc",
         extension,
         150,
         70,
         false},
        {"a title of a dot", {"a.txt"}, ".", extension, 150, 70, false},
        {"a title of two dots", {"a.txt"}, "..", extension, 150, 70, false},
        {"a title starting with a dot", {"a.txt"}, ".abc", extension, 150, 70, false},
        {"Notes.txt", {"a.txt", "b.txt"}, "Notes.jpeg\nNotes.txt", extension, 150, 70, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatchScene scene;
        scene.ListFiles(c.files);
        // Row 0 exists only when something is listed. Selecting it gives the test a selection that
        // a refused batch must leave alone.
        if (!c.files.empty()) scene.rows.Select({0});
        const std::vector<FileEntry> before = scene.files.Entries();

        scene.Run(c.titles);

        scene.ExpectOneAlert(AlertKind::Error, c.alert, c.dx, c.dy);
        const std::vector<Event> expected =
            c.sound ? std::vector{Event::CentreTaken, Event::Sound, Event::Alert}
                    : std::vector{Event::CentreTaken, Event::Alert};
        EXPECT_EQ(scene.platform.events, expected);
        EXPECT_EQ(scene.files.Entries(), before);
        EXPECT_EQ(scene.rows.texts, c.files);
        EXPECT_EQ(scene.rows.selected.size(), c.files.size());
        if (!c.files.empty()) {
            EXPECT_EQ(scene.rows.SelectedRows(), std::vector<std::size_t>{0});
        }
        EXPECT_EQ(scene.folder.Names(), std::set<std::string>(c.files.begin(), c.files.end()));
    }
}

// The window puts the caret on the title a refusing check names.
TEST_F(RenameBatchTest, ARefusedBatchNamesTheTitleLineItsAlertQuotes) {
    struct Case {
        const char* name;
        Names files;
        std::string titles;
        // Zero-based index into the titles. It is empty when the batch goes through, and when no
        // single title is to blame, as with unequal counts or a file listed twice.
        std::optional<std::size_t> line;
        Names unlisted = {};
    };
    const std::string tooLong(300, 'x');
    const Case cases[] = {
        {"counts differ", {"a.txt", "b.txt"}, "x", std::nullopt},
        {"the first restricted title", {"a.txt", "b.txt", "c.txt"}, "ok\nb/c\nd?", 1},
        {"restricted before an earlier extension", {"a.txt", "b.txt"}, "x.txt\nb|c", 1},
        {"the first title with an extension", {"a.txt", "b.txt", "c.txt"}, "a\nb.doc\nc.doc", 1},
        {"a name too long", {"a.txt", "b.txt"}, "a\n" + tooLong, 1},
        {"the second of two equal titles", {"a.txt", "b.txt", "c.txt"}, "x\ny\nx", 2},
        {"a name taken", {"a.txt", "b.txt"}, "x\nc", 1, {"c.txt"}},
        {"a file listed twice", {"a.txt", "./a.txt"}, "x\ny", std::nullopt},
        {"renamed", {"a.txt"}, "z", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatchScene scene;
        scene.ListFiles(c.files);
        for (const std::string& name : c.unlisted) scene.folder.CreateFile(name, name);
        EXPECT_EQ(ShownRenameBatch(scene.files, TitleLines(c.titles), scene.platform).refusedLine,
                  c.line);
    }
}

TEST_F(RenameBatchTest, RenamesEachFileToItsTitleKeepingFolderAndExtension) {
    struct Case {
        std::string name;
        std::string title;
        std::string renamed;
    };
    // The part that is kept starts at the last dot: "a.tar.gz" with the title "b" becomes "b.gz",
    // and "photo." keeps just its dot. A leading dot counts too, so ".profile" becomes
    // "x.profile". Dots inside a title stay as typed, which is why "Notes.jpeg" on n1.jpg gives
    // "Notes.jpeg.jpg".
    const Case cases[] = {
        {"IMG_001.JPG", "Beach", "Beach.JPG"},
        {"README", "Info", "Info"},
        {"a.tar.gz", "b", "b.gz"},
        {".profile", "x", "x.profile"},
        {"写真.jpg", "海辺", "海辺.jpg"},
#ifndef _WIN32
        // Windows names are never bytes that are not UTF-8 and never end in a dot, and Windows
        // refuses titles ending in a space (WindowsTest.cpp).
        {"photo.", "p", "p."},
        {"\xff\xfe.jpg", "ok", "ok.jpg"},
        {"s.png", "  spaced  ", "  spaced  .png"},
        {"blank.png", " ", " .png"},
#endif
        {"c.JPG", "UPPER lower", "UPPER lower.JPG"},
        {"n1.jpg", "Notes.jpeg", "Notes.jpeg.jpg"},
        {"n2.jpg", "v1.2", "v1.2.jpg"},
        {"n3.jpg", "Mr. Smith", "Mr. Smith.jpg"},
        {"n4.jpg", "été", "été.jpg"},
    };
    Names originals;
    std::string titles;
    Contents expectedContents;
    Names renamed;
    for (const Case& c : cases) {
        originals.push_back(c.name);
        // The newline after the last title must not count as one more title, or the counts would
        // differ and the batch be refused.
        titles += c.title + "\n";
        // Maps the new name to the old one held as contents: "Beach.JPG" must contain
        // "IMG_001.JPG". Right names on the wrong files would show up here.
        expectedContents[c.renamed] = c.name;
        renamed.push_back(c.renamed);
    }
    ListFiles(originals);
    rows.Select({0, 3, 5});

    Run(titles);

    ExpectOneAlert(AlertKind::Information, kAllDone, 96, 60);
    EXPECT_EQ(FolderContents(), expectedContents);
    EXPECT_EQ(EntryNames(), renamed);
    for (std::size_t i = 0; i < renamed.size(); ++i) {
        EXPECT_EQ(files.Location(i), folder.PathOf(renamed[i]));
    }
    EXPECT_EQ(rows.texts, renamed);
    EXPECT_TRUE(rows.SelectedRows().empty());
}

TEST_F(RenameBatchTest, TakesTheCentreFirstAndReportsProgressAroundEachFile) {
    ListFiles({"a.txt", "b.txt"});
    platform.centre = {-300, 25};

    Run("x\ny");

    // Two files give three progress reports, one before each rename and one after the last. The
    // centre has to be taken before the first rename.
    EXPECT_EQ(platform.events,
              (std::vector{Event::CentreTaken, Event::Progress, Event::Rename, Event::Progress,
                           Event::Rename, Event::Progress, Event::Alert}));
    EXPECT_EQ(platform.progress, (std::vector<RecordedProgress>{{0, 2}, {1, 2}, {2, 2}}));
    ExpectOneAlert(AlertKind::Information, kAllDone, 96, 60);
}

// The checks before the first rename ask the system about every file: they say how far they have
// come, start to end, before any rename, whether the batch then runs or is refused.
TEST_F(RenameBatchTest, TheChecksReportTheirProgressFromStartToEndBeforeAnyRename) {
    struct Case {
        const char* name;
        const char* titles;
        std::size_t renames;
    };
    const Case cases[] = {
        {"renamed", "x\ny", 2},
        {"refused by a check of the plan", "x\nx", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder place;
        FileList listed;
        listed.AddPaths({place.CreateFile("a.txt", "a"), place.CreateFile("b.txt", "b")});
        RecordingPlatform recorder;

        ShownRenameBatch(listed, TitleLines(c.titles), recorder);

        ASSERT_GE(recorder.checks.size(), 2u);
        EXPECT_EQ(recorder.checks.front().first.done, 0u);
        const RecordedProgress end = recorder.checks.back().first;
        EXPECT_EQ(end.done, end.total);
        // Each report is stored with the number of renames made by then. Zero in all of them shows
        // that checking ends before renaming starts.
        for (const auto& [step, renamesBefore] : recorder.checks) EXPECT_EQ(renamesBefore, 0u);
        EXPECT_EQ(recorder.renames.size(), c.renames);
    }
}

// Sees a file at "/a.txt" and nothing else, and renames nothing.
class RootFilePlatform : public RecordingPlatform {
public:
    // The identity is made up but stays the same from call to call, so the file looks unchanged
    // between the checks and the rename. "/b.txt" gets no identity, which lets the plan treat the
    // new name as free.
    std::vector<std::optional<FileIdentity>> IdentifyFiles(
        const std::vector<std::string_view>& paths) override {
        return IdentifyEach(paths, [](const std::string& path) {
            return path == "/a.txt" ? std::optional(FileIdentity{1, 1, {}, {}}) : std::nullopt;
        });
    }
    // Notes the attempt and then fails without calling the base class, so the real root folder is
    // not touched.
    std::error_code RenameFile(const std::string& from, const std::string& to,
                               const FileIdentity&) override {
        renames.push_back({from, to});
        return SystemError(EACCES);
    }
};

TEST_F(RenameBatchTest, AFileAtTheRootStaysThere) {
    // "/a.txt" has an empty folder part; the system's separator still comes before the title.
    files.AddPaths({"/a.txt"});
    RootFilePlatform root;

    ShownRenameBatch(files, TitleLines("b"), root);

    // Where the separator is a slash this is "/b.txt". An empty folder part joined without a
    // separator would give "b.txt", a path relative to the current folder.
    const std::string renamed = kPathSeparator + std::string("b.txt");
    EXPECT_EQ(root.renames, (std::vector<RecordedRename>{{"/a.txt", renamed}}));
}

TEST_F(RenameBatchTest, AFailureInTheMiddleIsReportedAndTheRestRenamed) {
    ListFiles({"a.txt", "b.txt", "c.txt"});
    // The hook gets the full old path. An empty error_code lets the rename go ahead.
    platform.refuseRename = [this](const std::string& from) {
        return from == folder.PathOf("b.txt") ? SystemError(EACCES) : std::error_code();
    };
    rows.Select({1});

    Run("x\ny\nz");

    ExpectOneAlert(AlertKind::Error,
                   "Renamed 2 of 3 files.\n\rThese files could not be renamed:\n\rb.txt: " +
                       SystemReason(EACCES),
                   166, 70);
    EXPECT_EQ(FolderContents(),
              (Contents{{"x.txt", "a.txt"}, {"b.txt", "b.txt"}, {"z.txt", "c.txt"}}));
    EXPECT_EQ(EntryNames(), (Names{"x.txt", "b.txt", "z.txt"}));
    EXPECT_EQ(files.Location(1), folder.PathOf("b.txt"));
    EXPECT_EQ(rows.texts, EntryNames());
    EXPECT_EQ(rows.SelectedRows(), std::vector<std::size_t>{1});
    ASSERT_FALSE(platform.progress.empty());
    // Progress counts files dealt with, not files renamed, so it ends at 3 of 3 despite the
    // failure.
    EXPECT_EQ(platform.progress.back(), (RecordedProgress{3, 3}));
}

TEST_F(RenameBatchTest, TheReportListsTenFailuresAndCountsTheRest) {
    struct Case {
        std::size_t fileCount;
        std::string tail;
    };
    // Ten failures fill the list without a tail. The eleventh turns into "and 1 more.", and 13
    // failures give ten lines and "and 3 more.".
    const Case cases[] = {{10, ""}, {11, "\n\rand 1 more."}, {13, "\n\rand 3 more."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileCount);
        BatchScene scene;
        scene.platform.refuseRename = [](const std::string&) { return SystemError(EACCES); };
        Names names;
        std::string titles;
        std::string expected = "Renamed 0 of " + std::to_string(c.fileCount) +
                               " files.\n\rThese files could not be renamed:";
        for (std::size_t i = 0; i < c.fileCount; ++i) {
            names.push_back("f" + std::to_string(100 + i) + ".txt");
            titles += "t" + std::to_string(i) + "\n";
            if (i < 10) expected += "\n\r" + names.back() + ": " + SystemReason(EACCES);
        }
        scene.ListFiles(names);

        scene.Run(titles);

        scene.ExpectOneAlert(AlertKind::Error, expected + c.tail, 166, 70);
        EXPECT_EQ(scene.folder.Names().size(), c.fileCount);
        EXPECT_FALSE(scene.folder.Exists("t0.txt"));
    }
}

TEST_F(RenameBatchTest, AFolderIsRenamedLikeAFile) {
    folder.CreateFolder("album.2019");
    folder.CreateFile("album.2019/p.jpg", "picture");
    folder.CreateFolder("photos");
    files.AddPaths({folder.PathOf("album.2019"), folder.PathOf("photos")});

    Run("Trip\npics");

    ExpectOneAlert(AlertKind::Information, kAllDone, 96, 60);
    // The ".2019" is kept as an extension would be, although it belongs to a folder.
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"Trip.2019", "pics"}));
    EXPECT_EQ(folder.Read("Trip.2019/p.jpg"), "picture");
    EXPECT_EQ(EntryNames(), (Names{"Trip.2019", "pics"}));
}

TEST_F(RenameBatchTest, ATitleEqualToTheCurrentNameSucceedsUntouched) {
    ListFiles({"a.txt", "b.txt"});
    rows.Select({0, 1});

    // The title "a" on a.txt gives a.txt again. That name exists on disk, but it belongs to the
    // file itself and so must not count as taken.
    Run("a\nc");

    ExpectOneAlert(AlertKind::Information, kAllDone, 96, 60);
    EXPECT_EQ(FolderContents(), (Contents{{"a.txt", "a.txt"}, {"c.txt", "b.txt"}}));
    EXPECT_EQ(EntryNames(), (Names{"a.txt", "c.txt"}));
    // Its row is finished like every other: after a whole batch no row is selected.
    EXPECT_EQ(rows.texts, EntryNames());
    EXPECT_TRUE(rows.SelectedRows().empty());
}

TEST_F(RenameBatchTest, ASecondRunRenamesTheRenamedFilesAgain) {
    ListFiles({"a.txt", "b.txt"});

    Run("x\ny");
    // Works from the names the first run left in the list: entries still saying a.txt and b.txt
    // would point at files that are gone. The third run then asks for names the files already
    // have.
    Run("p\nq\n");
    Run("p\nq");

    ASSERT_EQ(platform.alerts.size(), 3u);
    for (const RecordedAlert& alert : platform.alerts) EXPECT_EQ(alert.text, kAllDone);
    EXPECT_EQ(FolderContents(), (Contents{{"p.txt", "a.txt"}, {"q.txt", "b.txt"}}));
    EXPECT_EQ(EntryNames(), (Names{"p.txt", "q.txt"}));
}

#ifndef _WIN32
TEST_F(RenameBatchTest, AFailedNameThatIsNotUtf8IsReportedAsItsBytes) {
    // The byte 0xFF occurs in no valid UTF-8 text, so a report that converted or replaced it would
    // no longer match.
    ListFiles({"\xff.txt"});
    platform.refuseRename = [](const std::string&) { return SystemError(EACCES); };

    Run("other");

    ExpectOneAlert(AlertKind::Error,
                   "Renamed 0 of 1 files.\n\rThese files could not be renamed:\n\r\xff.txt: " +
                       SystemReason(EACCES),
                   166, 70);
    EXPECT_EQ(folder.Read("\xff.txt"), "\xff.txt");
}
#endif

}  // namespace
}  // namespace morvane
