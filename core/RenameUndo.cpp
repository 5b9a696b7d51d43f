#include "core/RenameUndo.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/BatchReport.h"
#include "core/RenameError.h"
#include "core/RenamePlan.h"
#include "core/TextRoutines.h"

namespace morvane {
namespace {

constexpr char kGone[] = "It has been moved or deleted since.";
constexpr char kOldNameTaken[] = "Another file now has its old name.";
constexpr char kOldNameHeld[] = "Its old name is held by a file that could not be renamed back.";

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
std::vector<std::string> WhyNotThere(const RenameRecord& record, const Identities& files) {
    std::vector<std::string> reasons(record.size());
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (!files[i]) {
            reasons[i] = kGone;
        } else if (!StillTheFile(record[i].file, *files[i])) {
            reasons[i] = MakeError(RenameError::FileReplaced).message();
        }
    }
    return reasons;
}

// Why each linked move cannot run; empty when it can. A move whose old name is taken stays, and so
// does every move waiting, directly or down a chain, for it to leave.
std::vector<std::string> StuckMoves(const std::vector<PlannedMove>& moves,
                                    const std::vector<std::size_t>& taken) {
    std::vector<std::optional<std::size_t>> waiting(moves.size());
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (moves[i].blocker) waiting[*moves[i].blocker] = i;
    }
    std::vector<std::string> stuck(moves.size());
    for (const std::size_t first : taken) {
        stuck[first] = kOldNameTaken;
        for (auto next = waiting[first]; next && stuck[*next].empty(); next = waiting[*next]) {
            stuck[*next] = kOldNameHeld;
        }
    }
    return stuck;
}

// The moves that are not stuck, with their blockers renumbered, and the file of record each is.
struct RunnableMoves {
    std::vector<PlannedMove> moves;
    std::vector<std::size_t> fileOf;
};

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
    for (PlannedMove& move : kept.moves) {
        // A blocker that stays put keeps the target taken: the rename fails and says so.
        if (move.blocker) {
            const std::size_t blocker = renumbered[*move.blocker];
            move.blocker = blocker == kDropped ? std::nullopt : std::optional(blocker);
        }
    }
    return kept;
}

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

}  // namespace

RenameRecord UndoRenames(FileList& files, const RenameRecord& record, Platform& platform,
                         NameCase mode) {
    const ScreenPoint centre = platform.AlertCentre();
    const std::vector<PlannedMove> back = MovesBack(record);
    const MoveSurvey survey = SurveyMoves(back, platform);
    std::vector<std::string> reasons = WhyNotThere(record, survey.sources);
    std::vector<PlannedMove> moves;
    Identities holders;
    std::vector<std::size_t> fileOf;
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (!reasons[i].empty()) continue;
        moves.push_back(back[i]);
        holders.push_back(survey.targets[i]);
        fileOf.push_back(i);
    }
    const std::vector<std::string> stuck = StuckMoves(moves, LinkMoves(moves, holders, mode));
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (!stuck[i].empty()) reasons[fileOf[i]] = stuck[i];
    }
    const RunnableMoves runnable = KeepRunnable(moves, fileOf, stuck);

    // The user may have sorted or removed rows since the batch: entries are found by their path.
    std::unordered_map<std::string, std::size_t> entryAt;
    entryAt.reserve(files.Count());
    for (std::size_t i = 0; i < files.Count(); ++i) entryAt.emplace(files.Location(i), i);
    RenameRecord whereNow = record;
    ExecuteMoves(runnable.moves, platform, mode, [&](std::size_t i, const MoveOutcome& outcome) {
        const PlannedMove& move = runnable.moves[i];
        if (outcome.path != move.from) {
            if (const auto entry = entryAt.find(move.from); entry != entryAt.end()) {
                files.ApplyRename(entry->second, outcome.path);
            }
        }
        if (outcome.error) reasons[runnable.fileOf[i]] = FailureReason(move, outcome);
        whereNow[runnable.fileOf[i]].newPath = outcome.path;
    });
    ShowAlert(UndoReport(record, reasons), centre, platform);
    RenameRecord left;
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (!reasons[i].empty()) left.push_back(whereNow[i]);
    }
    return left;
}

}  // namespace morvane
