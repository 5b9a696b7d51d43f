#include "core/NestedEntries.h"

#include <algorithm>

namespace morvane {

bool MovesEntry(std::string_view fromKey, std::string_view toKey) {
    return fromKey != toKey;
}

NestedEntries::NestedEntries(const BatchFolders& folders,
                             const std::vector<std::optional<FileIdentity>>& files)
    : movedHolders_(folders.SpellingCount(), 0) {
    spellingOf_.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        spellingOf_.push_back(folders.SpellingOfEntry(i));
    const auto onTheWay = folders.FoldersOnTheWay();
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!files[i]) continue;
        const auto found = onTheWay.find(*files[i]);
        if (found == onTheWay.end()) continue;
        const bool holdsItself = std::ranges::binary_search(found->second, spellingOf_[i]);
        holders_.emplace(i, Holder{found->second, holdsItself});
        holderEntries_.push_back(i);
    }
}

bool NestedEntries::SetMoved(std::size_t i, bool moved) {
    const auto holder = holders_.find(i);
    if (holder == holders_.end() || holder->second.moved == moved) return false;
    holder->second.moved = moved;
    for (const std::size_t spelling : holder->second.spellings) {
        if (moved)
            ++movedHolders_[spelling];
        else
            --movedHolders_[spelling];
    }
    return true;
}

bool NestedEntries::InsideMovedEntry(std::size_t i) const {
    const std::size_t spelling = spellingOf_[i];
    std::size_t moved = movedHolders_[spelling];
    // An entry whose own path leads through it, through a link, is not inside itself.
    if (const auto holder = holders_.find(i); moved > 0 && holder != holders_.end() &&
                                              holder->second.moved && holder->second.holdsItself) {
        --moved;
    }
    return moved > 0;
}

}  // namespace morvane
