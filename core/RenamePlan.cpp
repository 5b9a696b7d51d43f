#include "core/RenamePlan.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_set>

#include "core/RenameError.h"
#include "core/StopSignals.h"
#include "core/TextRoutines.h"

namespace morvane {
namespace {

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

// Names of the files that step aside: each in its own folder, free of every target of the plan.
class TemporaryNames {
public:
    TemporaryNames(const std::vector<PlannedMove>& moves, NameCase mode, std::size_t firstNumber)
        : moves_(moves), mode_(mode), next_(firstNumber) {}

    std::string Next(const PlannedMove& move) {
        for (;;) {
            std::string name = TemporaryPath(move.from, next_++);
            if (!TargetKeys().contains(PathKey(name, mode_))) return name;
        }
    }
    std::size_t Used() const { return next_; }

private:
    // Made on the first temporary name: a batch without rings or case-only moves never needs it.
    const std::unordered_set<std::string>& TargetKeys() {
        if (targetKeys_.empty()) {
            targetKeys_.reserve(moves_.size());
            for (const PlannedMove& move : moves_) targetKeys_.insert(PathKey(move.to, mode_));
        }
        return targetKeys_;
    }

    const std::vector<PlannedMove>& moves_;
    const NameCase mode_;
    std::unordered_set<std::string> targetKeys_;
    std::size_t next_;
};

// Orders the moves chain by chain. Each move has at most one blocker, so following blockers from
// any move walks a chain to its free end, or into a ring. Every move is walked once.
class MoveScheduler {
public:
    MoveScheduler(const std::vector<PlannedMove>& moves, NameCase mode)
        : moves_(moves),
          names_(moves, mode, 0),
          state_(moves.size(), State::Waiting),
          positionOnPath_(moves.size(), 0) {}

    MoveSchedule Schedule() {
        schedule_.order.reserve(moves_.size());
        schedule_.temporaries.resize(moves_.size());
        for (std::size_t i = 0; i < moves_.size(); ++i) {
            if (state_[i] == State::Waiting) WalkFrom(i);
        }
        schedule_.temporariesNamed = names_.Used();
        return std::move(schedule_);
    }

private:
    enum class State : std::uint8_t { Waiting, OnPath, Scheduled };

    // Walks from start along the blockers, then schedules what it walked from the far end back.
    void WalkFrom(std::size_t start) {
        path_.clear();
        std::optional<std::size_t> ringStart;
        for (std::size_t at = start;;) {
            state_[at] = State::OnPath;
            positionOnPath_[at] = path_.size();
            path_.push_back(at);
            const std::optional<std::size_t> blocker = moves_[at].blocker;
            if (!blocker || state_[*blocker] == State::Scheduled) break;
            if (state_[*blocker] == State::OnPath) {
                ringStart = positionOnPath_[*blocker];
                break;
            }
            at = *blocker;
        }
        std::size_t chainEnd = path_.size();
        if (ringStart) {
            AddRing(*ringStart);
            chainEnd = *ringStart;
        }
        for (std::size_t position = chainEnd; position-- > 0;) Add(path_[position]);
        for (const std::size_t i : path_) state_[i] = State::Scheduled;
    }

    // The moves on the path from position first to its end wait on one another in a ring: the
    // first steps aside, which frees the target of the last, and the others follow from there.
    void AddRing(std::size_t first) {
        const std::size_t begin = schedule_.order.size();
        const std::size_t head = path_[first];
        schedule_.order.push_back(head);
        schedule_.temporaries[head] = names_.Next(moves_[head]);
        for (std::size_t position = path_.size(); position-- > first + 1;) {
            schedule_.order.push_back(path_[position]);
        }
        schedule_.rings.push_back({begin, schedule_.order.size()});
    }

    void Add(std::size_t i) {
        schedule_.order.push_back(i);
        // The file system takes the new spelling for the file itself, so it moves twice.
        if (moves_[i].caseOnly) schedule_.temporaries[i] = names_.Next(moves_[i]);
    }

    const std::vector<PlannedMove>& moves_;
    TemporaryNames names_;
    MoveSchedule schedule_;
    std::vector<State> state_;
    std::vector<std::size_t> path_;            // the moves of the current walk, in walking order
    std::vector<std::size_t> positionOnPath_;  // where each move stands on path_
};

// Runs scheduled moves, ring by ring and move by move, and stops between them when asked.
class MoveRunner {
public:
    MoveRunner(const std::vector<PlannedMove>& moves, const MoveSchedule& schedule,
               Platform& platform, NameCase mode, const MoveSettled& settled)
        : moves_(moves),
          schedule_(schedule),
          platform_(platform),
          names_(moves, mode, schedule.temporariesNamed),
          settled_(settled),
          isSettled_(moves.size(), false) {}

