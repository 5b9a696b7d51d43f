#pragma once
// Listed entries that lie inside other listed entries: a folder listed together with files in it.
// Once a batch has renamed the folder, the paths of the files inside name another file or none,
// so the batch refuses them, and the window marks them, with this one reckoning.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/BatchFolders.h"
#include "core/Platform.h"

namespace morvane {

// Whether a rename from path from to path to moves its file, and with it the paths through it. A
// rename that changes only letter case goes through a temporary name, so it moves the file too.
bool MovesEntry(std::string_view from, std::string_view to);

class NestedEntries {
public:
    // files[i]: the file entries[i] names (a link itself, not followed), where there is one. No
    // entry is renamed at first.
    NestedEntries(const BatchFolders& folders, const std::vector<FileEntry>& entries,
                  const std::vector<std::optional<FileIdentity>>& files);

    // Whether entry i's rename moves it (MovesEntry). Returns whether that may change whether
    // other entries lie inside a moved one.
    bool SetMoved(std::size_t i, bool moved);
    // Whether entry i lies inside another entry that is moved.
    bool InsideMovedEntry(std::size_t i) const;
    // The entries that other entries lie inside, ascending.
    const std::vector<std::size_t>& Holders() const { return holderEntries_; }

private:
    struct Holder {
        std::vector<std::size_t> spellings;  // of the folders whose paths lead through it
        bool holdsItself = false;            // its own path leads through it, through a link
        bool moved = false;
    };

    std::vector<std::uint32_t> spellingOf_;  // each entry's spelling of its folder
    std::unordered_map<std::size_t, Holder> holders_;
    std::vector<std::size_t> holderEntries_;
    std::vector<std::size_t> movedHolders_;  // per spelling: the moved entries it leads through
};

}  // namespace morvane
