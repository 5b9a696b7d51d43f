/*
 * Moves the files of a rename record from their new paths back to their old ones, as far as that
 * can still be done. ReturnFiles narrows the record in steps: entries whose file is gone or
 * replaced drop out first, then moves whose old name stays taken, and what is left is scheduled,
 * journalled and run. Each step makes shorter lists, so fileOf carries the record's index along
 * and every reason and final path lands at its own entry. UndoRenames wraps this, brings the
 * journal up to date and turns the reasons into one alert.
 */
#include "core/RenameUndo.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/BatchChecks.h"
#include "core/BatchFolders.h"
#include "core/BatchHistory.h"
#include "core/BatchJournal.h"
#include "core/BatchReport.h"
#include "core/NativeRename.h"
#include "core/RenameError.h"
#include "core/RenamePlan.h"
#include "core/TextRoutines.h"

namespace morvane {
namespace {

// Entry i of the record becomes move i, so the two share their indexes until ReturnFiles filters
// the list. Blockers start empty, and LinkMoves sets them.
std::vector<PlannedMove> MovesBack(const RenameRecord& record) {
    std::vector<PlannedMove> moves;
    moves.reserve(record.size());
    for (const RenamedFile& renamed : record) {
        moves.push_back({renamed.newPath, renamed.oldPath, renamed.file, {}, false});
    }
    return moves;
}

// Why each file cannot go back from where the batch put it, given the files found there; empty
// where it still is there.
std::vector<std::string> WhyNotThere(const RenameRecord& record, const Identities& files,
                                     const ReturnTexts& texts) {
    std::vector<std::string> reasons(record.size());
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (!files[i]) {
            reasons[i] = texts.gone;
        } else if (!StillTheFileAt(record[i].file, files[i], record[i].newPath)) {
            // Some file is at the path, but not the one the batch put there, so moving it would
            // rename a file the record knows nothing about.
            reasons[i] = MakeError(RenameError::FileReplaced).message();
        }
    }
    return reasons;
}

// Why each linked move cannot run; empty when it can. A move whose old name is taken stays, and so
// does every move waiting, directly or down a chain, for it to leave.
std::vector<std::string> StuckMoves(const std::vector<PlannedMove>& moves,
                                    const std::vector<std::size_t>& taken,
                                    const ReturnTexts& texts) {
    // The blocker links turned round: waiting[b] is the move that needs b's source path freed. One
    // slot is enough because targets are distinct, so no two moves wait for the same path.
    std::vector<std::optional<std::size_t>> waiting(moves.size());
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (moves[i].blocker) waiting[*moves[i].blocker] = i;
    }
    std::vector<std::string> stuck(moves.size());
    for (const std::size_t first : taken) {
        // An empty string means the move can run, here and in all later steps, so the texts given
        // must not be empty.
        stuck[first] = texts.nameTaken;
        // With moves c to d, b to c and a to b, and d taken by an outside file, move 0 is in
        // taken; the walk then marks moves 1 and 2 as held. Each step must find an unmarked move,
        // so the walk ends even if the links led back to a marked one.
        for (auto next = waiting[first]; next && stuck[*next].empty(); next = waiting[*next]) {
            stuck[*next] = texts.nameHeld;
        }
    }
    return stuck;
}

// The moves that are not stuck, with their blockers renumbered, and the file of record each is.
struct RunnableMoves {
    std::vector<PlannedMove> moves;
    std::vector<std::size_t> fileOf;
};

