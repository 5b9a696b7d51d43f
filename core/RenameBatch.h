#pragma once
// The rename command: check the file list against the titles, then rename file i to title i.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/BatchReport.h"
#include "core/FileList.h"
#include "core/NameRules.h"
#include "core/Platform.h"

namespace morvane {

// One file a batch renamed, as an undo needs it.
struct RenamedFile {
    std::string oldPath;
    std::string newPath;
    FileIdentity file;
};

using RenameRecord = std::vector<RenamedFile>;

struct BatchResult {
    RenameRecord renamed;                    // the files it renamed, in list order
    std::optional<std::size_t> refusedLine;  // the title line a refusing check's alert names
    std::optional<Alert> report;             // nothing when a stop signal ended the batch
};

class JournalStore;

// Runs the checks and the renames, reporting through exactly one alert, which it returns for the
// window to show. The caller clears the status text first. With a journal, the plan is on the disk
// before the first rename, and the batch is kept there as the last one once its folders are
// flushed; a batch stopped by a signal shows no alert and leaves its journal.
BatchResult RenameBatch(FileList& files, const TitleLines& titles, Platform& platform,
                        NameCase mode = kNativeNameCase, JournalStore* journal = nullptr);

}  // namespace morvane
