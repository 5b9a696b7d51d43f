#include "core/BatchFolders.h"

#include <optional>

#include "core/NativeRename.h"
#include "core/TextRoutines.h"

#ifndef _WIN32
#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#endif

namespace morvane {
namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool HasAsciiLetter(std::string_view name) {
    for (const char c : name) {
        if (IsAsciiLetter(c)) return true;
    }
    return false;
}

#ifndef _WIN32

std::string IdentityKey(const struct stat& status) {
    const FileIdentity identity = IdentityOf(status);
    std::string key = "i";
    key.append(reinterpret_cast<const char*>(&identity.device), sizeof identity.device);
    key.append(reinterpret_cast<const char*>(&identity.inode), sizeof identity.inode);
    return key;
}

// name with the case of each ASCII letter turned over.
std::string OtherCase(std::string_view name) {
    std::string other(name);
    for (char& c : other) {
        if (IsAsciiLetter(c)) c = static_cast<char>(c ^ 0x20);
    }
    return other;
}

// Whether folder holds an entry spelt exactly name. A folder that cannot be read is taken to
// hold it: names are then compared as bytes, which never takes two files for one.
bool Lists(const std::string& folder, const std::string& name) {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.empty() ? "/" : folder.c_str()),
                                                  &closedir);
    if (!dir) return true;
    while (const dirent* entry = readdir(dir.get())) {
        if (name == entry->d_name) return true;
    }
    return false;
}

// Whether folder takes name spelt in other letter case for name itself: it answers to the other
// spelling without holding it. One file under both spellings that has no other name settles it
// without reading the folder; through FUSE the two spellings may show different numbers.
bool FoldsName(const std::string& folder, std::string_view name) {
    const std::string other = OtherCase(name);
    struct stat asListed {};
    struct stat asOther {};
    if (lstat((folder + "/" + std::string(name)).c_str(), &asListed) != 0 ||
        lstat((folder + "/" + other).c_str(), &asOther) != 0) {
        return false;
    }
    if (IdentityOf(asListed) == IdentityOf(asOther) && asListed.st_nlink == 1) return true;
    return !Lists(folder, other);
}

bool Folds(const std::string& folder, std::string_view listedName) {
    if (HasAsciiLetter(listedName)) return FoldsName(folder, listedName);
    // Folding is a property of the whole file system, or inherited from the folder above.
    const std::string own = ExtractFileName(folder);
    return !folder.empty() && HasAsciiLetter(own) && FoldsName(FolderOf(folder), own);
}

// A folding folder's real path compared without case, as the file system compares it; its
// number cannot be trusted there, since FUSE may give each spelling its own.
std::optional<std::string> RealPathKey(const std::string& folder) {
    const std::unique_ptr<char, void (*)(void*)> real(realpath(folder.c_str(), nullptr),
                                                      &std::free);
    if (!real) return std::nullopt;
    return "r" + PathKey(real.get(), NameCase::Folded);
}

// The folder path leads to and, when path ends in a link, the link itself.
std::vector<FileIdentity> IdentitiesOnTheWay(const std::string& path) {
    std::vector<FileIdentity> identities;
    struct stat status {};
    if (lstat(path.c_str(), &status) == 0) identities.push_back(IdentityOf(status));
    if (S_ISLNK(status.st_mode) && stat(path.c_str(), &status) == 0) {
        identities.push_back(IdentityOf(status));
    }
    return identities;
}

#endif

}  // namespace

#ifdef _WIN32

FolderFacts DescribeFolder(const std::string& folder, std::string_view, NameCase) {
    // Windows folds every name; a folder is known by its path as spelt.
    return {"p" + PathKey(folder, NameCase::Folded), NameCase::Folded};
}

namespace {

std::vector<FileIdentity> IdentitiesOnTheWay(const std::string& path) {
    const std::optional<FileIdentity> identity = IdentifyFile(path);
    return identity ? std::vector{*identity} : std::vector<FileIdentity>{};
}

}  // namespace

#else

FolderFacts DescribeFolder(const std::string& folder, std::string_view listedName, NameCase mode) {
    const std::string at = folder.empty() ? "/" : folder;
    struct stat status {};
    // Its files will be found missing.
    if (stat(at.c_str(), &status) != 0) return {"?" + folder, mode};
    const NameCase names =
        mode == NameCase::Folded || Folds(folder, listedName) ? NameCase::Folded : NameCase::Exact;
    if (names == NameCase::Folded) {
        if (std::optional<std::string> key = RealPathKey(at)) return {std::move(*key), names};
    }
    return {IdentityKey(status), names};
}

#endif

std::string EntryKey(const FolderFacts& folder, std::string_view name) {
    // One allocation per key where names are compared as bytes: a batch makes two per file.
    std::string key;
    key.reserve(folder.key.size() + 1 + name.size());
    key.append(folder.key).append(1, '/');
    if (folder.names == NameCase::Exact) return key.append(name);
    return key.append(PathKey(name, folder.names));
}

BatchFolders::BatchFolders(const std::vector<FileEntry>& entries, NameCase mode) {
    std::unordered_map<std::string, std::size_t> spellingOf;
    std::vector<std::size_t> probes;  // per spelling, the entry whose name asks about folding
    folderOf_.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto [found, added] =
            spellingOf.try_emplace(FolderOf(entries[i].path), probes.size());
        if (added) {
            spellings_.push_back(found->first);
            probes.push_back(i);
        }
        std::size_t& probe = probes[found->second];
        if (!HasAsciiLetter(entries[probe].name) && HasAsciiLetter(entries[i].name)) probe = i;
        folderOf_.push_back(found->second);
    }
    facts_.reserve(spellings_.size());
    for (std::size_t s = 0; s < spellings_.size(); ++s) {
        facts_.push_back(DescribeFolder(spellings_[s], entries[probes[s]].name, mode));
    }
}

std::unordered_map<FileIdentity, std::vector<std::size_t>, FileIdentityHash>
BatchFolders::FoldersOnTheWay() const {
    // Each prefix is asked about once, however many spellings share it.
    std::unordered_map<std::string, std::vector<FileIdentity>> prefixes;
    std::unordered_map<FileIdentity, std::vector<std::size_t>, FileIdentityHash> folders;
    for (std::size_t s = 0; s < spellings_.size(); ++s) {
        const std::string& path = spellings_[s];
        for (std::size_t end = path.find(kPathSeparator, 1);;
             end = path.find(kPathSeparator, end + 1)) {
            const auto [prefix, added] = prefixes.try_emplace(path.substr(0, end));
            if (added) prefix->second = IdentitiesOnTheWay(prefix->first);
            for (const FileIdentity& identity : prefix->second) {
                std::vector<std::size_t>& through = folders[identity];
                // Two prefixes of one path may lead through one folder: a link back up.
                if (through.empty() || through.back() != s) through.push_back(s);
            }
            if (end == std::string::npos) break;
        }
    }
    return folders;
}

}  // namespace morvane
