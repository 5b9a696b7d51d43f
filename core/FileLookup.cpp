#include "core/FileLookup.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "core/NameRules.h"
#include "core/NativeRename.h"
#include "core/TextRoutines.h"

#ifdef _WIN32
#include <windows.h>

#include <algorithm>
#include <unordered_set>

#include "core/WideText.h"
#include "core/WindowsNames.h"
#endif

#ifndef _WIN32
#include <dirent.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>

#include <cerrno>
#endif

namespace morvane {

#ifdef _WIN32

namespace {

// Fewer paths than this in one folder are cheaper to look up one by one.
constexpr std::size_t kPathsWorthReadingFolder = 64;

std::string AsciiUpper(std::string_view name) {
    std::string upper(name);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

// Whether a folder's listing tells that it holds no file of this name: Windows may also take a
// short name (with its '~') for a file listed otherwise, a name without its final dots and spaces,
// or a device's name, and folds letters beyond ASCII by the volume's own table.
bool ListingAnswersFor(std::string_view name) {
    return name.find('~') == std::string_view::npos && !WindowsDropsEnd(name) &&
           !IsDeviceName(name) && std::all_of(name.begin(), name.end(), [](char c) {
               return static_cast<unsigned char>(c) < 0x80;
           });
}

// The names a folder lists, in ASCII capitals; nothing when it cannot be read. Read once, it
// spares a lookup of each name it does not hold, which Wine answers by reading the whole folder.
std::optional<std::unordered_set<std::string>> ListedNames(std::string_view folder) {
    const std::optional<std::wstring> pattern =
        SystemPath(std::string(folder) + kPathSeparator + "*");
    if (!pattern) return std::nullopt;
    WIN32_FIND_DATAW found;
    const HANDLE search =
        FindFirstFileExW(pattern->c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                         FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) return std::nullopt;
    std::unordered_set<std::string> names;
    do {
        names.insert(AsciiUpper(Utf8FromWide(found.cFileName)));
    } while (FindNextFileW(search, &found));
    const bool complete = GetLastError() == ERROR_NO_MORE_FILES;
    FindClose(search);
    if (!complete) return std::nullopt;
    return names;
}

}  // namespace

// The paths of one folder share its volume, whose serial number is asked once.
std::vector<std::optional<FileIdentity>> IdentifyFiles(const std::vector<std::string_view>& paths) {
    std::vector<std::optional<FileIdentity>> identities(paths.size());
    std::unordered_map<std::string_view, std::vector<std::size_t>> pathsByFolder;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string_view name = FileNamePart(paths[i]);
        const std::size_t nameStart = paths[i].size() - name.size();
        if (name.empty() || name == "." || name == ".." || nameStart == 0 ||
            (paths[i][nameStart - 1] != '\\' && paths[i][nameStart - 1] != '/')) {
            identities[i] = IdentifyFile(std::string(paths[i]));
        } else {
            pathsByFolder[paths[i].substr(0, nameStart - 1)].push_back(i);
        }
    }
    for (const auto& [folder, members] : pathsByFolder) {
        const std::optional<std::uint32_t> serial = VolumeSerialOf(std::string(folder));
        std::optional<std::unordered_set<std::string>> listed;
        if (serial && members.size() >= kPathsWorthReadingFolder) listed = ListedNames(folder);
        for (const std::size_t i : members) {
            const std::string path(paths[i]);
            const std::string_view name = FileNamePart(paths[i]);
            if (!serial) {
                identities[i] = IdentifyFile(path);
            } else if (!listed || !ListingAnswersFor(name) || listed->contains(AsciiUpper(name))) {
                identities[i] = IdentifyFileOnVolume(path, *serial);
            }
        }
    }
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

// A name's ASCII letters in lower case, eight bytes at a time, into folded; false, leaving folded
// unfinished, where it holds a byte that is not ASCII. No byte carries into the next: each is
// below 0x80, and so is what is added to it.
bool LowerAscii(std::string_view name, char* folded) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    std::size_t at = 0;
    for (; at + 8 <= name.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, name.data() + at, 8);
        if (word & kHighBits) return false;
        const std::uint64_t fromA = word + 0x3F3F3F3F3F3F3F3Fu;  // high bit where >= 'A'
        const std::uint64_t pastZ = word + 0x2525252525252525u;  // high bit where > 'Z'
        word |= (fromA & ~pastZ & kHighBits) >> 2;               // + 0x20 on each capital
        std::memcpy(folded + at, &word, 8);
    }
    for (; at < name.size(); ++at) {
        const char c = name[at];
        if (static_cast<unsigned char>(c) >= 0x80) return false;
        folded[at] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return true;
}

// A hash that names a folding file system may take for one share: the hash of the folded key. A
// plain ASCII name folds to its letters in lower case, which is done in place: folding every name
// of a batch and of its folder through the full Unicode rules costs more than the renames.
std::uint32_t FoldedHash(std::string_view name) {
    constexpr std::size_t kShortName = 256;
    std::array<char, kShortName> folded;
    if (name.size() <= kShortName && LowerAscii(name, folded.data())) {
        return static_cast<std::uint32_t>(
            std::hash<std::string_view>()(std::string_view(folded.data(), name.size())));
    }
    return static_cast<std::uint32_t>(
        std::hash<std::string_view>()(PathKey(name, NameCase::Folded)));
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

// The kind of an entry whose listed number is its own.
FileKind ListedKind(const dirent& entry) {
    if (entry.d_type == DT_REG) return FileKind::File;
    if (entry.d_type == DT_LNK) return FileKind::Link;
    return FileKind::Other;
}

// The names asked about in one folder, answered from one reading of its listing. Only what
// answers a name is kept, so a large folder costs little beyond the reading itself. A listed name
// that shares a name's folded hash but is spelt otherwise may be that name in other letter case.
class ListedAnswers {
public:
    // Reads folder to the end, or gives nothing when it cannot, its listing does not give the
    // files' own numbers, or it holds more than maxNames. folderMissing tells that it cannot
    // because no folder is there.
    static std::optional<ListedAnswers> Read(const std::string& folder,
                                             std::vector<std::string_view> names,
                                             std::size_t maxNames, bool& folderMissing) {
        DIR* dir = opendir(folder.empty() ? "/" : folder.c_str());
        folderMissing = !dir && (errno == ENOENT || errno == ENOTDIR);
        if (!dir) return std::nullopt;
        std::optional<ListedAnswers> answers = ListedAnswers(std::move(names));
        struct stat status {};
        bool complete = fstat(dirfd(dir), &status) == 0 && ListsOwnFileNumbers(dirfd(dir));
        answers->device_ = static_cast<std::uint64_t>(status.st_dev);
        for (std::size_t listed = 0; complete; ++listed) {
            errno = 0;
            const dirent* entry = readdir(dir);
            if (!entry) {
                complete = errno == 0;
                break;
            }
            if (listed == maxNames) {
                complete = false;
                break;
            }
            answers->Take(entry->d_name, ListedNumber(*entry), ListedKind(*entry));
        }
        closedir(dir);
        if (!complete) return std::nullopt;
        // Every file listed was made by now. The precise clock is read: a birth time may be
        // taken from it, and the coarse one lags it.
        answers->listedBy_ = NowInNanoseconds();
        return answers;
    }

    // The file at path, whose name is the k-th name asked about. These file systems keep the
    // numbers of their files.
    std::optional<FileIdentity> Identify(std::size_t k, std::string_view path) const {
        const Answer& answer = answers_[k];
        if (answer.number == kAskTheFile)
            return IdentifyFile(std::string(path), Numbering::NumberAndBirth);
        if (answer.number != kNotListed) {
            FileIdentity identity;
            identity.device = device_;
            identity.inode = answer.number;
            identity.kind = answer.kind;
            identity.born = listedBy_;
            identity.birth = BirthKnown::NoLaterThan;
            return identity;
        }
        // Only the file system knows whether it takes this name for one it holds. Two names
        // sharing a hash by chance cost one lookup more, nothing else.
        if (answer.otherSpelling || !IsAscii(names_[k]))
            return IdentifyFile(std::string(path), Numbering::NumberAndBirth);
        return std::nullopt;
    }

private:
    // Kept small: a large batch pays for every page it touches afresh.
    static constexpr std::uint64_t kNotListed = UINT64_MAX;
    struct Answer {
        std::uint64_t number = kNotListed;  // listed under the name as asked
        FileKind kind = FileKind::Unknown;  // of the file listed under the name as asked
        bool otherSpelling = false;         // a name of the same folded hash is listed
    };
    // A table slot: a name asked about and its folded hash. A name sits at the first free slot
    // from its hash's place on, so a lookup walks from there to the next free slot.
    struct Slot {
        std::uint32_t foldedHash = 0;
        std::uint32_t name = kFree;  // in names_
    };
    static constexpr std::uint32_t kFree = UINT32_MAX;

    explicit ListedAnswers(std::vector<std::string_view> names)
        : names_(std::move(names)),
          answers_(names_.size()),
          slots_(std::bit_ceil(names_.size() + names_.size() / 2 + 1)) {
        for (std::size_t k = 0; k < names_.size(); ++k) {
            const std::uint32_t hash = FoldedHash(names_[k]);
            std::size_t at = hash;
            while (slots_[at &= Mask()].name != kFree) ++at;
            slots_[at] = {hash, static_cast<std::uint32_t>(k)};
        }
    }

    std::size_t Mask() const { return slots_.size() - 1; }

    void Take(std::string_view listed, std::uint64_t number, FileKind kind) {
        const std::uint32_t hash = FoldedHash(listed);
        for (std::size_t at = hash; slots_[at &= Mask()].name != kFree; ++at) {
            const Slot& slot = slots_[at];
            if (slot.foldedHash != hash) continue;
            Answer& answer = answers_[slot.name];
            if (names_[slot.name] == listed) {
                answer.number = number;
                answer.kind = kind;
            } else {
                answer.otherSpelling = true;
            }
        }
    }

    std::uint64_t device_ = 0;
    std::int64_t listedBy_ = 0;
    std::vector<std::string_view> names_;
    std::vector<Answer> answers_;
    std::vector<Slot> slots_;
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

std::vector<std::optional<FileIdentity>> IdentifyFiles(const std::vector<std::string_view>& paths) {
    std::vector<std::optional<FileIdentity>> identities(paths.size());
    std::unordered_map<std::string_view, std::vector<std::size_t>> pathsByFolder;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::optional<std::size_t> nameStart = PlainNameStart(paths[i]);
        if (nameStart) {
            pathsByFolder[paths[i].substr(0, *nameStart - 1)].push_back(i);
        } else {
            identities[i] = IdentifyFile(std::string(paths[i]));
        }
    }
    for (const auto& [folder, members] : pathsByFolder) {
        std::optional<ListedAnswers> answers;
        if (members.size() >= kPathsWorthReadingFolder) {
            std::vector<std::string_view> names;
            names.reserve(members.size());
            for (const std::size_t i : members) {
                names.push_back(paths[i].substr(folder.size() + 1));
            }
            bool folderMissing = false;
            answers = ListedAnswers::Read(std::string(folder), std::move(names),
                                          members.size() * kNamesReadPerPath, folderMissing);
            // No file is in a folder that is not there: its members keep no identity.
            if (folderMissing) continue;
        }
        const Numbering numbering =
            answers ? Numbering::NumberAndBirth : NumberingOf(std::string(folder));
        for (std::size_t k = 0; k < members.size(); ++k) {
            const std::string_view path = paths[members[k]];
            identities[members[k]] =
                answers ? answers->Identify(k, path) : IdentifyFile(std::string(path), numbering);
        }
    }
    return identities;
}

#endif

std::vector<std::optional<FileIdentity>> IdentifyFiles(const std::vector<std::string>& paths) {
    return IdentifyFiles(PathViews(paths));
}

namespace {

// FAT keeps times in steps of two seconds: a file made this soon after another may take its time.
constexpr std::int64_t kLateChange = 3'000'000'000;

struct LooksKey {
    std::uint64_t device;
    FileKind kind;
    std::uint64_t size;
    std::int64_t modified;
    bool operator==(const LooksKey&) const = default;
};

struct LooksKeyHash {
    std::size_t operator()(const LooksKey& key) const {
        return std::hash<std::uint64_t>()(key.size * 31 + static_cast<std::uint64_t>(key.modified));
    }
};

}  // namespace

void DigestWhereAlike(const std::vector<std::string_view>& paths,
                      const std::vector<FileIdentity*>& files) {
    std::unordered_map<LooksKey, std::size_t, LooksKeyHash> alike;
    for (const FileIdentity* file : files) {
        if (file->looks)
            ++alike[{file->device, file->kind, file->looks->size, file->looks->modified}];
    }
    if (alike.empty()) return;
    const std::int64_t lately = NowInNanoseconds() - kLateChange;
    for (std::size_t i = 0; i < files.size(); ++i) {
        FileIdentity& file = *files[i];
        if (!file.looks) continue;
        FileLooks& looks = *file.looks;
        if (file.kind == FileKind::Folder || looks.modified >= lately ||
            alike[{file.device, file.kind, looks.size, looks.modified}] > 1) {
            looks.content = ContentDigest(std::string(paths[i]), file.kind);
        }
    }
}

std::vector<std::string_view> PathViews(const std::vector<std::string>& paths) {
    return {paths.begin(), paths.end()};
}

}  // namespace morvane
