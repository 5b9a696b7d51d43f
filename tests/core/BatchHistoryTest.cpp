// The history keeps every completed batch and undo as a journal of its own, newest first, within
// its limits, and sets aside what it cannot trust.

#include "core/BatchHistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Recovery.h"
#include "tests/core/HistoryFixture.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;

using BatchHistoryTest = HistoryFixture;

std::string ReadBytes(const std::string& path) {
    std::ifstream in(FsPath(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(FsPath(path), std::ios::binary | std::ios::trunc) << bytes;
}

// A complete journal of one move, as a batch leaves it.
std::string OneMoveJournal(const std::string& from, const std::string& to) {
    return EncodePlan(JournalKind::Batch, {{from, to, {}, {1, 2, FileKind::File, {}}}}) +
           EncodeCompletion({});
}

TEST_F(BatchHistoryTest, EveryBatchAndUndoIsAnEntryNewestFirstInTheJournalsFormat) {
    CreateFiles({"a.txt", "b.txt", "c.txt"});
    Batch({"a.txt", "b.txt"}, "b\na");  // a swap
    const RenameRecord second = Batch({"c.txt"}, "d");
    Undo(second);

    const History history = ReadHistory(Journals());
    EXPECT_TRUE(history.setAside.empty());
    ASSERT_EQ(history.entries.size(), 3u);
    EXPECT_EQ(history.entries[0].content.kind, JournalKind::Undo);
    EXPECT_EQ(history.entries[1].content.kind, JournalKind::Batch);
    EXPECT_EQ(history.entries[2].content.kind, JournalKind::Batch);
    EXPECT_GE(history.entries[0].ran, history.entries[1].ran);
    EXPECT_GE(history.entries[1].ran, history.entries[2].ran);

    const auto files = [](const HistoryEntry& entry) {
        std::vector<std::pair<std::string, std::string>> moves;
        for (const RenamedFile& file : FilesOf(entry))
            moves.emplace_back(ExtractFileName(file.oldPath), ExtractFileName(file.newPath));
        // An entry keeps its moves in the order they ran.
        std::sort(moves.begin(), moves.end());
        return moves;
    };
    using Moves = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(files(history.entries[0]), (Moves{{"d.txt", "c.txt"}}));
    EXPECT_EQ(files(history.entries[1]), (Moves{{"c.txt", "d.txt"}}));
    // The swap's step aside is the journal's business: the entry says where each file went.
    EXPECT_EQ(files(history.entries[2]), (Moves{{"a.txt", "b.txt"}, {"b.txt", "a.txt"}}));

    // Each entry is a journal with its checksums, complete, in the history folder.
    for (const HistoryEntry& entry : history.entries) {
        EXPECT_EQ(FolderOf(entry.path), HistoryFolder(Journals()));
        const DecodedJournal read = DecodeJournal(ReadBytes(entry.path));
        EXPECT_EQ(read.fault, JournalFault::None);
        EXPECT_TRUE(read.content.complete);
    }
    EXPECT_EQ(HistoryFolder(Journals()), Journals() + kPathSeparator + "history");
}

TEST_F(BatchHistoryTest, TheLastBatchAfterARestartIsFoundInTheHistoryAndSoIsWhatAnUndoLeftOfIt) {
    CreateFiles({"a.txt", "b.txt", "c.txt"});
    Batch({"a.txt", "b.txt"}, "A\nB");
    Batch({"c.txt"}, "C");
    const auto lastBatch = [&] {
        JournalStore restarted(Journals());
        std::vector<SetAside> setAside;
        return restarted.TakeLastBatch(setAside).value_or(RenameRecord());
    };
    const RenameRecord last = lastBatch();
    History history = ReadHistory(Journals());
    EXPECT_EQ(EntryOf(history, last), &history.entries[0]);

    // Once the second batch is undone, the first is found, and so is each part of it that an
    // undo that left some files would leave.
    Undo(last);
    const RenameRecord first = {{folder.PathOf("a.txt"), folder.PathOf("A.txt"), {}},
                                {folder.PathOf("b.txt"), folder.PathOf("B.txt"), {}}};
    history = ReadHistory(Journals());
    ASSERT_EQ(history.entries.size(), 3u);
    EXPECT_EQ(EntryOf(history, first), &history.entries[2]);
    EXPECT_EQ(EntryOf(history, {first[0]}), &history.entries[2]);
    // A rename no entry made, and nothing at all, are nobody's.
    EXPECT_EQ(EntryOf(history, {{first[0].oldPath, folder.PathOf("Z.txt"), {}}}), nullptr);
    EXPECT_EQ(EntryOf(history, {}), nullptr);
}

// Thrown by the platform at a chosen rename, as a crash would stop the batch there.
struct Crash {};

TEST_F(BatchHistoryTest, ABatchRecoveredAtTheNextStartIsAnEntryAsItEnded) {
    const std::pair<RecoveryChoice, JournalKind> cases[] = {
        {RecoveryChoice::FinishBatch, JournalKind::Batch},
        {RecoveryChoice::PutBack, JournalKind::Undo}};
    for (const auto& [choice, kind] : cases) {
        TempFolder journals;
        TempFolder place;
        FileList listed;
        listed.AddPaths({place.CreateFile("a.txt", "a"), place.CreateFile("b.txt", "b")});
        RecordingPlatform crashing;
        crashing.beforeRename = [renames = 0](const std::string&) mutable {
            if (++renames == 2) throw Crash{};
        };
        {
            // The crashed program's store, its lock let go as the program ends.
            JournalStore store(journals.Root());
            EXPECT_THROW(
                ShownRenameBatch(listed, TitleLines("A\nB"), crashing, kNativeNameCase, &store),
                Crash);
        }
        EXPECT_TRUE(ReadHistory(journals.Root()).entries.empty());

        RecordingPlatform next;
        next.answer = [choice = choice](const Question&) {
            return static_cast<std::size_t>(choice);
        };
        JournalStore restarted(journals.Root());
        const RenameRecord undo = ShownRecoverAtStart(restarted, next);

        const History history = ReadHistory(journals.Root());
        ASSERT_EQ(history.entries.size(), 1u);
        EXPECT_EQ(history.entries[0].content.kind, kind);
        // What Undo Last Rename then takes back is that entry.
        EXPECT_EQ(EntryOf(history, undo), &history.entries[0]);
    }
}

// The entry is written while the batch renames: it takes its name only once the batch is
// complete, and a batch that renamed nothing, or was cut short, leaves nothing of it.
TEST_F(BatchHistoryTest, ABatchsEntryIsItsJournalAndOnlyACompleteBatchLeavesOne) {
    CreateFiles({"a.txt", "b.txt"});
    {
        RecordingPlatform refusing;
        refusing.refuseRename = [](const std::string&) {
            return std::make_error_code(std::errc::permission_denied);
        };
        FileList listed;
        listed.AddPaths({folder.PathOf("a.txt")});
        JournalStore store(Journals());
        ASSERT_TRUE(RenameBatch(listed, TitleLines("x"), refusing, kNativeNameCase, &store)
                        .renamed.empty());
    }
    EXPECT_TRUE(HistoryNames().empty());
    {
        RecordingPlatform crashing;
        crashing.beforeRename = [](const std::string&) { throw Crash{}; };
        FileList listed;
        listed.AddPaths({folder.PathOf("a.txt")});
        JournalStore store(Journals());
        EXPECT_THROW(RenameBatch(listed, TitleLines("y"), crashing, kNativeNameCase, &store),
                     Crash);
    }
    EXPECT_TRUE(HistoryNames().empty());

    Batch({"a.txt", "b.txt"}, "c\nd");
    const std::vector<std::string> names = HistoryNames();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(names[0].ends_with(".journal")) << names[0];
    const auto bytesOf = [](const std::string& path) {
        std::ifstream in(FsPath(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(bytesOf(HistoryFolder(Journals()) + kPathSeparator + names[0]),
              bytesOf(Journals() + kPathSeparator + "last-batch.journal"));
}

TEST_F(BatchHistoryTest, AnUndoThatMovedNothingAndAnIncompleteJournalAreNoEntries) {
    CreateFiles({"a.txt"});
    const RenameRecord renamed = Batch({"a.txt"}, "b");
    folder.Remove("b.txt");
    Undo(renamed);
    EXPECT_EQ(ReadHistory(Journals()).entries.size(), 1u);

    const std::string plan = EncodePlan(JournalKind::Batch, {{"/x", "/y", {}, {}}});
    EXPECT_TRUE(KeepInHistory(Journals(), plan));
    EXPECT_EQ(ReadHistory(Journals()).entries.size(), 1u);
}

TEST_F(BatchHistoryTest, PruningKeepsTheNewestFiftyAndEverythingYoungerThanNinetyDays) {
    const HistoryTime now = HistoryNow();
    struct Case {
        const char* name;
        std::size_t young;  // entries a day apart, the newest an hour old
        std::size_t old;    // entries a day apart, from 91 days back
        std::size_t kept;
        std::size_t oldKept;
    };
    const Case cases[] = {
        {"fewer than fifty, however old", 3, 40, 43, 40},
        {"old ones beyond the fiftieth go", 30, 40, 50, 20},
        {"young ones stay beyond fifty", 60, 5, 60, 0},
        {"exactly fifty old ones stay", 0, 50, 50, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder journals;
        std::vector<HistoryTime> times;
        for (std::size_t i = 0; i < c.old; ++i) times.push_back(now - 91 * 24h - i * 24h);
        for (std::size_t i = 0; i < c.young; ++i) times.push_back(now - 1h - i * 24h);
        // Added oldest first, as they ran.
        std::sort(times.begin(), times.end());
        for (const HistoryTime ran : times) {
            ASSERT_FALSE(KeepInHistory(journals.Root(), OneMoveJournal("/a", "/b"), ran));
        }
        PruneHistory(journals.Root(), now);
        const History history = ReadHistory(journals.Root());
        ASSERT_EQ(history.entries.size(), c.kept);
        std::size_t oldKept = 0;
        for (const HistoryEntry& entry : history.entries) oldKept += now - entry.ran > 90 * 24h;
        EXPECT_EQ(oldKept, c.oldKept);
        // The newest are the ones kept.
        std::sort(times.rbegin(), times.rend());
        for (std::size_t i = 0; i < history.entries.size(); ++i) {
            EXPECT_EQ(history.entries[i].ran, times[i]);
        }
    }
}

TEST_F(BatchHistoryTest, AnEntryACrashCutShortWhileItWasWrittenGoesADayLater) {
    const HistoryTime now = HistoryNow();
    ASSERT_FALSE(KeepInHistory(Journals(), OneMoveJournal("/a", "/b"), now - 25h));
    ASSERT_FALSE(KeepInHistory(Journals(), OneMoveJournal("/a", "/b"), now - 23h));
    // Both as a crash before they took their names would have left them.
    const std::vector<HistoryEntry> entries = ReadHistory(Journals()).entries;
    ASSERT_EQ(entries.size(), 2u);
    for (const HistoryEntry& entry : entries) {
        std::filesystem::rename(FsPath(entry.path), FsPath(entry.path + ".writing"));
    }

    PruneHistory(Journals(), now);

    EXPECT_EQ(HistoryNames(),
              (std::vector<std::string>{ExtractFileName(entries[0].path) + ".writing"}));
    EXPECT_TRUE(ReadHistory(Journals()).entries.empty());
}

TEST_F(BatchHistoryTest, ADamagedEntryIsSetAsideAndReportedAndNeverPruned) {
    const HistoryTime now = HistoryNow();
    for (int i = 0; i < 3; ++i) {
        ASSERT_FALSE(KeepInHistory(Journals(), OneMoveJournal("/a" + std::to_string(i), "/b"),
                                   now - std::chrono::hours(24 * 200 + i)));
    }
    const History whole = ReadHistory(Journals());
    ASSERT_EQ(whole.entries.size(), 3u);
    // One entry has a flipped bit, another lost its end.
    std::string flipped = ReadBytes(whole.entries[0].path);
    flipped[flipped.size() / 2] ^= 0x10;
    WriteBytes(whole.entries[0].path, flipped);
    const std::string cut = ReadBytes(whole.entries[2].path);
    WriteBytes(whole.entries[2].path, cut.substr(0, cut.size() - 3));

    const History read = ReadHistory(Journals());
    ASSERT_EQ(read.entries.size(), 1u);
    EXPECT_EQ(read.entries[0].content.moves.at(0).from, "/a1");
    ASSERT_EQ(read.setAside.size(), 2u);
    for (const SetAside& aside : read.setAside) {
        EXPECT_EQ(aside.fault, JournalFault::Damaged);
        EXPECT_TRUE(std::filesystem::exists(FsPath(aside.path))) << aside.path;
    }
    EXPECT_EQ(read.setAside[0].path, whole.entries[0].path + ".set-aside");
    EXPECT_EQ(ReadBytes(read.setAside[0].path), flipped);

    // Far past both limits, with fifty newer entries, the set-aside files stay for the user.
    for (int i = 0; i < 60; ++i) {
        ASSERT_FALSE(KeepInHistory(Journals(), OneMoveJournal("/n", "/m"),
                                   now - std::chrono::hours(24 * 100 - i)));
    }
    PruneHistory(Journals(), now);
    EXPECT_EQ(ReadHistory(Journals()).entries.size(), 50u);
    for (const SetAside& aside : read.setAside) {
        EXPECT_TRUE(std::filesystem::exists(FsPath(aside.path))) << aside.path;
    }
}

TEST_F(BatchHistoryTest, AnEntryOfANewerVersionIsSetAsideAsNewer) {
    std::string newer = OneMoveJournal("/a", "/b");
    newer[8] = 0x7F;  // a version far ahead, and then the preamble's checksum
    const std::uint32_t sum = Crc32(std::string_view(newer).substr(0, 12));
    for (int i = 0; i < 4; ++i) newer[12 + i] = static_cast<char>(sum >> (8 * i));
    ASSERT_EQ(DecodeJournal(newer).fault, JournalFault::Newer);
    // Written as an entry by a newer program.
    ASSERT_FALSE(KeepInHistory(Journals(), OneMoveJournal("/a", "/b")));
    WriteBytes(ReadHistory(Journals()).entries.at(0).path, newer);

    const History read = ReadHistory(Journals());
    EXPECT_TRUE(read.entries.empty());
    ASSERT_EQ(read.setAside.size(), 1u);
    EXPECT_EQ(read.setAside[0].fault, JournalFault::Newer);
}

TEST(BatchSummary, SaysTheFirstFolderByItsNameAndCountsTheOthers) {
    const std::string sep(1, kPathSeparator);
    const auto at = [&](const std::string& folder, const std::string& name) {
        return sep + "music" + sep + folder + sep + name;
    };
    const RenameRecord record = {{at("Album One", "01.mp3"), at("Album One", "Intro.mp3"), {}},
                                 {at("Album Two", "01.mp3"), at("Album Two", "Song.mp3"), {}},
                                 {at("Album One", "02.mp3"), at("Album One", "Outro.mp3"), {}},
                                 {at("Live", "01.mp3"), at("Live", "Encore.mp3"), {}}};
    const BatchSummary summary = SummaryOf(record);
    EXPECT_EQ(summary.files, 4u);
    EXPECT_EQ(summary.firstFolder, "Album One");
    EXPECT_EQ(summary.otherFolders, 2u);
    EXPECT_EQ(summary.firstOldName, "01.mp3");
    EXPECT_EQ(summary.firstNewName, "Intro.mp3");
}

}  // namespace
}  // namespace morvane