    bool RunAll() {
        platform_.BatchProgress(0, moves_.size());
        auto ring = schedule_.rings.begin();
        for (std::size_t position = 0; position < schedule_.order.size();) {
            // Between two steps no file of the plan is under a temporary name.
            if (StopSignal() != 0) return false;
            if (ring != schedule_.rings.end() && ring->begin == position) {
                RunRing(*ring);
                position = ring->end;
                ++ring;
            } else {
                Run(schedule_.order[position++]);
            }
        }
        return true;
    }

private:
    // The first move of the ring steps aside to a temporary name, which frees the target of the
    // one after it; each takes its target in turn, and the first takes its own once the others
    // have moved. A ring that cannot be finished is put back as it was.
    void RunRing(const MoveSchedule::Ring& ring) {
        const std::size_t headMove = schedule_.order[ring.begin];
        const PlannedMove& head = moves_[headMove];
        std::string temporary;
        if (const std::error_code aside = MoveAside(headMove, temporary)) {
            SettleUnfinishedRing(ring, {}, {});
            Settle(headMove, {head.from, aside});
            return;
        }
        std::vector<std::size_t> moved;  // in the order they ran
        for (std::size_t position = ring.begin + 1; position < ring.end; ++position) {
            const std::size_t i = schedule_.order[position];
            const PlannedMove& move = moves_[i];
            if (const std::error_code error = platform_.RenameFile(move.from, move.to, move.file)) {
                SettleUnfinishedRing(ring, moved, FailedMove{i, error});
                Settle(headMove,
                       ReturnFromAside(head, temporary, MakeError(RenameError::SwapUndone)));
                return;
            }
            moved.push_back(i);
        }
        if (const std::error_code error = platform_.RenameFile(temporary, head.to, head.file)) {
            SettleUnfinishedRing(ring, moved, {});
            Settle(headMove, ReturnFromAside(head, temporary, error));
            return;
        }
        for (const std::size_t i : moved) Settle(i, {moves_[i].to, {}});
        Settle(headMove, {head.to, {}});
    }

    struct FailedMove {
        std::size_t move;
        std::error_code error;
    };

    // Settles the moves of a ring that could not be finished, but for its head: those moved are
    // renamed back where they can be, and the move that failed keeps its error.
    void SettleUnfinishedRing(const MoveSchedule::Ring& ring, const std::vector<std::size_t>& moved,
                              const std::optional<FailedMove>& failed) {
        const std::size_t stayed = PutBack(moved);
        for (std::size_t k = 0; k < stayed; ++k) Settle(moved[k], {moves_[moved[k]].to, {}});
        if (failed) Settle(failed->move, {moves_[failed->move].from, failed->error});
        for (std::size_t position = ring.begin + 1; position < ring.end; ++position) {
            const std::size_t i = schedule_.order[position];
            if (!isSettled_[i]) Settle(i, {moves_[i].from, MakeError(RenameError::SwapUndone)});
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
            std::string temporary;
            const std::error_code aside = MoveAside(i, temporary);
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

    // Renames the file of move i to its scheduled temporary name, or to another free one when
    // that is taken.
    std::error_code MoveAside(std::size_t i, std::string& temporary) {
        const PlannedMove& move = moves_[i];
        temporary = schedule_.temporaries[i];
        std::error_code error = platform_.RenameFile(move.from, temporary, move.file);
        for (std::size_t attempt = 1;
             attempt < kTemporaryAttempts && error == std::errc::file_exists; ++attempt) {
            temporary = names_.Next(move);
            error = platform_.RenameFile(move.from, temporary, move.file);
        }
        return error;
    }

    void Settle(std::size_t i, const MoveOutcome& outcome) {
        isSettled_[i] = true;
        settled_(i, outcome);
        platform_.BatchProgress(++done_, moves_.size());
    }

    const std::vector<PlannedMove>& moves_;
    const MoveSchedule& schedule_;
    Platform& platform_;
    TemporaryNames names_;
    const MoveSettled& settled_;
    std::vector<bool> isSettled_;
    std::size_t done_ = 0;
};

}  // namespace

MoveSurvey SurveyMoves(const std::vector<PlannedMove>& moves, Platform& platform) {
    std::vector<std::string_view> paths;
    paths.reserve(2 * moves.size());
    for (const PlannedMove& move : moves) paths.push_back(move.from);
    for (const PlannedMove& move : moves) paths.push_back(move.to);
    Identities sources = platform.IdentifyFiles(paths);
    // Only whether a target is held counts: the files there are not copied.
    std::vector<bool> held(moves.size());
    for (std::size_t i = 0; i < moves.size(); ++i) held[i] = sources[moves.size() + i].has_value();
    sources.resize(moves.size());
    return {std::move(sources), std::move(held)};
}

std::vector<std::size_t> LinkMoves(std::vector<PlannedMove>& moves, const std::vector<bool>& held,
                                   const MoveKeys& keys) {
    std::vector<std::size_t> taken;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        PlannedMove& move = moves[i];
        move.blocker.reset();
        move.caseOnly = false;
        if (move.from == move.to) continue;
        if (keys.To(i) == keys.From(i)) {
            move.caseOnly = true;
        } else if (const std::optional<std::size_t> leaving = keys.Leaving(keys.To(i))) {
            move.blocker = leaving;
        } else if (held[i]) {
            // Held by a file no move takes away, perhaps another name of this very file.
            taken.push_back(i);
        }
    }
    return taken;
}

namespace {

constexpr std::uint64_t kKeyBits = 0xFFFF'FFFF;

std::uint64_t KeyHash(std::string_view key) {
    return std::hash<std::string_view>()(key);
}

}  // namespace

MoveKeys::MoveKeys(const std::vector<PlannedMove>& moves, const BatchFolders& folders) {
    // Folded names are seldom longer than their spelling: the keys are written without regrowing.
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        bytes += 2 * (folders.FolderOfEntry(i).key.size() + 1) +
                 FileNamePart(moves[i].from).size() + FileNamePart(moves[i].to).size();
    }
    bytes_.reserve(bytes);
    ends_.reserve(2 * moves.size());
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const FolderFacts& folder = folders.FolderOfEntry(i);
        for (const std::string* path : {&moves[i].from, &moves[i].to}) {
            AppendEntryKey(folder, FileNamePart(*path), bytes_);
            ends_.push_back(bytes_.size());
        }
    }
    const std::size_t tableSize = std::bit_ceil(std::max<std::size_t>(2 * moves.size(), 16));
    sources_.assign(tableSize, 0);
    std::vector<std::uint64_t> targets(tableSize, 0);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (!Place(sources_, 2 * i) && !repeatedFrom_) repeatedFrom_ = i;
        if (!Place(targets, 2 * i + 1) && !repeatedTo_) repeatedTo_ = i;
    }
}

