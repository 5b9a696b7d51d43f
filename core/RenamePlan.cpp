#include "core/RenamePlan.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/RenameError.h"
#include "core/TextRoutines.h"

namespace morvane {
namespace {

constexpr std::string_view kTemporaryPrefix = ".morvane-swap-";
// Temporary names found taken in a row before a move gives up.
constexpr std::size_t kTemporaryAttempts = 100;

// The temporary name numbered number in the folder of from.
std::string TemporaryPath(const std::string& from, std::size_t number) {
    return FolderOf(from) + kPathSeparator + std::string(kTemporaryPrefix) + std::to_string(number);
}

// Which linked moves wait on one another in rings. A target is the source of at most one other
// move, so a walk along the blockers that comes back at all comes back to where it started.
std::vector<bool> MovesOnRings(const std::vector<PlannedMove>& moves) {
    std::vector<bool> walked(moves.size());
    std::vector<bool> onRing(moves.size());
    std::vector<std::size_t> walk;
    for (std::size_t start = 0; start < moves.size(); ++start) {
        walk.clear();
        std::size_t at = start;
        while (!walked[at]) {
            walked[at] = true;
            walk.push_back(at);
            if (!moves[at].blocker) break;
            at = *moves[at].blocker;
        }
        if (!walk.empty() && moves[walk.back()].blocker && at == start) {
            for (const std::size_t i : walk) onRing[i] = true;
        }
    }
    return onRing;
}

// Runs the moves chain by chain. Each move has at most one blocker, so following blockers from
// any move walks a chain to its free end, or into a ring. Every move is walked once.
class MoveRunner {
public:
    MoveRunner(const std::vector<PlannedMove>& moves, Platform& platform, NameCase mode,
               const MoveSettled& settled)
        : moves_(moves),
          platform_(platform),
          mode_(mode),
          settled_(settled),
          state_(moves.size(), State::Waiting),
          positionOnPath_(moves.size(), 0) {}

    void RunAll() {
        platform_.BatchProgress(0, moves_.size());
        for (std::size_t i = 0; i < moves_.size(); ++i) {
            if (state_[i] == State::Waiting) RunFrom(i);
        }
    }

private:
    enum class State : std::uint8_t { Waiting, OnPath, Settled };

    // Walks from start along the blockers, then runs what it walked from the far end back.
    void RunFrom(std::size_t start) {
        path_.clear();
        std::optional<std::size_t> ringStart;
        for (std::size_t at = start;;) {
            state_[at] = State::OnPath;
            positionOnPath_[at] = path_.size();
            path_.push_back(at);
            const std::optional<std::size_t> blocker = moves_[at].blocker;
            if (!blocker || state_[*blocker] == State::Settled) break;
            if (state_[*blocker] == State::OnPath) {
                ringStart = positionOnPath_[*blocker];
                break;
            }
            at = *blocker;
        }
        std::size_t chainEnd = path_.size();
        if (ringStart) {
            RunRing(*ringStart);
            chainEnd = *ringStart;
        }
        for (std::size_t position = chainEnd; position-- > 0;) Run(path_[position]);
    }

    // The moves on the path from position first to its end wait on one another in a ring: the
    // first steps aside to a temporary name, which frees the target of the last, and takes its
    // own target once the others have moved. A ring that cannot be finished is put back as it was.
    void RunRing(std::size_t first) {
        const PlannedMove& head = moves_[path_[first]];
        std::string temporary;
        if (const std::error_code aside = MoveAside(head, temporary)) {
            SettleUnfinishedRing(first, {}, {});
            Settle(path_[first], {head.from, aside});
            return;
        }
        std::vector<std::size_t> moved;  // in the order they ran
        for (std::size_t position = path_.size(); position-- > first + 1;) {
            const PlannedMove& move = moves_[path_[position]];
            if (const std::error_code error = platform_.RenameFile(move.from, move.to, move.file)) {
                SettleUnfinishedRing(first, moved, FailedMove{path_[position], error});
                Settle(path_[first],
                       ReturnFromAside(head, temporary, MakeError(RenameError::SwapUndone)));
                return;
            }
            moved.push_back(path_[position]);
        }
        if (const std::error_code error = platform_.RenameFile(temporary, head.to, head.file)) {
            SettleUnfinishedRing(first, moved, {});
            Settle(path_[first], ReturnFromAside(head, temporary, error));
            return;
        }
        for (const std::size_t i : moved) Settle(i, {moves_[i].to, {}});
        Settle(path_[first], {head.to, {}});
    }