// Three moves with the middle one stuck give renumbered = {0, kDropped, 1}, so a blocker of 2
// becomes 1 and fileOf keeps the first and last entries.
RunnableMoves KeepRunnable(const std::vector<PlannedMove>& moves,
                           const std::vector<std::size_t>& fileOf,
                           const std::vector<std::string>& stuck) {
    constexpr std::size_t kDropped = static_cast<std::size_t>(-1);
    std::vector<std::size_t> renumbered(moves.size(), kDropped);
    RunnableMoves kept;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (!stuck[i].empty()) continue;
        renumbered[i] = kept.moves.size();
        kept.moves.push_back(moves[i]);
        kept.fileOf.push_back(fileOf[i]);
    }
    // This needs a second pass: a blocker may stand later in the list than the move waiting for
    // it, and its new number is known only once all have been numbered.
    for (PlannedMove& move : kept.moves) {
        // A blocker that stays put keeps the target taken: the rename fails and says so.
        if (move.blocker) {
            const std::size_t blocker = renumbered[*move.blocker];
            move.blocker = blocker == kDropped ? std::nullopt : std::optional(blocker);
        }
    }
    return kept;
}

// The folders of the moves' sources.
BatchFolders SourceFolders(const std::vector<PlannedMove>& moves, NameCase mode) {
    // One entry per move in the same order, as MoveKeys takes entry i for the folder of move i.
    std::vector<FileEntry> sources;
    sources.reserve(moves.size());
    for (const PlannedMove& move : moves)
        sources.push_back({ExtractFileName(move.from), move.from});
    return BatchFolders(sources, mode);
}

// The first of the moves that is not stuck and lacks a right.
std::optional<RefusedRight> FirstRefusedMove(const std::vector<PlannedMove>& moves,
                                             const BatchFolders& folders,
                                             const std::vector<std::string>& stuck) {
    // Stuck moves and moves to their own path keep an empty view here instead of being left out,
    // so the index in the answer still points into moves.
    std::vector<std::string_view> asked(moves.size());
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (stuck[i].empty() && moves[i].from != moves[i].to) asked[i] = moves[i].from;
    }
    const std::optional<MissingRight> missing = FirstMissingRight(asked, folders);
    if (!missing) return std::nullopt;
    return RefusedRight{moves[missing->move].from, missing->fault};
}

// Reasons run parallel to the record: five entries with two reasons give "Undid 3 of 5 renames."
// and a list of those two.
Alert UndoReport(const RenameRecord& record, const std::vector<std::string>& reasons) {
    std::vector<Failure> failures;
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (!reasons[i].empty())
            failures.push_back({ExtractFileName(record[i].newPath), reasons[i]});
    }
    if (failures.empty()) {
        return {AlertKind::Information, "All files have their old names again.", 96, 60};
    }
    return FailureReport("Undid " + std::to_string(record.size() - failures.size()) + " of " +
                             std::to_string(record.size()) + " renames.",
                         "These files could not be renamed back:", failures);
}

// The entries of record whose files are not back at their old paths, where they are now.
RenameRecord NotBack(const RenameRecord& whereNow) {
    // A file that stayed, or that was left under a temporary name, has a new path differing from
    // its old one, so both kinds are kept for another undo.
    RenameRecord left;
    for (const RenamedFile& renamed : whereNow) {
        if (renamed.newPath != renamed.oldPath) left.push_back(renamed);
    }
    return left;
}

}  // namespace

