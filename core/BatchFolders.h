#pragma once
// The folders of a batch as the file system knows them: which folder each spelling of a path
// leads to, and whether names there are told apart by letter case.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/FileList.h"
#include "core/NameRules.h"
#include "core/Platform.h"

namespace morvane {

struct FolderFacts {
    std::string key;  // the same for every spelling of one folder's path
    NameCase names = NameCase::Exact;
};

// Asks the file system about folder. A name listed there, spelt in other letter case, tells
// whether the folder takes one spelling for the other; a name without letters asks the folder
// above with the folder's own name. Folded mode takes every folder for folding.
FolderFacts DescribeFolder(const std::string& folder, std::string_view listedName, NameCase mode);

// Equal for two names of one directory entry: their folder, and the name as that folder compares
// names.
std::string EntryKey(const FolderFacts& folder, std::string_view name);

// The folders of a list of files, each spelling of a folder asked about once.
class BatchFolders {
public:
    BatchFolders(const std::vector<FileEntry>& entries, NameCase mode);

    // The folder of entry i.
    const FolderFacts& FolderOfEntry(std::size_t i) const { return facts_[folderOf_[i]]; }
    // Entries with one spelling of their folder's path share its number, counted from 0.
    std::size_t SpellingOfEntry(std::size_t i) const { return folderOf_[i]; }
    std::size_t SpellingCount() const { return spellings_.size(); }

    // The identities of the folders the spellings lead through, their last folder included, each
    // with the spellings that do, in order. A folder reached through a link is there both as the
    // link and as the folder it leads to.
    std::unordered_map<FileIdentity, std::vector<std::size_t>, FileIdentityHash> FoldersOnTheWay()
        const;

private:
    std::vector<std::size_t> folderOf_;   // each entry's index in spellings_ and facts_
    std::vector<std::string> spellings_;  // of the folders' paths
    std::vector<FolderFacts> facts_;
};

}  // namespace morvane
