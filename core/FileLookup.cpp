#include "core/FileLookup.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "core/NativeRename.h"

#ifndef _WIN32
#include <dirent.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>

#include <cerrno>
#endif

namespace morvane {

#ifdef _WIN32

std::vector<std::optional<FileIdentity>> IdentifyFiles(const std::vector<std::string>& paths) {
    std::vector<std::optional<FileIdentity>> identities;
    identities.reserve(paths.size());
    for (const std::string& path : paths) identities.push_back(IdentifyFile(path));
    return identities;
}

#else

namespace {

// Fewer paths than this in one folder are cheaper to look up one by one.
constexpr std::size_t kPathsWorthReadingFolder = 64;
// A folder holding more than this many names per path asked about is not read to the end.
constexpr std::size_t kNamesReadPerPath = 8;

bool IsAscii(std::string_view name) {
    for (const char c : name) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// A hash that names differing only in the case of ASCII letters share (FNV-1a).
std::size_t FoldedHash(std::string_view name) {
    std::uint64_t hash = 14695981039346656037u;
    for (const char c : name) {
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        hash = (hash ^ static_cast<unsigned char>(lower)) * 1099511628211u;
    }
    return static_cast<std::size_t>(hash);
}

// Whether the folder's listing numbers each file as the file itself does, so that the folder's
// device and a listed number are the identity lstat gives. Overlay and FUSE file systems, among
// others, list other numbers or devices than their files report.
bool ListsOwnFileNumbers(int folder) {
    struct statfs system {};
    if (fstatfs(folder, &system) != 0) return false;
    switch (static_cast<unsigned long>(system.f_type)) {
        case EXT4_SUPER_MAGIC:  // also ext2 and ext3
        case XFS_SUPER_MAGIC:
        case BTRFS_SUPER_MAGIC:
        case TMPFS_MAGIC:
        case F2FS_SUPER_MAGIC:
            return true;
        default:
            return false;
    }
}

// A listed entry whose number is not the file's own: a folder may be a mount point or a btrfs
// subvolume, which report another device, and an entry of unknown type may be one.
constexpr std::uint64_t kAskTheFile = 0;

std::uint64_t ListedNumber(const dirent& entry) {
    if (entry.d_type == DT_DIR || entry.d_type == DT_UNKNOWN) return kAskTheFile;
    return static_cast<std::uint64_t>(entry.d_ino);
}

// The names a folder holds, with their file numbers: kept in one buffer and ordered by their
// folded hash, so that reading a large folder allocates little and a name and its spellings in
// other cases are found together.
class FolderNames {
public:
    // Reads folder to the end, or gives nothing when it cannot, its listing does not give the
    // files' own numbers, or it holds more than maxNames.
    static std::optional<FolderNames> Read(const std::string& folder, std::size_t maxNames) {
        DIR* dir = opendir(folder.empty() ? "/" : folder.c_str());
        if (!dir) return std::nullopt;
        std::optional<FolderNames> names = FolderNames();
        struct stat status {};
        bool complete = fstat(dirfd(dir), &status) == 0 && ListsOwnFileNumbers(dirfd(dir));
        names->device_ = static_cast<std::uint64_t>(status.st_dev);
        while (complete) {
            errno = 0;
            const dirent* entry = readdir(dir);
            if (!entry) {
                complete = errno == 0;
                break;
            }
            if (names->listed_.size() == maxNames) {
                complete = false;
                break;
            }
            names->Add(entry->d_name, ListedNumber(*entry));
        }
        closedir(dir);
        if (!complete) return std::nullopt;
        std::sort(names->listed_.begin(), names->listed_.end());
        return names;
    }

    std::optional<FileIdentity> Identify(const std::string& path, std::size_t nameStart) const {
        const std::string_view name = std::string_view(path).substr(nameStart);
        const std::size_t hash = FoldedHash(name);
        auto [at, end] = std::equal_range(listed_.begin(), listed_.end(), Listed{hash, 0, 0, 0});
        bool otherSpelling = false;
        for (; at != end; ++at) {
            if (NameOf(*at) != name) {
                otherSpelling = true;
            } else if (at->number == kAskTheFile) {
                return IdentifyFile(path);
            } else {
                return FileIdentity{device_, at->number};
            }
        }
        // Only the file system knows whether it takes this name for one it holds. Two names
        // sharing a hash by chance cost one lookup more, nothing else.
        if (otherSpelling || !IsAscii(name)) return IdentifyFile(path);
        return std::nullopt;
    }

private:
    struct Listed {
        std::size_t foldedHash;
        std::size_t nameStart;  // in text_
        std::size_t nameLength;
        std::uint64_t number;
        bool operator<(const Listed& other) const { return foldedHash < other.foldedHash; }
    };

    void Add(std::string_view name, std::uint64_t number) {
        listed_.push_back({FoldedHash(name), text_.size(), name.size(), number});
        text_ += name;
    }
    std::string_view NameOf(const Listed& listed) const {
        return std::string_view(text_).substr(listed.nameStart, listed.nameLength);
    }

    std::uint64_t device_ = 0;
    std::string text_;  // every name, one after another
    std::vector<Listed> listed_;
};

// Where the name of path starts, when it is a plain name in a folder that a listing can answer
// for; "", "." and ".." are not, and a path holding a zero byte is left to IdentifyFile.
std::optional<std::size_t> PlainNameStart(std::string_view path) {
    if (path.find('\0') != std::string_view::npos) return std::nullopt;
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view name = path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    return slash + 1;
}

}  // namespace

std::vector<std::optional<FileIdentity>> IdentifyFiles(const std::vector<std::string>& paths) {
    std::vector<std::optional<FileIdentity>> identities(paths.size());
    std::unordered_map<std::string_view, std::vector<std::size_t>> pathsByFolder;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::optional<std::size_t> nameStart = PlainNameStart(paths[i]);
        if (nameStart) {
            pathsByFolder[std::string_view(paths[i]).substr(0, *nameStart - 1)].push_back(i);
        } else {
            identities[i] = IdentifyFile(paths[i]);
        }
    }
    for (const auto& [folder, members] : pathsByFolder) {
        std::optional<FolderNames> names;
        if (members.size() >= kPathsWorthReadingFolder) {
            names = FolderNames::Read(std::string(folder), members.size() * kNamesReadPerPath);
        }
        for (const std::size_t i : members) {
            identities[i] =
                names ? names->Identify(paths[i], folder.size() + 1) : IdentifyFile(paths[i]);
        }
    }
    return identities;
}

#endif

}  // namespace morvane
