#pragma once
// The history of batches: every completed batch, undo and put-back, kept as a journal of its own
// in the history folder beside the journals. An entry is named by the time it ran, so the folder
// sorts by age and an entry needs no record the journal does not already have.
//
// The newest 50 entries are always kept, and so is every entry younger than 90 days: an entry
// goes only once it is outside both.

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/BatchJournal.h"
#include "core/HistoryDraft.h"
#include "core/JournalFile.h"
#include "core/RenameBatch.h"

namespace morvane {

inline constexpr std::size_t kHistoryKeptBatches = 50;
inline constexpr std::chrono::hours kHistoryKeptAge{24 * 90};

HistoryTime HistoryNow();

struct HistoryEntry {
    std::string path;  // the entry's own file
    HistoryTime ran;
    JournalContent content;  // complete
};

// The entries that could be read, newest first, and those that could not, set aside under a new
// name and never acted on.
struct History {
    std::vector<HistoryEntry> entries;
    std::vector<SetAside> setAside;
};

// The history folder of the journals in journalFolder.
std::string HistoryFolder(const std::string& journalFolder);

// Keeps a complete journal's bytes as an entry that ran at ran, then prunes the history. An entry
// appears whole or not at all: it is written under a name no reader takes and renamed once it is
// on the disk.
std::error_code KeepInHistory(const std::string& journalFolder, std::string_view journal,
                              HistoryTime ran = HistoryNow());
// The same for files a run moved: each from its old path to its new one, entries that did not
// move left out. Nothing is kept when nothing moved.
std::error_code KeepInHistory(const std::string& journalFolder, JournalKind kind,
                              const RenameRecord& moved, HistoryTime ran = HistoryNow());

// What a run that moved the files of before left them as after has it moved: each file from its
// path in before to its path in after, where the two differ. Entries match by index.
RenameRecord RunMoved(const RenameRecord& before, const RenameRecord& after);

// Every entry, newest first; entries that cannot be trusted are set aside.
History ReadHistory(const std::string& journalFolder);

// Removes the entries outside both limits, as of now, and what a crash left of an entry being
// written a day before.
void PruneHistory(const std::string& journalFolder, HistoryTime now = HistoryNow());

// The files an entry renamed: each from its old path to where the entry left it.
RenameRecord FilesOf(const HistoryEntry& entry);

// The newest entry that renamed every file of record from its old path to its new one: the batch
// Undo Last Rename takes back, or what is left of it after an undo that left some files.
const HistoryEntry* EntryOf(const History& history, const RenameRecord& record);

// What a list of batches shows of one: how many files, in which folders, and the first rename.
struct BatchSummary {
    std::size_t files = 0;
    std::string firstFolder;  // the folder's own name, as the user knows it
    std::size_t otherFolders = 0;
    std::string firstOldName;
    std::string firstNewName;
};

BatchSummary SummaryOf(const RenameRecord& renamed);

}  // namespace morvane
