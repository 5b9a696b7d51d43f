#pragma once
// A batch's journal: its plan written to disk before the first rename, so that a batch cut short
// by a crash can be put back or finished at the next start; and the last completed batch, kept for
// Undo Last Rename after a restart.
//
// Journals live in one folder: one per running window while it renames, held under a lock, and
// last-batch.journal. A journal is a version header and records, each with its own checksum;
// names are kept as their bytes.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_set>
#include <vector>

#include "core/HistoryDraft.h"
#include "core/JournalFile.h"
#include "core/Platform.h"
#include "core/RenameBatch.h"
#include "core/RenamePlan.h"

namespace morvane {

// What a journal's moves do: rename a batch, or undo one.
enum class JournalKind : std::uint8_t { Batch = 1, Undo = 2 };

struct JournalMove {
    std::string from;
    std::string to;
    std::string temporary;  // the name it steps aside to first, or empty
    FileIdentity file;      // the file at from when the plan was made
};

// A move that did not reach its target, and where its file is.
struct MoveEnd {
    std::size_t move;
    std::string path;
};

struct JournalContent {
    JournalKind kind = JournalKind::Batch;
    // When the plan was written, in nanoseconds since the epoch: whatever the batch made, it made
    // later. Zero in a journal of a version that did not keep it.
    std::int64_t planned = 0;
    std::vector<JournalMove> moves;  // in the order they run
    bool planWhole = false;          // every move is there: renaming may have begun
    bool complete = false;           // every move has run and is on the disk
    std::vector<MoveEnd> elsewhere;  // when complete
};

// Why a journal cannot be trusted. The decoder finds the first three; a store finds the others.
enum class JournalFault {
    None,
    Damaged,
    Newer,
    Cut,           // its plan stops short: the batch may have begun, the disk lost the rest
    Unchangeable,  // its folder cannot be written, so it cannot record what is done now
};

struct DecodedJournal {
    JournalFault fault = JournalFault::None;
    JournalContent content;
};

// The checksum of each record: CRC-32 as zlib and PNG compute it.
std::uint32_t Crc32(std::string_view bytes);

// The journal in bytes, a record cut short at the end ignored: a write the crash interrupted.
DecodedJournal DecodeJournal(std::string_view bytes);
struct JournalCheck {
    JournalFault fault = JournalFault::None;
    bool complete = false;
};

// The same checks, without keeping the moves: whether the journal can be trusted, and whether it
// is complete.
JournalCheck CheckJournal(std::string_view bytes);
// The header and the plan's records, written at the time planned.
std::string EncodePlan(JournalKind kind, const std::vector<JournalMove>& moves,
                       std::int64_t planned = 0);
// The record that marks a journal complete.
std::string EncodeCompletion(const std::vector<MoveEnd>& elsewhere);

// The renames a completed batch journal stands for, as Undo Last Rename takes them.
RenameRecord RecordOf(const JournalContent& content);

// $XDG_STATE_HOME/morvane, or ~/.local/state/morvane; on Windows %LOCALAPPDATA%\Morvane.
std::string JournalFolder();

// A journal whose program is gone and whose lock is now held here.
struct LeftJournal {
    std::string path;
    JournalContent content;
    LockedFile file;
};

// A journal that cannot be trusted or kept up to date, moved aside under a new name where it can
// be, and what it still tells.
struct SetAside {
    std::string path;  // where it is now
    JournalFault fault;
    JournalContent content;  // the moves read before the fault, in order
    std::error_code error;   // why it cannot be changed, where that is the fault
};

// Moves the journal at path aside under a new name beside it; where it cannot be moved it stays,
// and is told again at the next start.
SetAside PutAside(const std::string& path, JournalFault fault, JournalContent content = {});

// One window's journals in folder.
class JournalStore {
public:
    explicit JournalStore(std::string folder) : folder_(std::move(folder)) {}

    const std::string& Folder() const { return folder_; }

    // Writes the plan of a run about to start, flushes it and its folder to disk, and holds its
    // lock. Nothing may be renamed when this fails.
    std::error_code Begin(JournalKind kind, const std::vector<PlannedMove>& moves,
                          const MoveSchedule& schedule);
    // Flushes each folder of the moves, or of the old paths of record, to disk.
    void FlushFolders(const std::vector<PlannedMove>& moves);
    void FlushFolders(const RenameRecord& record);
    // Marks the running batch's journal complete, with the moves (by plan index) that ended
    // elsewhere than at their targets, and keeps it as the last completed batch. Where that
    // fails, no last batch is kept: the one before would stand for this one.
    std::error_code KeepAsLastBatch(const std::vector<MoveEnd>& elsewhere);
    // Removes the running journal: its run is over and leaves nothing to keep.
    void EndRun();
    // Writes record as the last completed batch, in place of the one before; where that fails,
    // none is kept.
    std::error_code ReplaceLastBatch(const RenameRecord& record);
    // Removes the last completed batch, when it is still the one held here.
    void ClearLastBatch();
    // Whether the last completed batch is one this store wrote or took.
    bool HoldsLastBatch() const;

    // The last completed batch, when no running program holds it; it is held here from then on.
    // Left unread, it is checked and held, and what it renamed is not read: empty.
    std::optional<RenameRecord> TakeLastBatch(std::vector<SetAside>& setAside);
    // For a program that runs one batch and ends, which never undoes the last one.
    void LeaveLastBatchUnread() { lastBatchUnread_ = true; }
    // The unfinished journals of programs that are gone, held here from then on. Journals
    // complete but for their last step are finished quietly; those that cannot be trusted are
    // set aside, and where the folder cannot be changed every one is left where it is and told.
    std::vector<LeftJournal> TakeLeftJournals(std::vector<SetAside>& setAside);
    // Removes a left journal once its files have been dealt with.
    std::error_code Remove(LeftJournal& left);

    // Time spent waiting for the disk to take what was written.
    std::chrono::nanoseconds FlushTime() const { return flushTime_; }

private:
    std::error_code CreateJournal(std::string_view bytes, LockedFile& file, std::string& path);
    std::error_code Flush(const LockedFile& file);
    std::error_code FlushOwnFolder();
    // The folders flushed so far, and the one flushed last, which most moves share with the move
    // before them.
    struct FlushedFolders {
        std::unordered_set<std::string> all;
        std::optional<std::string_view> last;
    };
    void FlushFolderOnce(std::string_view path, FlushedFolders& flushed);
    std::string LastBatchPath() const;
    std::error_code PromoteToLastBatch(LockedFile& file, const std::string& path);
    // Removes the last completed batch, whoever wrote it: it no longer is the last.
    void ForgetLastBatch();

    std::string folder_;
    LockedFile running_;
    std::string runningPath_;
    HistoryDraft history_;                   // of the running batch
    std::vector<std::size_t> journalIndex_;  // by plan index: the move's place in the journal
    LockedFile lastBatch_;
    bool lastBatchUnread_ = false;
    std::chrono::nanoseconds flushTime_{0};
};

}  // namespace morvane
