#include "core/NestedEntries.h"

#include <algorithm>
#include <string>

namespace morvane {
namespace {

// FUSE may number one folder otherwise under each spelling, so where names fold a listed folder
// is also found by path: the spellings of folders that fold, by each folder their keys lead
// through (an entry key of a folder is where the keys of the folders inside it start).
std::unordered_map<std::string, std::vector<std::size_t>> FoldingSpellingsUnder(
    const BatchFolders& folders) {
    std::unordered_map<std::string, std::vector<std::size_t>> under;
    for (std::size_t s = 0; s < folders.SpellingCount(); ++s) {
        const FolderFacts& folder = folders.FolderOfSpelling(s);
        if (folder.names != NameCase::Folded) continue;
        const std::string_view key = folder.key;
        for (std::size_t end = key.find('/'); end != std::string_view::npos;
             end = key.find('/', end + 1)) {
            under[std::string(key.substr(0, end))].push_back(s);
        }
        under[folder.key].push_back(s);
    }
    return under;
}

}  // namespace

bool MovesEntry(std::string_view from, std::string_view to) {
    return from != to;
}

NestedEntries::NestedEntries(const BatchFolders& folders, const std::vector<FileEntry>& entries,
                             const std::vector<std::optional<FileIdentity>>& files)
    : movedHolders_(folders.SpellingCount(), 0) {
    spellingOf_.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        spellingOf_.push_back(static_cast<std::uint32_t>(folders.SpellingOfEntry(i)));
    const auto onTheWay = folders.FoldersOnTheWay();
    const auto underFoldingPath = FoldingSpellingsUnder(folders);
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::vector<std::size_t> spellings;
        const FolderFacts& folder = folders.FolderOfEntry(i);
        if (folder.names == NameCase::Folded) {
            const auto found = underFoldingPath.find(EntryKey(folder, entries[i].name));
            if (found != underFoldingPath.end()) spellings = found->second;
        }
        if (files[i]) {
            if (const auto found = onTheWay.find(*files[i]); found != onTheWay.end())
                spellings.insert(spellings.end(), found->second.begin(), found->second.end());
        }
        if (spellings.empty()) continue;
        std::ranges::sort(spellings);
        spellings.erase(std::ranges::unique(spellings).begin(), spellings.end());
        const bool holdsItself = std::ranges::binary_search(spellings, spellingOf_[i]);
        holders_.emplace(i, Holder{std::move(spellings), holdsItself});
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