    struct FailedMove {
        std::size_t move;
        std::error_code error;
    };

    // Settles the moves of a ring that could not be finished, but for its head: those moved are
    // renamed back where they can be, and the move that failed keeps its error.
    void SettleUnfinishedRing(std::size_t first, const std::vector<std::size_t>& moved,
                              const std::optional<FailedMove>& failed) {
        const std::size_t stayed = PutBack(moved);
        for (std::size_t k = 0; k < stayed; ++k) Settle(moved[k], {moves_[moved[k]].to, {}});
        if (failed) Settle(failed->move, {moves_[failed->move].from, failed->error});
        for (std::size_t position = first + 1; position < path_.size(); ++position) {
            const std::size_t i = path_[position];
            if (state_[i] == State::OnPath) {
                Settle(i, {moves_[i].from, MakeError(RenameError::SwapUndone)});
            }
        }
    }

    // Renames the moved files of an unfinished ring back, the last moved first, so that each
    // frees the name the one before it had. Returns how many, from the first moved, could not go
    // back and stay at their targets: a file that cannot go back holds the old name of the one
    // moved before it.
    std::size_t PutBack(const std::vector<std::size_t>& moved) {
        for (std::size_t count = moved.size(); count > 0; --count) {
            const PlannedMove& move = moves_[moved[count - 1]];
            if (platform_.RenameFile(move.to, move.from, move.file)) return count;
        }
        return 0;
    }

    void Run(std::size_t i) {
        const PlannedMove& move = moves_[i];
        if (move.from == move.to) {
            Settle(i, {move.from, {}});
        } else if (move.caseOnly) {
            // The file system takes the new spelling for the file itself, so it moves twice.
            std::string temporary;
            const std::error_code aside = MoveAside(move, temporary);
            Settle(i, FinishAside(i, aside, temporary));
        } else {
            const std::error_code error = platform_.RenameFile(move.from, move.to, move.file);
            Settle(i, {error ? move.from : move.to, error});
        }
    }

    // Takes a move that tried to step aside to temporary on to its target. When the target
    // cannot be reached the file goes back under its own name where possible, so that no file is
    // left under a name of ours.
    MoveOutcome FinishAside(std::size_t i, std::error_code aside, const std::string& temporary) {
        const PlannedMove& move = moves_[i];
        if (aside) return {move.from, aside};
        const std::error_code error = platform_.RenameFile(temporary, move.to, move.file);
        if (!error) return {move.to, {}};
        return ReturnFromAside(move, temporary, error);
    }

    // Renames the file of move back from temporary to its own name; where that fails too, the
    // file stays at temporary and the outcome says why.
    MoveOutcome ReturnFromAside(const PlannedMove& move, const std::string& temporary,
                                std::error_code why) {
        const std::error_code back = platform_.RenameFile(temporary, move.from, move.file);
        if (!back) return {move.from, why};
        return {temporary, back};
    }

    // Renames the file of move to a free name in its own folder that no move of the plan targets.
    std::error_code MoveAside(const PlannedMove& move, std::string& temporary) {
        std::error_code error = std::make_error_code(std::errc::file_exists);
        for (std::size_t attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
            temporary = TemporaryPath(move.from, nextTemporary_++);
            if (TargetKeys().contains(PathKey(temporary, mode_))) continue;
            error = platform_.RenameFile(move.from, temporary, move.file);
            if (error != std::errc::file_exists) return error;
        }
        return error;
    }

    // Made on the first temporary name: a batch without rings or case-only moves never needs it.
    const std::unordered_set<std::string>& TargetKeys() {
        if (targetKeys_.empty()) {
            targetKeys_.reserve(moves_.size());
            for (const PlannedMove& move : moves_) targetKeys_.insert(PathKey(move.to, mode_));
        }
        return targetKeys_;
    }

