#pragma once
// The folders of a batch as the file system knows them: which folder each spelling of a path
// leads to, and whether names there are told apart by letter case.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/FileList.h"
#include "core/NameRules.h"
#include "core/Platform.h"

namespace morvane {

struct FolderFacts {
    // The same for every spelling of one folder's path. Where names fold it is the folder's real
    // path as it folds, so the entry key of a folder starts the keys of the folders inside it.
    std::string key;
    NameCase names = NameCase::Exact;
};

// Asks the file system about folder, whatever names it holds: the file system's own word where it
// gives one (a casefold attribute, a card's file system), else a name of ours created there for a
// moment. Folded mode takes every folder for folding.
FolderFacts DescribeFolder(const std::string& folder, NameCase mode);

// Equal for two names of one directory entry: their folder, and the name as that folder compares
// names.
std::string EntryKey(const FolderFacts& folder, std::string_view name);
// The same key, appended to keys.
void AppendEntryKey(const FolderFacts& folder, std::string_view name, std::string& keys);

// The folders of a list of files, each spelling of a folder asked about once.
class BatchFolders {
public:
    BatchFolders(const std::vector<FileEntry>& entries, NameCase mode);

    // The folder of entry i.
    const FolderFacts& FolderOfEntry(std::size_t i) const { return facts_[folderOf_[i]]; }
    // Entries with one spelling of their folder's path share its number, counted from 0.
    std::size_t SpellingOfEntry(std::size_t i) const { return folderOf_[i]; }
    std::size_t SpellingCount() const { return spellings_.size(); }
    const FolderFacts& FolderOfSpelling(std::size_t spelling) const { return facts_[spelling]; }
    // The folder's path as the entries spell it; "" for the root.
    const std::string& Spelling(std::size_t spelling) const { return spellings_[spelling]; }

    // The identities of the folders the spellings lead through, their last folder included, each
    // with the spellings that do, in order. A folder reached through a link is there both as the
    // link and as the folder it leads to.
    std::unordered_map<FileIdentity, std::vector<std::size_t>, FileIdentityHash> FoldersOnTheWay()
        const;

private:
    std::vector<std::uint32_t> folderOf_;  // each entry's index in spellings_ and facts_
    std::vector<std::string> spellings_;   // of the folders' paths
    std::vector<FolderFacts> facts_;
};

}  // namespace morvane
