/*
 * Takes one batch of the history back even when later batches have moved its files on. WhereLeft
 * follows the chosen entry's files through the later entries to their present paths; PutBack then
 * sends those not yet at their old names through ReturnFiles, which journals the run in the store.
 * Only a run that finishes ends its journal, gathers failures and is recorded as the next batch to
 * undo.
 */
#include "core/PutBack.h"

#include <string_view>
#include <unordered_map>

#include "core/BatchChecks.h"
#include "core/BatchJournal.h"
#include "core/RenamePlan.h"
#include "core/RenameUndo.h"
#include "core/TextRoutines.h"

namespace morvane {
namespace {

const ReturnTexts kPutBackTexts{};

// A later entry's moves by the path each left.
std::unordered_map<std::string_view, const RenamedFile*> ByOldPath(const RenameRecord& record) {
    // Keys and pointers refer into record, so it must outlive the map and stay unchanged. Of two
    // moves from one path, the first is kept.
    std::unordered_map<std::string_view, const RenamedFile*> by;
    by.reserve(record.size());
    for (const RenamedFile& file : record) by.emplace(file.oldPath, &file);
    return by;
}

Alert PutBackReport(std::size_t files, const std::vector<Failure>& failures) {
    if (failures.empty()) {
        return {AlertKind::Information, "All files of the batch have their old names again.", 96,
                60};
    }
    // A file fails at most once, either in the move or in the check at home, so the subtraction
    // cannot wrap: 5 files with 2 failures read "Put back 3 of 5 files."
    return FailureReport("Put back " + std::to_string(files - failures.size()) + " of " +
                             std::to_string(files) + " files.",
                         "These files could not be put back:", failures);
}

}  // namespace

RenameRecord WhereLeft(const std::vector<HistoryEntry>& entries, std::size_t chosen) {
    RenameRecord where = FilesOf(entries[chosen]);
    // Runs from the entry just after the chosen one to the newest: chosen 2 visits 1, then 0. Each
    // step looks up the path the step before it left.
    for (std::size_t later = chosen; later-- > 0;) {
        const RenameRecord moved = FilesOf(entries[later]);
        const auto by = ByOldPath(moved);
        for (RenamedFile& file : where) {
            const auto found = by.find(file.newPath);
            // Another file at that path since is another file's story.
            if (found == by.end() || !StillTheFile(file.file, found->second->file)) continue;
            // oldPath stays the chosen entry's: a to b there, then b to c later, gives a and c.
            // The identity moves along too, as the next entry is compared with it.
            file.newPath = found->second->newPath;
            file.file = found->second->file;
        }
    }
    return where;
}

PutBackOutcome PutBack(FileList& files, const std::vector<HistoryEntry>& entries,
                       std::size_t chosen, Platform& platform, JournalStore& store, NameCase mode) {
    const RenameRecord where = WhereLeft(entries, chosen);
    // A file a later entry has already put back needs no move, only to be the same file still.
    RenameRecord toMove;
    // These views point into where, which therefore stays const until the end.
    std::vector<std::string_view> home;
    for (const RenamedFile& file : where) {
        if (file.newPath == file.oldPath) {
            home.push_back(file.oldPath);
        } else {
            toMove.push_back(file);
        }
    }
    PutBackOutcome outcome;
    const ReturnOutcome back = ReturnFiles(files, toMove, platform, mode, &store, kPutBackTexts);
    if (back.journalError) {
        outcome.journalError = back.journalError;
        outcome.report = JournalFailedAlert(store.Folder(), back.journalError);
        return outcome;
    }
    if (back.refused) {
        outcome.refused = true;
        outcome.report =
            MissingRightAlert(back.refused->path, back.refused->fault, RightNeededBy::Return);
        return outcome;
    }
    outcome.finished = back.finished;
    // Stopped by a signal: the journal stays for the next start to offer the rest.
    if (!back.finished) return outcome;
    store.FlushFolders(toMove);
    store.EndRun();

    for (std::size_t i = 0; i < toMove.size(); ++i) {
        if (!back.reasons[i].empty())
            outcome.failures.push_back({ExtractFileName(toMove[i].newPath), back.reasons[i]});
    }
    outcome.undo = RunMoved(toMove, back.whereNow);
    const Identities atHome = platform.IdentifyFiles(home);
    // k advances only on files at home, in the order home was filled. With the first file moved
    // and the next two at home, atHome[0] belongs to the second.
    for (std::size_t i = 0, k = 0; i < where.size(); ++i) {
        if (where[i].newPath != where[i].oldPath) continue;
        if (!StillTheFile(where[i].file, atHome[k++]))
            outcome.failures.push_back({ExtractFileName(where[i].oldPath), kPutBackTexts.gone});
    }
    // Where nothing moved, the earlier last batch stays the one to undo.
    if (!outcome.undo.empty()) {
        KeepInHistory(store.Folder(), JournalKind::Undo, outcome.undo);
        store.ReplaceLastBatch(outcome.undo);
    }
    outcome.report = PutBackReport(where.size(), outcome.failures);
    return outcome;
}

}  // namespace morvane