    void Settle(std::size_t i, const MoveOutcome& outcome) {
        state_[i] = State::Settled;
        settled_(i, outcome);
        platform_.BatchProgress(++done_, moves_.size());
    }

    const std::vector<PlannedMove>& moves_;
    Platform& platform_;
    const NameCase mode_;
    const MoveSettled& settled_;
    std::vector<State> state_;
    std::vector<std::size_t> path_;            // the moves of the current walk, in walking order
    std::vector<std::size_t> positionOnPath_;  // where each move stands on path_
    std::unordered_set<std::string> targetKeys_;
    std::size_t done_ = 0;
    std::size_t nextTemporary_ = 0;
};

}  // namespace

MoveSurvey SurveyMoves(const std::vector<PlannedMove>& moves, Platform& platform) {
    std::vector<std::string> paths;
    paths.reserve(2 * moves.size());
    for (const PlannedMove& move : moves) paths.push_back(move.from);
    for (const PlannedMove& move : moves) paths.push_back(move.to);
    Identities sources = platform.IdentifyFiles(paths);
    Identities targets(sources.begin() + static_cast<std::ptrdiff_t>(moves.size()), sources.end());
    sources.resize(moves.size());
    return {std::move(sources), std::move(targets)};
}

std::vector<std::size_t> LinkMoves(std::vector<PlannedMove>& moves, const Identities& holders,
                                   const MoveKeys& keys) {
    std::unordered_map<std::string_view, std::size_t> moveLeaving;
    moveLeaving.reserve(moves.size());
    for (std::size_t i = 0; i < moves.size(); ++i) moveLeaving.emplace(keys.from[i], i);
    std::vector<std::size_t> taken;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        PlannedMove& move = moves[i];
        move.blocker.reset();
        move.caseOnly = false;
        if (move.from == move.to) continue;
        if (keys.to[i] == keys.from[i]) {
            move.caseOnly = true;
        } else if (const auto leaving = moveLeaving.find(keys.to[i]);
                   leaving != moveLeaving.end()) {
            move.blocker = leaving->second;
        } else if (holders[i]) {
            // Held by a file no move takes away, perhaps another name of this very file.
            taken.push_back(i);
        }
    }
    return taken;
}

MoveKeys EntryKeys(const std::vector<PlannedMove>& moves, const BatchFolders& folders) {
    MoveKeys keys;
    keys.from.reserve(moves.size());
    keys.to.reserve(moves.size());
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const FolderFacts& folder = folders.FolderOfEntry(i);
        keys.from.push_back(EntryKey(folder, FileNamePart(moves[i].from)));
        keys.to.push_back(EntryKey(folder, FileNamePart(moves[i].to)));
    }
    return keys;
}

std::vector<std::size_t> LinkMoves(std::vector<PlannedMove>& moves, const Identities& holders,
                                   NameCase mode) {
    std::vector<FileEntry> sources;
    sources.reserve(moves.size());
    for (const PlannedMove& move : moves) {
        sources.push_back({ExtractFileName(move.from), move.from});
    }
    return LinkMoves(moves, holders, EntryKeys(moves, BatchFolders(sources, mode)));
}

std::optional<std::size_t> TemporaryPathTooLong(const std::vector<PlannedMove>& moves) {
    // Each move steps aside at most once, trying at most kTemporaryAttempts numbers.
    const std::size_t largestNumber = moves.size() * kTemporaryAttempts;
    const std::vector<bool> onRing = MovesOnRings(moves);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if ((moves[i].caseOnly || onRing[i]) &&
            PathTooLong(TemporaryPath(moves[i].from, largestNumber))) {
            return i;
        }
    }
    return std::nullopt;
}

std::string FailureReason(const PlannedMove& move, const MoveOutcome& outcome) {
    if (outcome.path == move.from) return outcome.error.message();
    return "It could not be given its name back and is now named \"" +
           ExtractFileName(outcome.path) + "\" in the same folder (" + outcome.error.message() +
           ").";
}

void ExecuteMoves(const std::vector<PlannedMove>& moves, Platform& platform, NameCase mode,
                  const MoveSettled& settled) {
    if (moves.empty()) return;
    MoveRunner(moves, platform, mode, settled).RunAll();
}

}  // namespace morvane
