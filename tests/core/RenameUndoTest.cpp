/*
 * Checks taking a batch of renames back, on real files: the fixture's Run renames the listed files
 * and returns a record, and ShownUndoRenames works from that record and reports through a
 * recording platform. Between the two calls the tests alter the list, the folder or the platform,
 * then compare the alert, the files on disk and the list entries. What the undo returns is itself
 * a record of the renames still standing, so it can be handed to a later undo.
 */
#include "core/RenameUndo.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/core/BatchFixture.h"

namespace morvane {
namespace {

using Event = RecordingPlatform::Event;
using RenameUndo = BatchFixture;

const std::string kAllUndone = "All files have their old names again.";

TEST_F(RenameUndo, PutsEveryFileBackAndTheEntriesFollowWhereverTheirRowsWent) {
    ListFiles({"a.txt", "b.txt", "c.txt", "file1.jpg", "file2.jpg", "keep.txt"});
    // Five of the six titles change a name: a.txt and b.txt swap, c.txt becomes z.txt, file1.jpg
    // becomes file2.jpg and file2.jpg moves on to file3.jpg. keep.txt gets its own name again and
    // adds nothing to the record. Going back, file2.jpg has to be vacated before file3.jpg can
    // return to it.
    const RenameRecord record = Run("b\na\nz\nfile2\nfile3\nkeep");
    ASSERT_EQ(platform.alerts.at(0).text, kAllDone);
    ASSERT_EQ(record.size(), 5u);
    // Since the batch, the user sorted the list and removed the row of z.txt.
    files.SortByName(std::locale::classic());
    ASSERT_EQ(EntryNames(),
              (Names{"a.txt", "b.txt", "file2.jpg", "file3.jpg", "keep.txt", "z.txt"}));
    // Index 5 is z.txt in the sorted list. Its row goes but its file stays, so the undo must still
    // turn z.txt into c.txt with no entry left to update.
    files.RemoveSelected({5});
    platform = RecordingPlatform();

    ShownUndoRenames(files, record, platform);

    ExpectOneAlert(AlertKind::Information, kAllUndone, 96, 60);
    // Each pair is the name on disk and the content, which is the name the file was listed under
    // at first. Equal halves therefore mean the right file came back, not just some file of that
    // name.
    EXPECT_EQ(FolderContents(), (Contents{{"a.txt", "a.txt"},
                                          {"b.txt", "b.txt"},
                                          {"c.txt", "c.txt"},
                                          {"file1.jpg", "file1.jpg"},
                                          {"file2.jpg", "file2.jpg"},
                                          {"keep.txt", "keep.txt"}}));
    // a.txt held b.txt's file and went back to b.txt; the swap was undone by another swap.
    EXPECT_EQ(EntryNames(), (Names{"b.txt", "a.txt", "file1.jpg", "file2.jpg", "keep.txt"}));
    EXPECT_EQ(rows.texts, EntryNames());
    for (std::size_t i = 0; i < files.Count(); ++i) {
        EXPECT_EQ(files.Location(i), folder.PathOf(files.Entries()[i].name));
    }
    ASSERT_FALSE(platform.events.empty());
    ASSERT_FALSE(platform.progress.empty());
    EXPECT_EQ(platform.events.front(), Event::CentreTaken);
    EXPECT_EQ(platform.progress.front(), (RecordedProgress{0, 5}));
    EXPECT_EQ(platform.progress.back(), (RecordedProgress{5, 5}));
}

TEST_F(RenameUndo, LeavesAFileWhereItCannotGoBackAndSaysWhy) {
    struct Case {
        const char* name;
        // Runs between the batch and its undo, while b.txt holds the first file and c.txt the
        // second.
        std::function<void(const TempFolder&)> meanwhile;
        std::string report;
        Contents after;
        Names entries;
    };
    const std::string undid1 = "Undid 1 of 2 renames.\n\rThese files could not be renamed back:";
    const std::string undid0 = "Undid 0 of 2 renames.\n\rThese files could not be renamed back:";
    namespace fs = std::filesystem;
    // The batch renames a.txt to b.txt and b.txt to c.txt.
    const Case cases[] = {
        {"a file moved away",
         [](const TempFolder& place) {
             fs::rename(FsPath(place.PathOf("b.txt")), FsPath(place.PathOf("elsewhere.txt")));
         },
         undid1 + "\n\rb.txt: It has been moved or deleted since.",
         {{"elsewhere.txt", "a.txt"}, {"b.txt", "b.txt"}},
         // The first entry still names the path its file left.
         {"b.txt", "b.txt"}},
        {"a file replaced by another of its name",
         [](const TempFolder& place) {
             // The rename replaces c.txt, so the recorded path still exists but leads to a
             // different file. Finding the path is not enough for the undo: the newcomer must stay
             // at c.txt with its content "new".
             place.CreateFile("new.txt", "new");
             fs::rename(FsPath(place.PathOf("new.txt")), FsPath(place.PathOf("c.txt")));
         },
         undid1 + "\n\rc.txt: Another file has taken its place since.",
         {{"a.txt", "a.txt"}, {"c.txt", "new"}},
         {"a.txt", "c.txt"}},
        {"an old name taken, holding up the file waiting for it",
         [](const TempFolder& place) { place.CreateFile("a.txt", "new"); },
         undid0 +
             "\n\rb.txt: Another file now has its old name.\n\rc.txt: Its old name is held by a "
             "file that could not be renamed back.",
         {{"a.txt", "new"}, {"b.txt", "a.txt"}, {"c.txt", "b.txt"}},
         {"b.txt", "c.txt"}},
        {"the second file moved away",
         [](const TempFolder& place) {
             // Nothing waits for c.txt's place, so b.txt still goes back to a.txt and one of the
             // two renames is undone.
             fs::rename(FsPath(place.PathOf("c.txt")), FsPath(place.PathOf("moved.txt")));
         },
         undid1 + "\n\rc.txt: It has been moved or deleted since.",
         {{"a.txt", "a.txt"}, {"moved.txt", "b.txt"}},
         {"a.txt", "c.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatchScene scene;
        scene.ListFiles({"a.txt", "b.txt"});
        const RenameRecord record = scene.Run("b\nc");
        ASSERT_EQ(record.size(), 2u);
        c.meanwhile(scene.folder);
        // The batch raised an alert of its own, which must not be there when a single one is
        // expected from the undo.
        scene.platform.alerts.clear();

        ShownUndoRenames(scene.files, record, scene.platform);

        scene.ExpectOneAlert(AlertKind::Error, c.report, 166, 70);
        EXPECT_EQ(scene.FolderContents(), c.after);
        EXPECT_EQ(scene.rows.texts, c.entries);
        // An entry whose file did not go back keeps its path as well as its name. In the first
        // case both entries end at b.txt, where only the second file is.
        for (std::size_t i = 0; i < scene.files.Count(); ++i) {
            EXPECT_EQ(scene.files.Location(i), scene.folder.PathOf(c.entries[i]));
        }
    }
}

TEST_F(RenameUndo, AFailedRenameBackIsReportedWithTheSystemsReason) {
    ListFiles({"a.txt", "b.txt"});
    const RenameRecord record = Run("x\ny");
    platform = RecordingPlatform();
    // Must be set after the platform is replaced, or it would be lost. Only renames from x.txt are
    // refused, so y.txt still goes back to b.txt and the count is 1 of 2.
    platform.refuseRename = [this](const std::string& from) {
        return from == folder.PathOf("x.txt") ? SystemError(EACCES) : std::error_code();
    };

    const RenameRecord left = ShownUndoRenames(files, record, platform);

    ExpectOneAlert(AlertKind::Error,
                   "Undid 1 of 2 renames.\n\rThese files could not be renamed back:\n\rx.txt: " +
                       SystemReason(EACCES),
                   166, 70);
    EXPECT_EQ(FolderContents(), (Contents{{"x.txt", "a.txt"}, {"b.txt", "b.txt"}}));
    EXPECT_EQ(EntryNames(), (Names{"x.txt", "b.txt"}));

    // What did not go back is left to undo.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].oldPath, folder.PathOf("a.txt"));
    EXPECT_EQ(left[0].newPath, folder.PathOf("x.txt"));
    // The new platform refuses nothing, so the one rename left over can now be undone on its own.
    platform = RecordingPlatform();
    EXPECT_TRUE(ShownUndoRenames(files, left, platform).empty());
    ExpectOneAlert(AlertKind::Information, kAllUndone, 96, 60);
    EXPECT_EQ(FolderContents(), (Contents{{"a.txt", "a.txt"}, {"b.txt", "b.txt"}}));
    EXPECT_EQ(EntryNames(), (Names{"a.txt", "b.txt"}));
}

TEST_F(RenameUndo, ASwapThatCannotBeUndoneWholeIsPutBackAndLeftToUndo) {
    ListFiles({"a.txt", "b.txt"});
    const RenameRecord record = Run("b\na");
    platform = RecordingPlatform();
    // Blocks one half of the swap. The other half cannot stand alone, as each file needs the name
    // the other holds, so neither counts as undone and the two get different reasons.
    platform.refuseRename = [this](const std::string& from) {
        return from == folder.PathOf("a.txt") ? SystemError(EACCES) : std::error_code();
    };

    const RenameRecord left = ShownUndoRenames(files, record, platform);

    ExpectOneAlert(AlertKind::Error,
                   "Undid 0 of 2 renames.\n\rThese files could not be renamed back:\n\rb.txt: It "
                   "kept its name, as another file of its swap could not be renamed.\n\ra.txt: " +
                       SystemReason(EACCES),
                   166, 70);
    // Exactly the state the batch left: both contents are still there, under swapped names, and
    // the folder holds no third name.
    EXPECT_EQ(FolderContents(), (Contents{{"a.txt", "b.txt"}, {"b.txt", "a.txt"}}));
    EXPECT_EQ(EntryNames(), (Names{"b.txt", "a.txt"}));
    EXPECT_EQ(left.size(), 2u);

    platform = RecordingPlatform();
    EXPECT_TRUE(ShownUndoRenames(files, left, platform).empty());
    EXPECT_EQ(FolderContents(), (Contents{{"a.txt", "a.txt"}, {"b.txt", "b.txt"}}));
    EXPECT_EQ(EntryNames(), (Names{"a.txt", "b.txt"}));
}

TEST_F(RenameUndo, ReportsTenFilesAndCountsTheRest) {
    Names names;
    std::string titles;
    for (int i = 0; i < 12; ++i) {
        names.push_back("f" + std::to_string(10 + i) + ".txt");
        titles += "t" + std::to_string(10 + i) + "\n";
    }
    ListFiles(names);
    const RenameRecord record = Run(titles);
    std::string expected = "Undid 0 of 12 renames.\n\rThese files could not be renamed back:";
    for (int i = 0; i < 12; ++i) {
        // Every renamed file is deleted, but only t10 to t19 enter the expected text; t20 and t21
        // are the "2 more" at its end.
        folder.Remove("t" + std::to_string(10 + i) + ".txt");
        if (i < 10) {
            expected +=
                "\n\rt" + std::to_string(10 + i) + ".txt: It has been moved or deleted since.";
        }
    }
    platform = RecordingPlatform();

    ShownUndoRenames(files, record, platform);

    ExpectOneAlert(AlertKind::Error, expected + "\n\rand 2 more.", 166, 70);
    // With all the files gone there is nothing to try, so neither a rename nor any progress may be
    // recorded.
    EXPECT_TRUE(platform.renames.empty());
    EXPECT_TRUE(platform.progress.empty());
}

}  // namespace
}  // namespace morvane