std::string_view MoveKeys::Key(std::size_t k) const {
    const std::size_t begin = k == 0 ? 0 : ends_[k - 1];
    return std::string_view(bytes_).substr(begin, ends_[k] - begin);
}

bool MoveKeys::Place(std::vector<std::uint64_t>& table, std::size_t k) const {
    const std::string_view key = Key(k);
    const std::uint64_t hash = KeyHash(key);
    const std::size_t mask = table.size() - 1;
    std::size_t at = hash & mask;
    for (; table[at] != 0; at = (at + 1) & mask) {
        if ((table[at] & ~kKeyBits) == (hash & ~kKeyBits) && Key((table[at] & kKeyBits) - 1) == key)
            return false;
    }
    table[at] = (hash & ~kKeyBits) | (k + 1);
    return true;
}

std::optional<std::size_t> MoveKeys::Leaving(std::string_view key) const {
    const std::uint64_t hash = KeyHash(key);
    const std::size_t mask = sources_.size() - 1;
    for (std::size_t at = hash & mask; sources_[at] != 0; at = (at + 1) & mask) {
        const std::size_t k = (sources_[at] & kKeyBits) - 1;
        if ((sources_[at] & ~kKeyBits) == (hash & ~kKeyBits) && Key(k) == key) return k / 2;
    }
    return std::nullopt;
}

std::optional<std::size_t> TemporaryPathTooLong(const std::vector<PlannedMove>& moves) {
    // Each move steps aside at most once, trying at most kTemporaryAttempts numbers; numbers
    // that name a target are passed over, one per move at most.
    const std::size_t largestNumber = moves.size() * (kTemporaryAttempts + 2);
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

MoveSchedule ScheduleMoves(const std::vector<PlannedMove>& moves, NameCase mode) {
    return MoveScheduler(moves, mode).Schedule();
}

bool RunMoves(const std::vector<PlannedMove>& moves, const MoveSchedule& schedule,
              Platform& platform, NameCase mode, const MoveSettled& settled) {
    if (moves.empty()) return true;
    // However the run ends, a crash thrown through it included.
    struct RunEnd {
        Platform& platform;
        ~RunEnd() { platform.EndRenames(); }
    } end{platform};
    return MoveRunner(moves, schedule, platform, mode, settled).RunAll();
}

bool ExecuteMoves(const std::vector<PlannedMove>& moves, Platform& platform, NameCase mode,
                  const MoveSettled& settled) {
    return RunMoves(moves, ScheduleMoves(moves, mode), platform, mode, settled);
}

}  // namespace morvane