ReturnOutcome ReturnFiles(FileList& files, const RenameRecord& record, Platform& platform,
                          NameCase mode, JournalStore* journal, const ReturnTexts& texts) {
    // whereNow starts as the whole record, so the early returns below, made before any rename,
    // already tell truly where the files are.
    ReturnOutcome outcome{{}, record, {}, {}, true};
    const std::vector<PlannedMove> back = MovesBack(record);
    platform.CheckProgress(0, 1);
    const MoveSurvey survey = SurveyMoves(back, platform);
    platform.CheckProgress(1, 1);
    outcome.reasons = WhyNotThere(record, survey.sources, texts);
    std::vector<PlannedMove> moves;
    std::vector<bool> held;
    std::vector<std::size_t> fileOf;
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (!outcome.reasons[i].empty()) continue;
        moves.push_back(back[i]);
        held.push_back(survey.targetsHeld[i]);
        fileOf.push_back(i);
    }
    const BatchFolders folders = SourceFolders(moves, mode);
    // LinkMoves changes moves in place, and StuckMoves holds the same vector by reference, so its
    // body sees the blockers just set.
    const std::vector<std::string> stuck =
        StuckMoves(moves, LinkMoves(moves, held, MoveKeys(moves, folders)), texts);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (!stuck[i].empty()) outcome.reasons[fileOf[i]] = stuck[i];
    }
    // Asked before the journal is begun, so a refusal leaves neither a plan on the disk nor a file
    // moved.
    outcome.refused = FirstRefusedMove(moves, folders, stuck);
    if (outcome.refused) return outcome;
    const RunnableMoves runnable = KeepRunnable(moves, fileOf, stuck);
    const MoveSchedule schedule = ScheduleMoves(runnable.moves, mode);
    if (journal) {
        outcome.journalError = journal->Begin(JournalKind::Undo, runnable.moves, schedule);
        if (outcome.journalError) return outcome;
    }

    // The user may have sorted or removed rows since the batch: entries are found by their path.
    const std::unordered_map<std::string, ListedPlace> entryAt = files.PlacesByPath();
    outcome.finished = RunMoves(
        runnable.moves, schedule, platform, mode, [&](std::size_t i, const MoveOutcome& moved) {
            const PlannedMove& move = runnable.moves[i];
            if (moved.path != move.from) {
                // entryAt keeps the paths from before the run. When a and b swap names, b's row is
                // still found under b after a's row has taken that name.
                if (const auto entry = entryAt.find(move.from); entry != entryAt.end()) {
                    files.ApplyRename(entry->second, moved.path);
                }
            }
            if (moved.error) outcome.reasons[runnable.fileOf[i]] = FailureReason(move, moved);
            // Set on failure too, since the file may stand under a temporary name. Moves a stop
            // signal left unsettled keep the record's path and so count as not back.
            outcome.whereNow[runnable.fileOf[i]].newPath = moved.path;
        });
    return outcome;
}

// Nothing is surveyed or linked here, and all reasons are empty, so it also asks about files
// ReturnFiles would have dropped as gone or stuck.
std::optional<RefusedRight> MissingRightToReturn(const RenameRecord& record, NameCase mode) {
    const std::vector<PlannedMove> moves = MovesBack(record);
    return FirstRefusedMove(moves, SourceFolders(moves, mode),
                            std::vector<std::string>(moves.size()));
}

UndoResult UndoRenames(FileList& files, const RenameRecord& record, Platform& platform,
                       NameCase mode, JournalStore* journal) {
    const ReturnOutcome back = ReturnFiles(files, record, platform, mode, journal, {});
    if (back.journalError)
        return {record, JournalFailedAlert(journal->Folder(), back.journalError)};
    if (back.refused) {
        return {record,
                MissingRightAlert(back.refused->path, back.refused->fault, RightNeededBy::Return)};
    }
    // Judged by where the files are now, not by the reasons: after a stop, the moves not run have
    // no reason but still belong here.
    RenameRecord left = NotBack(back.whereNow);
    // Stopped by a signal: the journal stays for the next start to offer the rest.
    if (!back.finished) return {std::move(left), std::nullopt};
    if (journal) {
        // The folders are flushed before the kept batch shrinks, so that it does not forget a file
        // whose move back has yet to reach the disk.
        journal->FlushFolders(record);
        if (journal->HoldsLastBatch()) {
            if (left.empty()) {
                journal->ClearLastBatch();
            } else {
                journal->ReplaceLastBatch(left);
            }
        }
        journal->EndRun();
        KeepInHistory(journal->Folder(), JournalKind::Undo, RunMoved(record, back.whereNow));
    }
    return {std::move(left), UndoReport(record, back.reasons)};
}

}  // namespace morvane
