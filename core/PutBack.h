#pragma once
// Put Back: any batch of the history taken back, each file to the name it had before that batch,
// wherever later batches have moved it since.

#include <cstddef>
#include <string>
#include <system_error>
#include <vector>

#include "core/BatchHistory.h"
#include "core/BatchReport.h"
#include "core/FileList.h"
#include "core/NameRules.h"
#include "core/Platform.h"
#include "core/RenameBatch.h"

namespace morvane {

// Where each file of entries[chosen] should be now: where that entry left it, then where each
// later entry that moved that very file left it. entries are newest first, as ReadHistory gives
// them.
RenameRecord WhereLeft(const std::vector<HistoryEntry>& entries, std::size_t chosen);

struct PutBackOutcome {
    Alert report;                   // what the window shows: all back, or what stayed and why
    std::vector<Failure> failures;  // the files that stayed, by the names they have now
    RenameRecord undo;  // what Undo Last Rename takes back next: each moved file, from where it was
    std::error_code journalError;  // nothing was moved
    bool refused = false;          // a file lacks a right to move, which report names: nothing was
                                   // moved
    bool finished = true;          // false when a stop signal ended the run early
};

// Moves each file of entries[chosen] that is still the file the history names where it should be
// back to its old name, never over another file; chains and swaps run as a batch's do. The run is
// journaled in store, becomes an entry of the history and the batch Undo Last Rename takes back.
// Listed entries follow their files.
PutBackOutcome PutBack(FileList& files, const std::vector<HistoryEntry>& entries,
                       std::size_t chosen, Platform& platform, JournalStore& store,
                       NameCase mode = kNativeNameCase);

}  // namespace morvane
