#pragma once
// A set of renames run as a whole: a move whose target is the source of another waits until that
// one has gone, a ring of moves (a swap) goes through a temporary name, and nothing is ever
// overwritten.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/BatchFolders.h"
#include "core/NameRules.h"
#include "core/Platform.h"

namespace morvane {

// How the name a file steps aside to starts: a dot hides it from a folder's usual listing.
inline constexpr std::string_view kTemporaryPrefix = ".morvane-swap-";

struct PlannedMove {
    std::string from;
    std::string to;
    FileIdentity file;                   // the file at from
    std::optional<std::size_t> blocker;  // the move whose source is to: it goes first
    bool caseOnly = false;               // to names this very file, spelt otherwise
};

using Identities = std::vector<std::optional<FileIdentity>>;

// The files at the moves' sources now, and whether a file is at each target, asked of the
// platform at once.
struct MoveSurvey {
    Identities sources;
    std::vector<bool> targetsHeld;
};

MoveSurvey SurveyMoves(const std::vector<PlannedMove>& moves, Platform& platform);

// The directory entries the moves leave and make, as keys that are equal where the file system
// takes two paths for one entry. All in one buffer, found through tables of their hashes: a batch
// makes two keys per file, and one allocation or hash table node each would cost more than its
// renames do.
class MoveKeys {
public:
    // Move i stays in the folder of entry i of folders.
    MoveKeys(const std::vector<PlannedMove>& moves, const BatchFolders& folders);

    std::string_view From(std::size_t move) const { return Key(2 * move); }
    std::string_view To(std::size_t move) const { return Key(2 * move + 1); }
    // The first move that leaves an entry an earlier move leaves, and the first that makes one an
    // earlier move makes.
    std::optional<std::size_t> FirstRepeatedFrom() const { return repeatedFrom_; }
    std::optional<std::size_t> FirstRepeatedTo() const { return repeatedTo_; }
    // The first move that leaves the entry of this key.
    std::optional<std::size_t> Leaving(std::string_view key) const;

private:
    // Key k: the source of move k / 2 when k is even, its target when odd.
    std::string_view Key(std::size_t k) const;
    // Puts key k in a table of keys, unless an equal key is there; returns whether it did.
    bool Place(std::vector<std::uint64_t>& table, std::size_t k) const;

    std::string bytes_;
    std::vector<std::size_t> ends_;  // of each key in bytes_
    // Each key's index plus one below the upper half of its hash, placed by that hash in a table
    // at most half full; 0 where free.
    std::vector<std::uint64_t> sources_;
    std::optional<std::size_t> repeatedFrom_;
    std::optional<std::size_t> repeatedTo_;
};

// Sets each move's blocker and case-only mark; held[i] tells that a file is at move i's target. The
// sources must exist and be distinct, and so must the targets. Returns the moves whose target is
// held by a file that no move takes away, in order; running those would fail. A target that is
// another name of the moving file itself (a hard link) counts as held.
std::vector<std::size_t> LinkMoves(std::vector<PlannedMove>& moves, const std::vector<bool>& held,
                                   const MoveKeys& keys);

// The first linked move that may step aside to a temporary name (a case-only move, a move of a
// ring) whose temporary path would be longer than the system takes.
std::optional<std::size_t> TemporaryPathTooLong(const std::vector<PlannedMove>& moves);

// Handed on as each move settles: the path is one of the move's own or the temporary name it
// stands under, which live on only while the outcome is handed on.
struct MoveOutcome {
    std::string_view path;  // where the file is now
    std::error_code error;  // why it is not at its target; empty when it is
};

using MoveSettled = std::function<void(std::size_t move, const MoveOutcome& outcome)>;

// What a report says of a move that did not reach its target: why, and where a file left under a
// temporary name now is.
std::string FailureReason(const PlannedMove& move, const MoveOutcome& outcome);

// The order linked moves run in: each chain from its free end, and each ring led by a move that
// steps aside to a temporary name first and takes its own target once the others have moved. A
// case-only move steps aside too.
struct MoveSchedule {
    struct Ring {
        std::size_t begin;  // where in order the move that steps aside stands
        std::size_t end;
    };
    std::vector<std::size_t> order;        // every move once
    std::vector<Ring> rings;               // in order
    std::vector<std::string> temporaries;  // by move: the name it steps aside to, or empty
    std::size_t temporariesNamed = 0;      // numbers given to temporary names so far
};

MoveSchedule ScheduleMoves(const std::vector<PlannedMove>& moves, NameCase mode);

// Runs linked moves as scheduled and reports BatchProgress around them. A move that fails leaves
// its file where it was. A ring that cannot be finished is put back as it was, its files keeping
// their names; a file that went to a temporary name and could reach neither its target nor its
// old name stays there, and its outcome says so. A temporary name found taken is replaced by
// another. Returns false when a stop signal ended the run early: the moves not run are not
// settled, and no file is under a temporary name.
bool RunMoves(const std::vector<PlannedMove>& moves, const MoveSchedule& schedule,
              Platform& platform, NameCase mode, const MoveSettled& settled);

// Schedules the moves and runs them.
bool ExecuteMoves(const std::vector<PlannedMove>& moves, Platform& platform, NameCase mode,
                  const MoveSettled& settled);

}  // namespace morvane
