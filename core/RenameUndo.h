#pragma once
// Undo of the last batch: each file goes back to its old name where that is still possible.

#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/BatchReport.h"
#include "core/BatchRights.h"
#include "core/FileList.h"
#include "core/NameRules.h"
#include "core/Platform.h"
#include "core/RenameBatch.h"

namespace morvane {

class JournalStore;

// A file that lacks a right to move from path.
struct RefusedRight {
    std::string path;
    RightFault fault;
};

// Where files moved back to the old paths of a record ended.
struct ReturnOutcome {
    std::vector<std::string> reasons;  // by entry: why its file did not go back; empty where it did
    RenameRecord whereNow;             // the record, each new path where its file is now
    std::error_code journalError;      // the journal could not be written: nothing was moved
    std::optional<RefusedRight> refused;  // a file that would move lacks a right: nothing was moved
    bool finished = true;                 // false when a stop signal ended the run early
};

// Why a file stays where it is: it is not where the record has it, or its old path is taken by a
// file that does not move, or by one that could not move.
struct ReturnTexts {
    std::string gone = "It has been moved or deleted since.";
    std::string nameTaken = "Another file now has its old name.";
    std::string nameHeld = "Its old name is held by a file that could not be renamed back.";
};

// Renames each file of record back to its old path, where the file is still the one the record
// names at its new path and the old path is free or freed by another file going back. Listed
// entries follow their files, wherever the user has moved their rows. Every right the moves need
// is asked for first: a file that lacks one refuses the whole run. With a journal, the plan is on
// the disk before the first rename.
ReturnOutcome ReturnFiles(FileList& files, const RenameRecord& record, Platform& platform,
                          NameCase mode, JournalStore* journal, const ReturnTexts& texts);

// The first file of record that lacks a right to move from its new path, as ReturnFiles asks.
std::optional<RefusedRight> MissingRightToReturn(const RenameRecord& record, NameCase mode);

struct UndoResult {
    RenameRecord left;            // each file that did not go back, at the path it has now
    std::optional<Alert> report;  // nothing when a stop signal ended the undo
};

// Undo of the last batch: ReturnFiles, reported through exactly one alert, which it returns for
// the window to show. With a journal, the folders are flushed before the alert, and the last
// batch kept there becomes what is left to undo.
UndoResult UndoRenames(FileList& files, const RenameRecord& record, Platform& platform,
                       NameCase mode = kNativeNameCase, JournalStore* journal = nullptr);

}  // namespace morvane
