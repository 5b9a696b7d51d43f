#include "core/BatchFolders.h"

#include <optional>

#include "core/NativeRename.h"
#include "core/TextRoutines.h"

#ifndef _WIN32
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#endif

namespace morvane {
namespace {

#ifndef _WIN32

std::string IdentityKey(const struct stat& status) {
    const FileIdentity identity = IdentityOf(status);
    std::string key = "i";
    key.append(reinterpret_cast<const char*>(&identity.device), sizeof identity.device);
    key.append(reinterpret_cast<const char*>(&identity.inode), sizeof identity.inode);
    return key;
}

// How folder compares names where its file system says so itself, or nothing where only asking
// the folder tells.
std::optional<NameCase> FileSystemsWord(int folder) {
    struct statfs system {};
    if (fstatfs(folder, &system) != 0) return std::nullopt;
    switch (static_cast<unsigned long>(system.f_type)) {
        case EXT4_SUPER_MAGIC:  // also ext2 and ext3
        case F2FS_SUPER_MAGIC:
        case TMPFS_MAGIC:
        case BTRFS_SUPER_MAGIC: {
            // These fold the names of a folder only when its casefold attribute is set.
            int flags = 0;
            const bool folds = ioctl(folder, FS_IOC_GETFLAGS, &flags) == 0 &&
                               (static_cast<unsigned>(flags) & FS_CASEFOLD_FL) != 0;
            return folds ? NameCase::Folded : NameCase::Exact;
        }
        case MSDOS_SUPER_MAGIC:  // also vfat
        case EXFAT_SUPER_MAGIC:
            return NameCase::Folded;
        default:
            return std::nullopt;
    }
}

// A name no folder holds, with letters in both cases.
std::string ProbeName() {
    std::random_device random;
    char digits[17];
    std::snprintf(digits, sizeof digits, "%08x%08x", random(), random());
    return ".Morvane-Probe-" + std::string(digits);
}

// name with the case of each ASCII letter turned over.
std::string OtherCase(std::string name) {
    for (char& c : name) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) c = static_cast<char>(c ^ 0x20);
    }
    return name;
}

// Asks folder with a name it holds, looked up in other letter case: nothing is created, so nothing
// is left behind however the program ends. Nothing where it holds no name with a letter.
std::optional<NameCase> AskedOfANameThere(int folder) {
    const int listing = dup(folder);
    DIR* dir = listing < 0 ? nullptr : fdopendir(listing);
    if (!dir) {
        if (listing >= 0) close(listing);
        return std::nullopt;
    }
    std::optional<NameCase> names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        const std::string other = OtherCase(name);
        struct stat status {};
        if (other == name || fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        struct stat otherStatus {};
        if (fstatat(folder, other.c_str(), &otherStatus, AT_SYMLINK_NOFOLLOW) != 0) {
            names = NameCase::Exact;
            break;
        }
        // The file itself under the other spelling: its number, or on FUSE, which numbers each
        // spelling apart, its looks. Taking another file alike for it only folds too much.
        const bool same = IdentityOf(status) == IdentityOf(otherStatus) ||
                          StillTheFile(IdentityOf(status, false), IdentityOf(otherStatus, false));
        names = same ? NameCase::Folded : NameCase::Exact;
        break;
    }
    closedir(dir);
    return names;
}

// Asks folder itself: with a name it holds where it can, else with a name of our own created there,
// looked up in other letter case and removed again. Where no name can be created the folder is
// taken to fold, since folding too much only refuses a batch; nothing can be renamed there anyway.
NameCase ProbedNameCase(int folder) {
    if (const std::optional<NameCase> asked = AskedOfANameThere(folder)) return *asked;
    const std::string probe = ProbeName();
    const int file = openat(folder, probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file < 0) return NameCase::Folded;
    close(file);
    struct stat status {};
    const bool folds = fstatat(folder, OtherCase(probe).c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
    unlinkat(folder, probe.c_str(), 0);
    return folds ? NameCase::Folded : NameCase::Exact;
}

// How the folder at path compares names. One that cannot be opened is taken to fold.
NameCase FolderNameCase(const std::string& path) {
    const int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return NameCase::Folded;
    const std::optional<NameCase> word = FileSystemsWord(folder);
    const NameCase names = word ? *word : ProbedNameCase(folder);
    close(folder);
    return names;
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

FolderFacts DescribeFolder(const std::string& folder, NameCase) {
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

FolderFacts DescribeFolder(const std::string& folder, NameCase mode) {
    const std::string at = folder.empty() ? "/" : folder;
    struct stat status {};
    // Its files will be found missing.
    if (stat(at.c_str(), &status) != 0) return {"?" + folder, mode};
    const NameCase names = mode == NameCase::Folded ? mode : FolderNameCase(at);
    if (names == NameCase::Folded) {
        if (std::optional<std::string> key = RealPathKey(at)) return {std::move(*key), names};
    }
    return {IdentityKey(status), names};
}

#endif

std::string EntryKey(const FolderFacts& folder, std::string_view name) {
    // One allocation per key where names are compared as bytes.
    std::string key;
    key.reserve(folder.key.size() + 1 + name.size());
    AppendEntryKey(folder, name, key);
    return key;
}

void AppendEntryKey(const FolderFacts& folder, std::string_view name, std::string& keys) {
    keys.append(folder.key).append(1, '/');
    if (folder.names == NameCase::Exact)
        keys.append(name);
    else
        keys.append(PathKey(name, folder.names));
}

BatchFolders::BatchFolders(const std::vector<FileEntry>& entries, NameCase mode) {
    // Entries of one folder mostly come together: each is compared with the one before first.
    std::unordered_map<std::string_view, std::size_t> spellingOf;
    std::string_view previous;
    folderOf_.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string_view folder = FolderPart(entries[i].path);
        if (i > 0 && folder == previous) {
            folderOf_.push_back(folderOf_.back());
            continue;
        }
        const auto [found, added] = spellingOf.try_emplace(folder, spellings_.size());
        if (added) spellings_.emplace_back(folder);
        folderOf_.push_back(static_cast<std::uint32_t>(found->second));
        previous = folder;
    }
    facts_.reserve(spellings_.size());
    for (const std::string& spelling : spellings_) {
        facts_.push_back(DescribeFolder(spelling, mode));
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
