// Put Back takes any batch of the history back, following each file through the batches that
// moved it later, and never replaces a file.

#include "core/PutBack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/RenameError.h"
#include "tests/core/HistoryFixture.h"

namespace morvane {
namespace {

const std::string kAllBack = "All files of the batch have their old names again.";

class PutBackScene : public HistoryFixture {
protected:
    PutBackOutcome PutBackEntry(std::size_t chosen) {
        const History history = ReadHistory(Journals());
        EXPECT_TRUE(history.setAside.empty());
        return PutBackRead(history, chosen);
    }
    PutBackOutcome PutBackRead(const History& history, std::size_t chosen) {
        JournalStore store(Journals());
        return PutBack(listed, history.entries, chosen, platform, store);
    }

    FileList listed;
    RecordingPlatform platform;
};

TEST_F(PutBackScene, ABatchFromThreeBatchesAgoGoesBackThroughTheLaterOnesThatMovedItsFiles) {
    CreateFiles({"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"});
    Batch({"a.txt", "b.txt", "c.txt", "d.txt"}, "b\na\nC1\nD1");  // a swap and two more
    Batch({"C1.txt", "D1.txt"}, "C2\nD2");
    Batch({"e.txt", "D2.txt"}, "E\nD3");
    // The second batch's swap of two files of the first: each is followed where it went.
    Batch({"a.txt", "b.txt"}, "b\na");
    ASSERT_EQ((Contents{{"a.txt", "a.txt"},
                        {"b.txt", "b.txt"},
                        {"C2.txt", "c.txt"},
                        {"D3.txt", "d.txt"},
                        {"E.txt", "e.txt"}}),
              FolderContents());
    // The last batch swapped a and b back: those two are home already.
    listed.AddPaths({folder.PathOf("C2.txt"), folder.PathOf("E.txt")});

    const PutBackOutcome outcome = PutBackEntry(3);

    EXPECT_TRUE(outcome.failures.empty());
    EXPECT_EQ(outcome.report.kind, AlertKind::Information);
    EXPECT_EQ(outcome.report.text, kAllBack);
    EXPECT_EQ(FolderContents(), (Contents{{"a.txt", "a.txt"},
                                          {"b.txt", "b.txt"},
                                          {"c.txt", "c.txt"},
                                          {"d.txt", "d.txt"},
                                          {"E.txt", "e.txt"}}));
    // The listed row of the file that moved follows it; the other stays.
    EXPECT_EQ(listed.Location(0), folder.PathOf("c.txt"));
    EXPECT_EQ(listed.Location(1), folder.PathOf("E.txt"));
    EXPECT_TRUE(platform.alerts.empty());

    // The put-back is an entry itself, and what Undo Last Rename takes back next.
    const History after = ReadHistory(Journals());
    ASSERT_EQ(after.entries.size(), 5u);
    EXPECT_EQ(after.entries[0].content.kind, JournalKind::Undo);
    EXPECT_EQ(FilesOf(after.entries[0]).size(), 2u);
    ASSERT_EQ(outcome.undo.size(), 2u);
    JournalStore next(Journals());
    std::vector<SetAside> setAside;
    const std::optional<RenameRecord> last = next.TakeLastBatch(setAside);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->size(), 2u);
    FileList unlisted;
    ShownUndoRenames(unlisted, *last, platform, kNativeNameCase, &next);
    EXPECT_EQ(FolderContents(), (Contents{{"a.txt", "a.txt"},
                                          {"b.txt", "b.txt"},
                                          {"C2.txt", "c.txt"},
                                          {"D3.txt", "d.txt"},
                                          {"E.txt", "e.txt"}}));
}

TEST_F(PutBackScene, ASwapAndAChainGoBackWithoutReplacingAnything) {
    CreateFiles({"1.txt", "2.txt", "3.txt", "x.txt"});
    Batch({"1.txt", "2.txt", "3.txt", "x.txt"}, "2\n3\n1\ny");  // a ring of three
    Batch({"y.txt"}, "z");

    const PutBackOutcome outcome = PutBackEntry(1);

    EXPECT_EQ(outcome.report.text, kAllBack);
    EXPECT_EQ(
        FolderContents(),
        (Contents{{"1.txt", "1.txt"}, {"2.txt", "2.txt"}, {"3.txt", "3.txt"}, {"x.txt", "x.txt"}}));
    // The ring went through one temporary name.
    EXPECT_EQ(platform.renames.size(), 5u);
}

TEST_F(PutBackScene, FilesMovedOrReplacedSinceStayAndSayWhyAndNothingIsReplaced) {
    CreateFiles({"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"});
    Batch({"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}, "a1\nb1\nc1\nd1\ne1");
    // Since then, outside the program:
    folder.Remove("a1.txt");                                  // deleted
    std::filesystem::rename(FsPath(folder.PathOf("b1.txt")),  // moved away
                            FsPath(folder.PathOf("B moved.txt")));
    folder.CreateFile("new.txt", "a new c1");  // replaced, while the old one still has its number
    std::filesystem::rename(FsPath(folder.PathOf("new.txt")), FsPath(folder.PathOf("c1.txt")));
    folder.CreateFile("e.txt", "a new e");  // its old name taken

    const PutBackOutcome outcome = PutBackEntry(0);

    EXPECT_EQ(outcome.report.kind, AlertKind::Error);
    const std::string gone = "It has been moved or deleted since.";
    const std::vector<Failure> expected = {
        {"a1.txt", gone},
        {"b1.txt", gone},
        {"c1.txt", MakeError(RenameError::FileReplaced).message()},
        {"e1.txt", "Another file now has its old name."}};
    ASSERT_EQ(outcome.failures.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(outcome.failures[i].name, expected[i].name);
        EXPECT_EQ(outcome.failures[i].reason, expected[i].reason);
    }
    EXPECT_EQ(outcome.report.text.substr(0, outcome.report.text.find('\n')),
              "Put back 1 of 5 files.");
    EXPECT_NE(outcome.report.text.find("These files could not be put back:"), std::string::npos);
    EXPECT_EQ(FolderContents(), (Contents{{"B moved.txt", "b.txt"},
                                          {"c1.txt", "a new c1"},
                                          {"d.txt", "d.txt"},
                                          {"e1.txt", "e.txt"},
                                          {"e.txt", "a new e"}}));
    // The one file that went back is the put-back's whole entry.
    const History after = ReadHistory(Journals());
    ASSERT_EQ(after.entries.size(), 2u);
    EXPECT_EQ(FilesOf(after.entries[0]).size(), 1u);
}

TEST_F(PutBackScene, ADamagedLaterEntryIsNeverFollowedBlindly) {
    CreateFiles({"a.txt", "keep.txt"});
    Batch({"a.txt"}, "A");
    Batch({"A.txt"}, "B");
    // The later batch's entry is damaged: the file it moved cannot be followed.
    History history = ReadHistory(Journals());
    ASSERT_EQ(history.entries.size(), 2u);
    std::ofstream(FsPath(history.entries[0].path), std::ios::binary | std::ios::trunc) << "junk";
    history = ReadHistory(Journals());
    ASSERT_EQ(history.entries.size(), 1u);
    ASSERT_EQ(history.setAside.size(), 1u);

    const PutBackOutcome outcome = PutBackRead(history, 0);

    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures[0].name, "A.txt");
    EXPECT_EQ(outcome.failures[0].reason, "It has been moved or deleted since.");
    EXPECT_EQ(FolderContents(), (Contents{{"B.txt", "a.txt"}, {"keep.txt", "keep.txt"}}));
    EXPECT_TRUE(platform.renames.empty());
}

TEST_F(PutBackScene, ABatchAlreadyUndoneNeedsNoMoveAndAddsNoEntry) {
    CreateFiles({"a.txt"});
    Undo(Batch({"a.txt"}, "A"));
    ASSERT_EQ(ReadHistory(Journals()).entries.size(), 2u);

    const PutBackOutcome outcome = PutBackEntry(1);

    EXPECT_EQ(outcome.report.text, kAllBack);
    EXPECT_TRUE(outcome.undo.empty());
    EXPECT_TRUE(platform.renames.empty());
    EXPECT_EQ(FolderContents(), (Contents{{"a.txt", "a.txt"}}));
    EXPECT_EQ(ReadHistory(Journals()).entries.size(), 2u);
}

TEST_F(PutBackScene, ABatchWhoseJournalCannotBeWrittenMovesNothing) {
    CreateFiles({"a.txt"});
    Batch({"a.txt"}, "A");
    const History history = ReadHistory(Journals());
    // The journal folder is a file now.
    std::filesystem::remove_all(FsPath(Journals()));
    std::ofstream(FsPath(Journals())) << "in the way";

    const PutBackOutcome outcome = PutBackRead(history, 0);

    EXPECT_TRUE(outcome.journalError);
    EXPECT_EQ(outcome.report.kind, AlertKind::Error);
    EXPECT_TRUE(platform.renames.empty());
    EXPECT_EQ(FolderContents(), (Contents{{"A.txt", "a.txt"}}));
}

}  // namespace
}  // namespace morvane
