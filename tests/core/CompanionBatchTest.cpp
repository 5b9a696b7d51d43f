// Companions in the file list and in the batch: a row carries the subtitles and sidecars of its
// file, whether they were dropped or lie beside it, and the batch, its undo and the recovery move
// them with it, on real files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BatchJournal.h"
#include "core/CompanionTexts.h"
#include "core/Recovery.h"
#include "core/RenameUndo.h"
#include "tests/core/BatchFixture.h"

namespace morvane {
namespace {

// The batch's world with companions following their files.
struct CompanionScene : BatchScene<> {
    // Following is switched on before a scene lists anything, so the first AddPaths already groups
    // companions under their files.
    CompanionScene() { files.SetCompanionsFollow(true); }

    // Creates each file holding its own name.
    void Make(const Names& names) {
        // The content stays with a file through a rename. A pair such as {"Pilot.mkv",
        // "show.s01e01.720p.mkv"} in FolderContents therefore proves which file got which name,
        // and two swapped files would show.
        for (const std::string& name : names) folder.CreateFile(name, name);
    }
    // Hands the paths over in one AddPaths call, like a single drop, in the order given. That
    // order matters, because the first listed file of a RAW and JPEG pair becomes the row.
    void List(const Names& names) {
        std::vector<std::string> paths;
        for (const std::string& name : names) paths.push_back(folder.PathOf(name));
        files.AddPaths(paths);
    }
    // Each row as the file list shows it.
    Names RowTexts() const {
        // Built from the entries and not from the texts the attached rows were given, since those
        // hold the bare file name without the companions.
        Names texts;
        for (const FileEntry& entry : files.Entries())
            texts.push_back(CompanionRowText(entry.name, entry.companions));
        return texts;
    }
    // The row must be below files.Count(), as the index is not checked.
    Names CompanionPaths(std::size_t row) const {
        Names paths;
        for (const Companion& companion : files.Entries()[row].companions)
            paths.push_back(companion.path);
        return paths;
    }
};

// Both bases have a member named Run. The using-declaration selects the scene's, as an unqualified
// Run in a test would otherwise be ambiguous with the one in ::testing::Test.
class CompanionBatch : public ::testing::Test, protected CompanionScene {
protected:
    using CompanionScene::Run;
};

// The stems contain dots, so a language tag has to be told apart from parts such as "720p".
// English stands before German here while the expected companions read ".de.srt .en.srt", which
// shows that their order does not come from the folder or the drop.
const Names kSeason = {"show.s01e01.720p.mkv",    "show.s01e01.720p.en.srt",
                       "show.s01e01.720p.de.srt", "show.s01e02.720p.mkv",
                       "show.s01e02.720p.en.srt", "show.s01e02.720p.de.srt"};

TEST_F(CompanionBatch, DroppedOrLyingBesideACompanionJoinsItsFilesRow) {
    Make(kSeason);
    // The file manager's order: subtitles among the videos, one of them not dropped.
    List({"show.s01e01.720p.en.srt", "show.s01e01.720p.mkv", "show.s01e01.720p.de.srt",
          "show.s01e02.720p.mkv"});
    EXPECT_EQ(RowTexts(), (Names{"show.s01e01.720p.mkv  + .de.srt .en.srt",
                                 "show.s01e02.720p.mkv  + .de.srt .en.srt"}));
    EXPECT_EQ(files.Count(), 2u);
    // Two rows with two subtitles each. The first row's subtitles were dropped and the second
    // row's were only found beside the video, yet they count alike.
    EXPECT_EQ(files.CompanionCount(), 4u);
    EXPECT_EQ(rows.texts, (Names{"show.s01e01.720p.mkv", "show.s01e02.720p.mkv"}));

    // A listed companion is listed; one that lay beside its file may still be dropped.
    EXPECT_TRUE(files.AddPaths({folder.PathOf("show.s01e01.720p.en.srt")}).duplicateSeen);
    // This path belongs to a row but was not listed itself, so dropping it is no duplicate. It
    // still makes no new row: the count below stays at 2.
    const FileList::AddResult beside = files.AddPaths({folder.PathOf("show.s01e02.720p.de.srt")});
    EXPECT_FALSE(beside.duplicateSeen);
    EXPECT_EQ(files.Count(), 2u);
}

TEST_F(CompanionBatch, TurnedOffEveryListedFileIsARowAgainAndTurnedOnTheyFollowAgain) {
    Make(kSeason);
    // Of the four subtitles only the English one of the first episode is listed, so it alone may
    // turn into a row when following is switched off.
    List({"show.s01e01.720p.mkv", "show.s01e01.720p.en.srt", "show.s01e02.720p.mkv"});
    files.SetCompanionsFollow(false);
    // The subtitles that were only beside their files are no rows.
    EXPECT_EQ(EntryNames(),
              (Names{"show.s01e01.720p.mkv", "show.s01e01.720p.en.srt", "show.s01e02.720p.mkv"}));
    EXPECT_EQ(files.CompanionCount(), 0u);
    // Grouping starts again from the listed files: all four subtitles are back without another
    // AddPaths, the three that were never listed included.
    files.SetCompanionsFollow(true);
    EXPECT_EQ(RowTexts(), (Names{"show.s01e01.720p.mkv  + .de.srt .en.srt",
                                 "show.s01e02.720p.mkv  + .de.srt .en.srt"}));
}

TEST_F(CompanionBatch, ARowsTitleRenamesItsCompanionsWithTheirSuffixesKept) {
    Make(kSeason);
    Make({"IMG_0001.JPG", "IMG_0001.CR2", "IMG_0001.JPG.xmp"});
    // The JPEG is listed before the RAW and so becomes the row, with the RAW and the unlisted
    // .JPG.xmp as its companions. Four listed paths give three rows, one for each title below.
    List({"show.s01e01.720p.mkv", "show.s01e02.720p.mkv", "IMG_0001.JPG", "IMG_0001.CR2"});
    ASSERT_EQ(files.Count(), 3u);

    // One title goes to one row, so three lines rename nine files. A companion keeps what follows
    // the old stem: "IMG_0001.JPG.xmp" becomes "Harbour.JPG.xmp".
    const RenameRecord record = Run("Pilot\nSecond\nHarbour");

    ExpectOneAlert(AlertKind::Information, kAllDone, 96, 60);
    EXPECT_EQ(FolderContents(), (Contents{{"Pilot.mkv", "show.s01e01.720p.mkv"},
                                          {"Pilot.en.srt", "show.s01e01.720p.en.srt"},
                                          {"Pilot.de.srt", "show.s01e01.720p.de.srt"},
                                          {"Second.mkv", "show.s01e02.720p.mkv"},
                                          {"Second.en.srt", "show.s01e02.720p.en.srt"},
                                          {"Second.de.srt", "show.s01e02.720p.de.srt"},
                                          {"Harbour.JPG", "IMG_0001.JPG"},
                                          {"Harbour.CR2", "IMG_0001.CR2"},
                                          {"Harbour.JPG.xmp", "IMG_0001.JPG.xmp"}}));
    // The record has an entry for each renamed file, not for each row: three rows of three files.
    // Undo needs them all to take the companions back too.
    EXPECT_EQ(record.size(), 9u);
    // The rows follow their files, companions and all.
    EXPECT_EQ(RowTexts(), (Names{"Pilot.mkv  + .de.srt .en.srt", "Second.mkv  + .de.srt .en.srt",
                                 "Harbour.JPG  + .CR2 .JPG.xmp"}));
    EXPECT_EQ(CompanionPaths(0),
              (Names{folder.PathOf("Pilot.de.srt"), folder.PathOf("Pilot.en.srt")}));

    // Undo takes every file back, wherever the rows were sorted to since.
    files.SortByName(std::locale::classic());
    // Drops the batch's own alert, so that the size check below counts only what the undo shows.
    platform.alerts.clear();
    ShownUndoRenames(files, record, platform);
    ASSERT_EQ(platform.alerts.size(), 1u);
    EXPECT_EQ(platform.alerts[0].text, "All files have their old names again.");
    // A file that holds its own name again is back where it began.
    for (const std::string& name : kSeason) EXPECT_EQ(folder.Read(name), name);
    EXPECT_EQ(folder.Read("IMG_0001.JPG.xmp"), "IMG_0001.JPG.xmp");
    // The sort put Harbour before Pilot and Second, and undoing the names leaves the rows in that
    // order. The photo therefore stands at row 0 and the first episode at row 1, the row asked for
    // below.
    EXPECT_EQ(RowTexts(),
              (Names{"IMG_0001.JPG  + .CR2 .JPG.xmp", "show.s01e01.720p.mkv  + .de.srt .en.srt",
                     "show.s01e02.720p.mkv  + .de.srt .en.srt"}));
    EXPECT_EQ(CompanionPaths(1), (Names{folder.PathOf("show.s01e01.720p.de.srt"),
                                        folder.PathOf("show.s01e01.720p.en.srt")}));
}

TEST_F(CompanionBatch, EveryCheckCoversTheCompanionsAndItsAlertNamesTheOneAtFault) {
    struct Case {
        const char* what;
        Names others;  // files lying in the folder, no row's
        std::string titles;
        std::string alert;
        std::size_t line;
    };
    // With ".mkv" the name has 254 characters, with ".de.srt" 257. That is on either side of the
    // 255 that common file systems allow, so only a check that includes the companions refuses it.
    const std::string longTitle(250, 'x');
    const Case cases[] = {
        {"a companion's new name is taken",
         {"Second.de.srt"},
         "Pilot\nSecond",
         "\"Second.de.srt\"\n\rA file of this name already exists in that folder.\n\r\n\rChoose "
         "another title, or move that file away first.",
         1},
        {"a companion's new name is too long although its file's is not",
         {},
         "Pilot\n" + longTitle,
         "\"" + longTitle + ".de.srt\"\n\rThis name is too long for a file name.",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A scene of its own for each case, so that files and alerts of one case cannot reach the
        // next.
        CompanionScene scene;
        scene.Make(kSeason);
        scene.Make(c.others);
        scene.List({"show.s01e01.720p.mkv", "show.s01e02.720p.mkv"});
        // Compared after the batch to show that a refusal comes before the first rename, not
        // halfway through with some files already moved.
        const Contents before = scene.FolderContents();

        const BatchResult result =
            ShownRenameBatch(scene.files, TitleLines(c.titles), scene.platform);

        EXPECT_EQ(scene.FolderContents(), before);
        EXPECT_TRUE(result.renamed.empty());
        // The line counts from zero: 1 is the second title, whose row holds the companion at
        // fault.
        EXPECT_EQ(result.refusedLine, c.line);
        ASSERT_EQ(scene.platform.alerts.size(), 1u);
        EXPECT_EQ(scene.platform.alerts[0].text, c.alert);
    }
}

TEST_F(CompanionBatch, AMissingCompanionRefusesTheBatchByItsPath) {
    Make(kSeason);
    List({"show.s01e01.720p.mkv", "show.s01e02.720p.mkv"});
    // Removed after listing, so the row still names the subtitle and the batch itself has to
    // notice that it is gone.
    std::filesystem::remove(FsPath(folder.PathOf("show.s01e02.720p.en.srt")));
    const Contents before = FolderContents();
    Run("Pilot\nSecond");
    EXPECT_EQ(FolderContents(), before);
    ASSERT_EQ(platform.alerts.size(), 1u);
    EXPECT_TRUE(platform.alerts[0].text.starts_with(
        "\"" + folder.PathOf("show.s01e02.720p.en.srt") + "\"\n\rThis file cannot be found."))
        << platform.alerts[0].text;
}

TEST_F(CompanionBatch, ACompanionThatCannotBeRenamedIsReportedByName) {
    Make(kSeason);
    List({"show.s01e01.720p.mkv", "show.s01e02.720p.mkv"});
    // Refuses one file by its present path; the empty error code lets the other renames go ahead.
    platform.refuseRename = [&](const std::string& from) {
        return from == folder.PathOf("show.s01e02.720p.de.srt") ? SystemError(EACCES)
                                                                : std::error_code();
    };
    const RenameRecord record = Run("Pilot\nSecond");
    // One refusal out of six files. The batch neither stops there nor takes back the others, and
    // only files that really moved are in the record.
    EXPECT_EQ(record.size(), 5u);
    ASSERT_EQ(platform.alerts.size(), 1u);
    EXPECT_NE(platform.alerts[0].text.find("Renamed 5 of 6 files."), std::string::npos);
    EXPECT_NE(platform.alerts[0].text.find("show.s01e02.720p.de.srt"), std::string::npos);
    EXPECT_TRUE(folder.Exists("show.s01e02.720p.de.srt"));
    EXPECT_TRUE(folder.Exists("Second.en.srt"));
    // The row keeps the companion where it stayed.
    EXPECT_EQ(CompanionPaths(1),
              (Names{folder.PathOf("show.s01e02.720p.de.srt"), folder.PathOf("Second.en.srt")}));
}

// A batch of companions cut short at each of its renames is put back, or finished, at the next
// start, every companion with it.
TEST(CompanionRecovery, ABatchCutShortAtAnyRenameIsPutBackOrFinishedCompanionsAndAll) {
    // A type of its own, so that the EXPECT_THROW below is met by this interruption and by no
    // other exception.
    struct Crash {};
    const Contents before = {{"a.mkv", "a.mkv"},
                             {"a.en.srt", "a.en.srt"},
                             {"b.mkv", "b.mkv"},
                             {"b.en.srt", "b.en.srt"},
                             {"b.nfo", "b.nfo"}};
    // The contents are still the old names, so a finished batch must have put the right file under
    // each new name.
    const Contents after = {{"x.mkv", "a.mkv"},
                            {"x.en.srt", "a.en.srt"},
                            {"y.mkv", "b.mkv"},
                            {"y.en.srt", "b.en.srt"},
                            {"y.nfo", "b.nfo"}};
    // The batch makes five renames, two videos and three companions, so these values cover an
    // interruption at each of them.
    for (int crashAt = 1; crashAt <= 5; ++crashAt) {
        for (const RecoveryChoice choice : {RecoveryChoice::PutBack, RecoveryChoice::FinishBatch}) {
            SCOPED_TRACE("crash at rename " + std::to_string(crashAt));
            CompanionScene scene;
            const TempFolder state;
            for (const auto& [name, content] : before) scene.folder.CreateFile(name, content);
            scene.files.AddPaths({scene.folder.PathOf("a.mkv"), scene.folder.PathOf("b.mkv")});
            int renames = 0;
            // The throw comes before the rename takes place: at crashAt 3 two files are renamed
            // and three are not, at crashAt 1 none is.
            scene.platform.beforeRename = [&](const std::string&) {
                if (++renames == crashAt) throw Crash{};
            };
            {
                // The block ends this store's life before a second one opens the same path, as the
                // next start of the program would.
                JournalStore store(state.PathOf("morvane"));
                EXPECT_THROW(ShownRenameBatch(scene.files, TitleLines("x\ny"), scene.platform,
                                              kNativeNameCase, &store),
                             Crash);
            }
            // A fresh platform without the throwing hook, so the recovery's own renames can run
            // through.
            RecordingPlatform next;
            // The choice is returned as the index of the answer, so the values of RecoveryChoice
            // must match the order in which the question offers its answers.
            next.answer = [choice](const Question&) { return static_cast<std::size_t>(choice); };
            JournalStore store(state.PathOf("morvane"));
            ShownRecoverAtStart(store, next);
            ASSERT_EQ(next.questions.size(), 1u);
            // The folder must match one of the two states in full. Videos renamed with a companion
            // left behind would match neither.
            EXPECT_EQ(scene.FolderContents(), choice == RecoveryChoice::PutBack ? before : after);
        }
    }
}

}  // namespace
}  // namespace morvane
