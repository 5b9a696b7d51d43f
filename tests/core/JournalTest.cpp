// The journal on disk: every record checked, a record torn by a crash ignored, anything else that
// cannot be trusted set aside; one journal per running window, held under a lock, and the last
// completed batch.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "core/BatchJournal.h"
#include "core/NativeRename.h"
#include "tests/core/TempFolder.h"

namespace morvane {
namespace {

// Builds plans in memory, encodes them, cuts or alters the bytes, and checks how much of the
// result the decoder still accepts. The later tests give several JournalStore objects one
// temporary folder, each store standing for a running window. A store that goes out of scope plays
// a program that has ended, which lets the next store take what it left. Order matters there:
// Begin writes the plan, KeepAsLastBatch completes it, and another store can take the result only
// after the first is gone. Journals written straight to disk stand for those a crash or a failing
// disk leaves behind.
std::vector<JournalMove> SomeMoves() {
    return {
        // A card's file, told later by its size and time.
        {"/photos/IMG_001.JPG",
         "/photos/Beach.JPG",
         "",
         {1, 2, FileKind::File, FileLooks{4096, -1'700'000'000'123'456'789}}},
        // Names are bytes: neither UTF-8 nor free of line breaks.
        {"/photos/caf\xe9\n.bin",
         "/photos/Caf\xc3\xa9.bin",
         "/photos/.morvane-swap-0",
         {1, 3, FileKind::Folder, {}}},
        {"/photos/link", "/photos/other link", "", {1, UINT64_MAX, FileKind::Link, {}}},
    };
}

// Compares the moves in order. The size check comes first because the loop indexes both lists;
// when it fails, it leaves this helper alone, and the calling test goes on.
void ExpectSameMoves(const std::vector<JournalMove>& found, const std::vector<JournalMove>& sent) {
    ASSERT_EQ(found.size(), sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(found[i].from, sent[i].from);
        EXPECT_EQ(found[i].to, sent[i].to);
        EXPECT_EQ(found[i].temporary, sent[i].temporary);
        EXPECT_EQ(found[i].file, sent[i].file);
        // The looks get a check of their own, so that a lost size or time shows up by itself,
        // whatever the comparison of the whole identity covers.
        EXPECT_EQ(found[i].file.looks, sent[i].file.looks);
    }
}

// Where the last record of a journal starts: each record's length leads to the next.
std::size_t LastRecordStart(const std::string& bytes) {
    // Eight bytes of mark, four of version and four of checksum over those twelve come before the
    // first record.
    const std::size_t preamble = 16;
    std::size_t at = preamble;
    std::size_t last = at;
    // The bytes must hold whole records: a torn tail would have the length read past the end. With
    // nothing after the preamble, the result is 16.
    while (at < bytes.size()) {
        // Kept before stepping on, so that when the walk reaches the end, this is the start of the
        // record just passed and not the end itself.
        last = at;
        std::uint32_t length = 0;
        // The length is little-endian, so its highest byte is taken first. The cast to unsigned
        // keeps a byte of 0x80 or more from being widened as a negative number.
        for (int i = 3; i >= 0; --i)
            length = length << 8 | static_cast<unsigned char>(bytes[at + i]);
        // Four bytes of length, one of type, the payload, then four of checksum; the length counts
        // the payload alone. A payload of 10 bytes thus moves the walk on by 19.
        at += 4 + 1 + length + 4;
    }
    return last;
}

TEST(JournalFormat, TheChecksumIsCrc32) {
    // The usual check value of CRC-32: a wrong polynomial, bit order or final inversion would give
    // another sum.
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32(""), 0u);
    // Longer than one step of eight bytes, and not a multiple of it.
    EXPECT_EQ(Crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}

// Goes through the encoder and back twice, once with the plan alone and once with a completion
// appended, since a journal is complete only by its completion record.
TEST(JournalFormat, KeepsEveryMoveByteForByte) {
    const std::vector<JournalMove> moves = SomeMoves();
    // The number is the move's index from 0, and the path is where its file ended: here the old
    // name of moves[1], so that move did not happen.
    const std::vector<MoveEnd> elsewhere = {{1, "/photos/caf\xe9\n.bin"}};

    const DecodedJournal plan = DecodeJournal(EncodePlan(JournalKind::Undo, moves));
    ASSERT_EQ(plan.fault, JournalFault::None);
    EXPECT_EQ(plan.content.kind, JournalKind::Undo);
    EXPECT_TRUE(plan.content.planWhole);
    EXPECT_FALSE(plan.content.complete);
    ExpectSameMoves(plan.content.moves, moves);

    const DecodedJournal done =
        DecodeJournal(EncodePlan(JournalKind::Batch, moves) + EncodeCompletion(elsewhere));
    ASSERT_EQ(done.fault, JournalFault::None);
    EXPECT_TRUE(done.content.complete);
    ASSERT_EQ(done.content.elsewhere.size(), 1u);
    EXPECT_EQ(done.content.elsewhere[0].move, 1u);
    EXPECT_EQ(done.content.elsewhere[0].path, elsewhere[0].path);
    // The second file stayed where it was, so the batch renamed the other two.
    const RenameRecord record = RecordOf(done.content);
    // Leaving out move 1 closes the gap: record[1] is moves[2], so a record's index is not the
    // index of the move in the plan.
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(record[0].oldPath, moves[0].from);
    EXPECT_EQ(record[0].newPath, moves[0].to);
    EXPECT_EQ(record[1].oldPath, moves[2].from);
    EXPECT_EQ(record[1].file, moves[2].file);
}

// Tries each length a crash could leave the last record with. A cut there is no fault, but what
// the record would have said must not be believed.
TEST(JournalFormat, ALastRecordCutAtAnyByteIsIgnored) {
    const std::vector<JournalMove> moves = SomeMoves();
    const std::string plan = EncodePlan(JournalKind::Batch, moves);
    const std::string whole = plan + EncodeCompletion({{0, moves[0].from}});
    // The completion cut short: the plan stands, the batch is not complete.
    for (std::size_t size = plan.size(); size < whole.size(); ++size) {
        SCOPED_TRACE(size);
        const DecodedJournal read = DecodeJournal(whole.substr(0, size));
        ASSERT_EQ(read.fault, JournalFault::None);
        EXPECT_TRUE(read.content.planWhole);
        EXPECT_FALSE(read.content.complete);
        ExpectSameMoves(read.content.moves, moves);
        EXPECT_EQ(CheckJournal(whole.substr(0, size)).fault, JournalFault::None);
        EXPECT_FALSE(CheckJournal(whole.substr(0, size)).complete);
    }
    // The plan's end cut short: renaming never started.
    for (std::size_t size = LastRecordStart(plan); size < plan.size(); ++size) {
        SCOPED_TRACE(size);
        const DecodedJournal read = DecodeJournal(plan.substr(0, size));
        ASSERT_EQ(read.fault, JournalFault::None);
        EXPECT_FALSE(read.content.planWhole);
        EXPECT_EQ(read.content.moves.size(), moves.size());
    }
    // A file created, and written no further than its header.
    for (std::size_t size = 0; size <= 20; ++size) {
        EXPECT_EQ(DecodeJournal(plan.substr(0, size)).fault, JournalFault::None);
        EXPECT_FALSE(DecodeJournal(plan.substr(0, size)).content.planWhole);
    }
}

// What follows the bad bytes decides: a garbled record at the very end may be a write that a crash
// interrupted, while one with a good record after it cannot be.
TEST(JournalFormat, TornAndDamagedRecordsAreToldApart) {
    const std::vector<JournalMove> moves = SomeMoves();
    const std::string plan = EncodePlan(JournalKind::Batch, moves);
    const std::string whole = plan + EncodeCompletion({});
    struct Case {
        const char* name;
        std::string bytes;
        JournalFault fault;
        bool complete;
    };
    std::string lastFlipped = whole;
    // This byte lies ahead of the last record's four checksum bytes, so the sum no longer matches.
    // The length stays intact and nothing follows, so the record passes for a torn one.
    lastFlipped[whole.size() - 6] ^= 0x20;
    std::string moveFlipped = whole;
    moveFlipped[LastRecordStart(plan) - 12] ^=
        0x01;  // inside the last move, the plan's end after it
    std::string headerFlipped = whole;
    // Alters the mark itself, before any record, so this tests the header and not the records.
    headerFlipped[3] ^= 0x01;
    const Case cases[] = {
        {"the whole journal", whole, JournalFault::None, true},
        {"a zeroed tail after the last record", whole + std::string(4096, '\0'), JournalFault::None,
         true},
        {"the last record's bytes garbled", lastFlipped, JournalFault::None, false},
        {"a record garbled with another after it", moveFlipped, JournalFault::Damaged, false},
        {"a garbled header", headerFlipped, JournalFault::Damaged, false},
        {"a record after the completion", whole + EncodeCompletion({}), JournalFault::Damaged,
         false},
        {"another program's file", std::string(64, 'x'), JournalFault::Damaged, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedJournal read = DecodeJournal(c.bytes);
        EXPECT_EQ(read.fault, c.fault);
        EXPECT_EQ(read.content.complete, c.complete);
        // Checked without keeping its moves, it is judged alike.
        const JournalCheck check = CheckJournal(c.bytes);
        EXPECT_EQ(check.fault, c.fault);
        EXPECT_EQ(check.complete, c.complete);
        if (c.fault == JournalFault::Damaged) {
            // The records before the damage still tell which files the batch named.
            EXPECT_FALSE(read.content.planWhole);
            // Must hold before the next check, which takes as many moves from the start of the
            // sent list as were read: more than were sent would run past its end.
            ASSERT_LE(read.content.moves.size(), moves.size());
            ExpectSameMoves(read.content.moves,
                            {moves.begin(), moves.begin() + static_cast<std::ptrdiff_t>(
                                                                read.content.moves.size())});
        }
    }
}

TEST(JournalFormat, ANewerVersionIsNotRead) {
    std::string newer = EncodePlan(JournalKind::Batch, SomeMoves());
    newer[8] = 3;  // the version, little-endian, after the eight bytes of the mark
    // The header's checksum covers these first twelve bytes and is made anew, so that the version
    // is the one thing wrong and the header does not read as garbled.
    const std::uint32_t sum = Crc32(newer.substr(0, 12));
    for (int i = 0; i < 4; ++i) newer[12 + i] = static_cast<char>((sum >> (8 * i)) & 0xFF);
    const DecodedJournal read = DecodeJournal(newer);
    EXPECT_EQ(read.fault, JournalFault::Newer);
    // The records of a newer version may mean something else, so not even the moves that look
    // readable are handed out.
    EXPECT_TRUE(read.content.moves.empty());
}

#ifndef _WIN32
TEST(JournalFolder, FollowsTheStateHomeOrElseTheHome) {
    // Copied into strings, because a later setenv may invalidate the pointer that getenv gave.
    const std::string state = std::getenv("XDG_STATE_HOME") ? std::getenv("XDG_STATE_HOME") : "";
    // An unset variable and an empty one both give an empty string above, so this remembers which
    // it was for the restoring at the end.
    const bool stateSet = std::getenv("XDG_STATE_HOME") != nullptr;
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", "/home/ann", 1);
    setenv("XDG_STATE_HOME", "/var/state/ann", 1);
    EXPECT_EQ(JournalFolder(), "/var/state/ann/morvane");
    // A relative path would depend on the folder the program was started in, so it is passed over
    // as if the variable were unset.
    setenv("XDG_STATE_HOME", "relative/state", 1);
    EXPECT_EQ(JournalFolder(), "/home/ann/.local/state/morvane");
    unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(JournalFolder(), "/home/ann/.local/state/morvane");
    // The environment belongs to the whole process, so later tests would see these values. The
    // checks above are EXPECT and not ASSERT so that a failure still reaches this point.
    setenv("HOME", home.c_str(), 1);
    if (stateSet) setenv("XDG_STATE_HOME", state.c_str(), 1);
}
#endif

// A store's journals in a folder of their own, with a few real files to plan moves for.
class JournalStoreTest : public ::testing::Test {
protected:
    std::string Journals() const { return state.PathOf("morvane"); }
    std::set<std::string> JournalNames() const {
        std::set<std::string> names;
        // The history keeps its own folder among them.
        for (const std::string& name : FolderNames(Journals())) {
            if (name != "history") names.insert(name);
        }
        return names;
    }

    // A plan renaming each listed file to "renamed " + its name.
    std::vector<PlannedMove> PlanFor(const std::vector<std::string>& names) {
        std::vector<PlannedMove> moves;
        for (const std::string& name : names) {
            // Each file holds its own name as content, so a test can tell later which file is
            // found at a path.
            const std::string from = files.CreateFile(name, name);
            // The identity is read right after the file is made, while it is still at its old
            // path; the dereference relies on that file being there.
            moves.push_back(
                {from, files.PathOf("renamed " + name), *IdentifyFile(from), {}, false});
        }
        return moves;
    }
    void Begin(JournalStore& store, const std::vector<PlannedMove>& moves) {
        // The store returns an error or nothing, so false means success. A failure ends this
        // helper and not the test that called it.
        ASSERT_FALSE(store.Begin(JournalKind::Batch, moves, ScheduleMoves(moves, kNativeNameCase)));
    }
    void WriteJournal(const std::string& name, const std::string& bytes) {
        // Writes past the store, which may not have made its folder yet.
        std::filesystem::create_directories(FsPath(Journals()));
        std::ofstream(FsPath(Journals() + kPathSeparator + name), std::ios::binary) << bytes;
    }

    // Kept apart from the files to rename, so that the listing of journals shows nothing else.
    TempFolder state;
    TempFolder files;
};

TEST_F(JournalStoreTest, ARunningWindowsJournalIsOfferedOnlyOnceItsProgramIsGone) {
    const std::vector<PlannedMove> moves = PlanFor({"a.txt", "b.txt"});
    std::vector<SetAside> setAside;
    {
        JournalStore running(Journals());
        Begin(running, moves);
        ASSERT_EQ(JournalNames().size(), 1u);
        JournalStore starting(Journals());
        // The journal is on disk, as the count above shows, yet it is held by the running store:
        // it is neither offered nor set aside as broken.
        EXPECT_TRUE(starting.TakeLeftJournals(setAside).empty());
        EXPECT_FALSE(starting.TakeLastBatch(setAside));
        // The running program ends without finishing: its journal stays.
    }
    JournalStore next(Journals());
    std::vector<LeftJournal> left = next.TakeLeftJournals(setAside);
    EXPECT_TRUE(setAside.empty());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].content.kind, JournalKind::Batch);
    ASSERT_EQ(left[0].content.moves.size(), 2u);
    EXPECT_EQ(left[0].content.moves[1].from, moves[1].from);
    EXPECT_EQ(left[0].content.moves[1].file, moves[1].file);
    // While this one holds it, a third does not get it.
    JournalStore third(Journals());
    EXPECT_TRUE(third.TakeLeftJournals(setAside).empty());
    next.Remove(left[0]);
    EXPECT_TRUE(JournalNames().empty());
}

TEST_F(JournalStoreTest, TheLastCompletedBatchAloneStaysAndANewerOneReplacesIt) {
    JournalStore store(Journals());
    for (int batch = 0; batch < 3; ++batch) {
        const std::vector<PlannedMove> moves = PlanFor({"f" + std::to_string(batch) + ".txt"});
        // Each pass begins a journal of its own and completes it. Afterwards a single name is
        // left, so the window's journal is gone and the batch before has been replaced.
        Begin(store, moves);
        ASSERT_FALSE(store.KeepAsLastBatch({}));
        EXPECT_EQ(JournalNames(), std::set<std::string>{"last-batch.journal"});
    }
    std::vector<SetAside> setAside;
    JournalStore other(Journals());
    EXPECT_FALSE(other.TakeLastBatch(setAside)) << "held by the window that made it";

    // An undo that leaves nothing clears it; one that could not undo everything keeps the rest.
    EXPECT_TRUE(store.HoldsLastBatch());
    // Neither path exists and the identity is made up: the store keeps the record without looking
    // for the files.
    const RenameRecord rest = {{files.PathOf("a"), files.PathOf("b"), {7, 8, FileKind::File, {}}}};
    ASSERT_FALSE(store.ReplaceLastBatch(rest));
    EXPECT_EQ(JournalNames(), std::set<std::string>{"last-batch.journal"});
    store.ClearLastBatch();
    EXPECT_TRUE(JournalNames().empty());
}

TEST_F(JournalStoreTest, AfterARestartTheLastBatchIsUndoneAsItEnded) {
    const std::vector<PlannedMove> moves = PlanFor({"a.txt", "b.txt", "c.txt"});
    {
        JournalStore store(Journals());
        Begin(store, moves);
        // The second file stayed where it was.
        ASSERT_FALSE(store.KeepAsLastBatch({{1, moves[1].from}}));
    }
    JournalStore store(Journals());
    std::vector<SetAside> setAside;
    const std::optional<RenameRecord> record = store.TakeLastBatch(setAside);
    ASSERT_TRUE(record);
    ASSERT_EQ(record->size(), 2u);
    EXPECT_EQ((*record)[0].oldPath, moves[0].from);
    EXPECT_EQ((*record)[0].newPath, moves[0].to);
    EXPECT_EQ((*record)[1].oldPath, moves[2].from);
    EXPECT_TRUE(store.HoldsLastBatch());

#ifndef _WIN32
    // Another window's newer batch takes its place: this one's undo leaves it alone. (Windows
    // replaces no file another program holds open, so there the newer batch is not kept.)
    {
        JournalStore newer(Journals());
        Begin(newer, PlanFor({"d.txt"}));
        ASSERT_FALSE(newer.KeepAsLastBatch({}));
    }
    // The name now belongs to the other window's journal. Holding is judged by the file at that
    // name, so the clearing that follows must not delete by name alone.
    EXPECT_FALSE(store.HoldsLastBatch());
    store.ClearLastBatch();
    EXPECT_EQ(JournalNames(), std::set<std::string>{"last-batch.journal"});
#endif
}

TEST_F(JournalStoreTest, JournalsThatCannotBeTrustedAreSetAsideAndKept) {
    const std::vector<PlannedMove> moves = PlanFor({"a.txt"});
    std::vector<JournalMove> listed = {{moves[0].from, moves[0].to, "", moves[0].file}};
    std::string newer = EncodePlan(JournalKind::Batch, listed);
    // A version far ahead; as in the format test, the header's sum is then made anew so that the
    // file is judged newer and not damaged.
    newer[8] = 9;
    const std::uint32_t sum = Crc32(newer.substr(0, 12));
    for (int i = 0; i < 4; ++i) newer[12 + i] = static_cast<char>((sum >> (8 * i)) & 0xFF);
    std::string damaged = EncodePlan(JournalKind::Batch, listed) + EncodeCompletion({});
    // Byte 30 is past the 16-byte header and near the start of the records, with whole records
    // after it, so the change cannot pass for a torn end.
    damaged[30] ^= 0x10;
    WriteJournal("window-newer.journal", newer);
    WriteJournal("window-damaged.journal", damaged);
    WriteJournal("last-batch.journal", damaged);
    // A plan cut short, most likely before any rename: nothing to offer, but kept and told, as
    // the disk may have lost the rest of a batch that ran.
    WriteJournal("window-cut.journal", EncodePlan(JournalKind::Batch, listed).substr(0, 40));

    JournalStore store(Journals());
    std::vector<SetAside> setAside;
    EXPECT_TRUE(store.TakeLeftJournals(setAside).empty());
    EXPECT_FALSE(store.TakeLastBatch(setAside));

    // A set, so that the test does not depend on the order in which the store comes across the
    // journals.
    std::set<std::pair<std::string, JournalFault>> found;
    for (const SetAside& aside : setAside) found.insert({ExtractFileName(aside.path), aside.fault});
    EXPECT_EQ(found, (std::set<std::pair<std::string, JournalFault>>{
                         {"window-newer.journal.set-aside", JournalFault::Newer},
                         {"window-damaged.journal.set-aside", JournalFault::Damaged},
                         {"window-cut.journal.set-aside", JournalFault::Cut},
                         {"last-batch.journal.set-aside", JournalFault::Damaged}}));
    EXPECT_EQ(
        JournalNames(),
        (std::set<std::string>{"window-newer.journal.set-aside", "window-damaged.journal.set-aside",
                               "window-cut.journal.set-aside", "last-batch.journal.set-aside"}));
    EXPECT_EQ(files.Read("a.txt"), "a.txt");
}

TEST_F(JournalStoreTest, ALastBatchLeftUnreadIsCheckedAndHeldAsOneRead) {
    const std::vector<PlannedMove> moves = PlanFor({"a.txt"});
    {
        JournalStore store(Journals());
        Begin(store, moves);
        ASSERT_FALSE(store.KeepAsLastBatch({}));
    }
    JournalStore unread(Journals());
    unread.LeaveLastBatchUnread();
    std::vector<SetAside> setAside;
    const std::optional<RenameRecord> record = unread.TakeLastBatch(setAside);
    ASSERT_TRUE(record);
    // An empty record is not the same as no record: the batch is there, checked and held, but its
    // moves were not loaded.
    EXPECT_TRUE(record->empty());
    EXPECT_TRUE(unread.HoldsLastBatch());
    JournalStore other(Journals());
    EXPECT_FALSE(other.TakeLastBatch(setAside)) << "held by the store that checked it";
    EXPECT_TRUE(setAside.empty());
    // Frees the name for the damaged journal written below.
    unread.ClearLastBatch();

    std::vector<JournalMove> listed = {{moves[0].from, moves[0].to, "", moves[0].file}};
    std::string damaged = EncodePlan(JournalKind::Batch, listed) + EncodeCompletion({});
    damaged[30] ^= 0x10;
    WriteJournal("last-batch.journal", damaged);
    JournalStore checking(Journals());
    checking.LeaveLastBatchUnread();
    // Leaving the moves unread does not skip the checking: a damaged batch gives no record at all
    // and is set aside.
    EXPECT_FALSE(checking.TakeLastBatch(setAside));
    ASSERT_EQ(setAside.size(), 1u);
    EXPECT_EQ(setAside[0].fault, JournalFault::Damaged);
    EXPECT_EQ(JournalNames(), std::set<std::string>{"last-batch.journal.set-aside"});
}

TEST_F(JournalStoreTest, APlanCutShortWhileItsFilesHaveMovedIsNotTrusted) {
    const std::vector<PlannedMove> moves = PlanFor({"a.txt", "b.txt"});
    std::vector<JournalMove> listed;
    for (const PlannedMove& move : moves) listed.push_back({move.from, move.to, "", move.file});
    const std::string plan = EncodePlan(JournalKind::Batch, listed);
    // Three bytes fewer cut into the checksum of the plan's end record. Both moves stay readable,
    // but nothing proves that the plan was whole.
    WriteJournal("window-cut.journal", plan.substr(0, plan.size() - 3));
    // Renamed by hand, as if the batch had run although its journal says that it never started.
    ASSERT_FALSE(RenameNoReplace(moves[0].from, moves[0].to));

    JournalStore store(Journals());
    std::vector<SetAside> setAside;
    EXPECT_TRUE(store.TakeLeftJournals(setAside).empty());
    ASSERT_EQ(setAside.size(), 1u);
    EXPECT_EQ(setAside[0].fault, JournalFault::Cut);
    // The moves that could be read go along with the fault, so that the caller can tell where
    // those files are now.
    EXPECT_EQ(setAside[0].content.moves.size(), 2u);
    EXPECT_EQ(JournalNames(), std::set<std::string>{"window-cut.journal.set-aside"});
}

}  // namespace
}  // namespace morvane
