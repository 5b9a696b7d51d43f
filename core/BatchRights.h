#pragma once
// The rights a rename needs, asked of the file system for a whole batch before its first rename:
// a batch that cannot run whole is refused instead of stopping half way. Folders are asked once
// each; a file only where something of its own decides (its folder's sticky bit, immutable and
// append-only marks, a program holding it open on Windows).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/BatchFolders.h"
#include "core/RenamePlan.h"

namespace morvane {

// Why a file cannot be renamed where it is, in the order they are asked.
enum class RightFault : std::uint8_t {
    None,
    ReadOnlyDrive,   // the drive is mounted (or locked) for reading only
    FolderClosed,    // no right to write or search in the folder
    FolderLocked,    // the folder is marked immutable or append-only
    OwnedByAnother,  // a sticky folder lets only a file's owner rename it
    FileImmutable,
    FileAppendOnly,
    OpenElsewhere,  // Windows: another program holds the file open and shares no delete
    NoRight,        // Windows: the system denies the rename for the file
};

// What is asked: everything a rename needs, or only what each folder decides for all its files,
// which costs nothing per file.
enum class RightsAsked { Everything, FoldersAlone };

// The fault of each path, asked of the file system now; path i lies in the folder of entry i of
// folders. An empty path is not asked about.
std::vector<RightFault> RightFaults(const std::vector<std::string_view>& paths,
                                    const BatchFolders& folders,
                                    RightsAsked asked = RightsAsked::Everything);

struct MissingRight {
    std::size_t move;
    RightFault fault;
};

// The first move that cannot run for want of a right; moves to their own name touch nothing.
std::optional<MissingRight> FirstMissingRight(const std::vector<PlannedMove>& moves,
                                              const BatchFolders& folders);
// The same, of the files at paths (RightFaults); an empty path is not asked about.
std::optional<MissingRight> FirstMissingRight(const std::vector<std::string_view>& paths,
                                              const BatchFolders& folders);

}  // namespace morvane
