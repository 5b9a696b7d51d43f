#pragma once
// What the program says of a batch of the history: when it ran, in local time, and which files it
// renamed, as Undo Last Rename's tip and question and the History window's rows say it.

#include <cstddef>
#include <optional>
#include <string>

#include "core/BatchHistory.h"
#include "core/Platform.h"

namespace morvane {

// "at 14:02" on the day of now, "on 3 Jan at 14:02" on another day of its year, else
// "on 3 Jan 2026 at 14:02".
std::string WhenText(HistoryTime ran, HistoryTime now);
// The short form a list of batches shows: "14:02", "3 Jan 14:02", "3 Jan 2026 14:02".
std::string ShortWhenText(HistoryTime ran, HistoryTime now);

// The local date and time as a file name may hold them: "2027-01-04 14-02".
std::string TimeForFileName(HistoryTime ran);

// "12 files", "1 file".
std::string FilesText(std::size_t files);
// "Album One", "Album One and 2 other folders".
std::string FoldersText(const BatchSummary& summary);
// "12 files in Album One and 2 other folders".
std::string FilesAndFoldersText(const BatchSummary& summary);

// When a batch ran, and whether it renamed files or put them back.
struct BatchRun {
    HistoryTime ran;
    JournalKind kind = JournalKind::Batch;
};
BatchRun RunOf(const HistoryEntry& entry);

// Which files record holds and when run, the batch they came from, ran: "12 files in Album One,
// renamed at 14:02"; a put-back or an undo says "put back". Without a run (the history no longer
// holds the batch), only which files.
std::string UndoDescription(const RenameRecord& record, std::optional<BatchRun> run,
                            HistoryTime now);

// The buttons of Undo Last Rename's question, in their order.
enum class UndoChoice : std::size_t { Undo, Cancel };

// Asked after a restart, before Undo Last Rename touches anything.
Question UndoQuestion(const RenameRecord& record, std::optional<BatchRun> run, HistoryTime now);

}  // namespace morvane
