#include "core/NativeRename.h"

#include <chrono>
#include <optional>

#include "core/NameRules.h"
#include "core/RenameError.h"
#include "core/TextRoutines.h"

#ifdef _WIN32
#include <windows.h>
#include <winternl.h>

#include "core/WindowsNames.h"
#else
#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>
#endif

namespace morvane {
namespace {

// A same path succeeds untouched. The system takes zero-terminated paths, so one holding a zero
// byte would be cut short and rename the wrong way: it is refused.
std::optional<std::error_code> DecidedWithoutTheSystem(const std::string& from,
                                                       const std::string& to) {
    if (from == to) return std::error_code();
    if (from.find('\0') != std::string::npos || to.find('\0') != std::string::npos) {
        return std::make_error_code(std::errc::invalid_argument);
    }
    return std::nullopt;
}

// What tells the file a rename is to move, as the journal knows it.
Numbering NumberingToCheck(const FileIdentity& file) {
    return file.looks                     ? Numbering::Looks
           : file.birth == BirthKnown::No ? Numbering::Number
                                          : Numbering::NumberAndBirth;
}

}  // namespace

std::error_code RenameIfStill(const std::string& from, const std::string& to,
                              const FileIdentity& file) {
    if (const auto decided = DecidedWithoutTheSystem(from, to)) return *decided;
    const std::optional<FileIdentity> there = IdentifyFile(from, NumberingToCheck(file));
    if (!there) return std::make_error_code(std::errc::no_such_file_or_directory);
    if (!StillTheFileAt(file, there, from)) return MakeError(RenameError::FileReplaced);
    return RenameNoReplace(from, to);
}

std::int64_t NowInNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool StillTheFileAt(const FileIdentity& then, const std::optional<FileIdentity>& found,
                    const std::string& path) {
    if (!StillTheFile(then, found)) return false;
    if (then.looks) {
        // The rest of the looks agree, so found has looks too.
        if (then.looks->content == 0 || found->looks->content != 0) return true;
        return ContentDigest(path, found->kind) == then.looks->content;
    }
    // A file found in a listing, whose birth was not read: it is read now.
    if (then.birth == BirthKnown::No || found->birth == BirthKnown::Exactly) return true;
    return StillTheFile(then, IdentifyFile(path, Numbering::NumberAndBirth));
}

#ifdef _WIN32

namespace {

std::error_code SystemError(DWORD error) {
    return {static_cast<int>(error), std::system_category()};
}

}  // namespace

std::error_code RenameNoReplace(const std::string& from, const std::string& to) {
    if (const auto decided = DecidedWithoutTheSystem(from, to)) return *decided;
    const std::optional<std::wstring> wideFrom = SystemPath(from);
    const std::optional<std::wstring> wideTo = SystemPath(to);
    if (!wideFrom || !wideTo) return SystemError(ERROR_NO_UNICODE_TRANSLATION);
    // Without MOVEFILE_REPLACE_EXISTING the move fails when the target exists.
    if (MoveFileW(wideFrom->c_str(), wideTo->c_str())) return {};
    return SystemError(GetLastError());
}

namespace {

// Opening for no access reads the attributes of a file or folder without locking it.
HANDLE OpenToIdentify(const std::string& path) {
    if (path.find('\0') != std::string::npos) return INVALID_HANDLE_VALUE;
    // No Windows name is spelt by text that is not UTF-8.
    const std::optional<std::wstring> widePath = SystemPath(path);
    if (!widePath) return INVALID_HANDLE_VALUE;
    return CreateFileW(widePath->c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

FileIdentity IdentityFrom(DWORD serial, std::uint64_t number, DWORD attributes) {
    FileIdentity identity;
    identity.device = serial;
    identity.inode = number;
    identity.kind = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) ? FileKind::Link
                    : (attributes & FILE_ATTRIBUTE_DIRECTORY)   ? FileKind::Folder
                                                                : FileKind::File;
    return identity;
}

}  // namespace

std::optional<FileIdentity> IdentifyFile(const std::string& path) {
    const HANDLE file = OpenToIdentify(path);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(file, &information);
    CloseHandle(file);
    if (!known) return std::nullopt;
    return IdentityFrom(
        information.dwVolumeSerialNumber,
        (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow,
        information.dwFileAttributes);
}

// The number and attributes GetFileInformationByHandle gives, without the volume's serial number
// it asks for as well: under Wine that question alone costs ten times the rest.
std::optional<FileIdentity> IdentifyFileOnVolume(const std::string& path, std::uint32_t serial) {
    const HANDLE file = OpenToIdentify(path);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    IO_STATUS_BLOCK status{};
    FILE_INTERNAL_INFORMATION number{};
    FILE_BASIC_INFO basic{};
    const bool known = NtQueryInformationFile(file, &status, &number, sizeof number,
                                              FileInternalInformation) >= 0 &&
                       GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic);
    CloseHandle(file);
    if (!known) return std::nullopt;
    return IdentityFrom(serial, static_cast<std::uint64_t>(number.IndexNumber.QuadPart),
                        basic.FileAttributes);
}

std::optional<std::uint32_t> VolumeSerialOf(const std::string& folder) {
    const HANDLE handle = OpenToIdentify(folder);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    DWORD serial = 0;
    const bool known =
        GetVolumeInformationByHandleW(handle, nullptr, 0, &serial, nullptr, nullptr, nullptr, 0);
    CloseHandle(handle);
    if (!known) return std::nullopt;
    return serial;
}

std::optional<FileIdentity> IdentifyFile(const std::string& path, Numbering) {
    return IdentifyFile(path);
}

HeldFolders::~HeldFolders() = default;

std::error_code HeldFolders::RenameIfStill(const std::string& from, const std::string& to,
                                           const FileIdentity& file) {
    return morvane::RenameIfStill(from, to, file);
}

void HeldFolders::Release() {}

// Windows keeps the numbers of its files: no looks, and no digest, are needed there.
std::uint64_t ContentDigest(const std::string&, FileKind) {
    return 0;
}

#else

namespace {

std::error_code LastError() {
    return {errno, std::system_category()};
}

// The folder holding what path names, as the system finds it.
std::string HoldingFolder(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

// Whether the file system holding path is one whose kernel driver takes RENAME_NOREPLACE: there an
// EINVAL is the move's own fault (a folder into itself), elsewhere it may only mean the flag is not
// known.
bool TakesNoReplaceFlag(const std::string& path) {
    struct statfs system {};
    if (statfs(HoldingFolder(path).c_str(), &system) != 0) return false;
    switch (static_cast<unsigned long>(system.f_type)) {
        case EXT4_SUPER_MAGIC:  // also ext2 and ext3
        case XFS_SUPER_MAGIC:
        case BTRFS_SUPER_MAGIC:
        case TMPFS_MAGIC:
        case F2FS_SUPER_MAGIC:
        case OVERLAYFS_SUPER_MAGIC:
        case EXFAT_SUPER_MAGIC:
        case MSDOS_SUPER_MAGIC:  // also vfat
            return true;
        default:
            return false;
    }
}

bool NoReplaceUnsupported(int error, const std::string& from) {
    if (error == ENOSYS || error == EOPNOTSUPP) return true;
    return error == EINVAL && !TakesNoReplaceFlag(from);
}

// Creates name exclusively and tells what was created.
std::error_code ReserveName(const std::string& name, bool asFolder, struct stat& reservation) {
    if (asFolder) {
        if (mkdir(name.c_str(), 0700) != 0) return LastError();
        return lstat(name.c_str(), &reservation) == 0 ? std::error_code() : LastError();
    }
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return LastError();
    const bool known = fstat(fd, &reservation) == 0;
    close(fd);
    return known ? std::error_code() : LastError();
}

void ReleaseName(const std::string& name, bool asFolder) {
    if (asFolder) {
        rmdir(name.c_str());
    } else {
        unlink(name.c_str());
    }
}

// Whether the folder of path lists an entry spelt exactly as path's name. A folder that cannot
// be read lists nothing.
bool ListedAsSpelt(const std::string& path) {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(HoldingFolder(path).c_str()), &closedir);
    if (!dir) return false;
    const std::string_view name = FileNamePart(path, kPosixSeparators);
    while (const dirent* entry = readdir(dir.get())) {
        if (name == entry->d_name) return true;
    }
    return false;
}

// Whether a folding file system may take from and to for one name. There, when from is no longer
// listed, a lookup of from may still find its old file, remembered by the kernel, while the file
// system itself finds the reservation made for to.
bool MayNameOneEntry(const std::string& from, const std::string& to) {
    return PathKey(from, NameCase::Folded) == PathKey(to, NameCase::Folded);
}

std::error_code NoSuchFile() {
    return std::make_error_code(std::errc::no_such_file_or_directory);
}

// RenameNoReplace of from and to, whose names the system looks up from folder: their folder or
// the working one.
std::error_code RenameNoReplaceAt(int folder, const char* fromName, const char* toName,
                                  const std::string& from, const std::string& to) {
    if (renameat2(folder, fromName, folder, toName, RENAME_NOREPLACE) == 0) return {};
    const int error = errno;
    if (!NoReplaceUnsupported(error, from)) return {error, std::system_category()};
    return RenameOverReservation(from, to);
}

// IdentifyFile of name as looked up from folder.
std::optional<FileIdentity> IdentifyFileAt(int folder, const char* name, Numbering numbering) {
    // Asked only where it tells: FUSE answers a field it does not keep with a round trip to the
    // file system instead of the kernel's cache.
    const unsigned int wanted =
        STATX_BASIC_STATS | (numbering == Numbering::NumberAndBirth ? STATX_BTIME : 0u);
    struct statx status {};
    if (statx(folder, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, wanted, &status) == 0) {
        return IdentityOf(status, numbering);
    }
    if (errno != ENOSYS) return std::nullopt;
    struct stat old {};
    if (fstatat(folder, name, &old, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    return IdentityOf(old, numbering != Numbering::Looks);
}

}  // namespace

std::error_code RenameNoReplace(const std::string& from, const std::string& to) {
    if (const auto decided = DecidedWithoutTheSystem(from, to)) return *decided;
    return RenameNoReplaceAt(AT_FDCWD, from.c_str(), to.c_str(), from, to);
}

Numbering NumberingOf(const std::string& folder) {
    struct statfs system {};
    if (statfs(folder.empty() ? "/" : folder.c_str(), &system) != 0) return Numbering::Number;
    switch (static_cast<unsigned long>(system.f_type)) {
        case FUSE_SUPER_MAGIC:   // numbers files per lookup, afresh once the kernel forgets them
        case MSDOS_SUPER_MAGIC:  // also vfat; numbers files as they are read in, as exFAT does
        case EXFAT_SUPER_MAGIC:
            return Numbering::Looks;
        case EXT4_SUPER_MAGIC:  // also ext2 and ext3
        case XFS_SUPER_MAGIC:
        case BTRFS_SUPER_MAGIC:
        case TMPFS_MAGIC:
        case F2FS_SUPER_MAGIC:
            return Numbering::NumberAndBirth;
        default:
            return Numbering::Number;
    }
}

bool MayReserveTarget(const std::string& path) {
    return !TakesNoReplaceFlag(path);
}

FileIdentity IdentityOf(const struct stat& status, bool numbersKept) {
    FileIdentity identity;
    identity.device = static_cast<std::uint64_t>(status.st_dev);
    identity.inode = static_cast<std::uint64_t>(status.st_ino);
    identity.kind = KindOfMode(status.st_mode);
    if (numbersKept) return identity;
    FileLooks& looks = identity.looks.emplace();
    if (!S_ISDIR(status.st_mode)) {
        looks.size = static_cast<std::uint64_t>(status.st_size);
        looks.modified =
            std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec;
    }
    return identity;
}

FileIdentity IdentityOf(const struct statx& status, Numbering numbering) {
    FileIdentity identity;
    identity.device = makedev(status.stx_dev_major, status.stx_dev_minor);
    identity.inode = status.stx_ino;
    identity.kind = KindOfMode(status.stx_mode);
    if (numbering == Numbering::NumberAndBirth && (status.stx_mask & STATX_BTIME)) {
        identity.born =
            std::int64_t{status.stx_btime.tv_sec} * 1'000'000'000 + status.stx_btime.tv_nsec;
        identity.birth = BirthKnown::Exactly;
    }
    if (numbering != Numbering::Looks) return identity;
    FileLooks& looks = identity.looks.emplace();
    if (identity.kind != FileKind::Folder) {
        looks.size = status.stx_size;
        looks.modified =
            std::int64_t{status.stx_mtime.tv_sec} * 1'000'000'000 + status.stx_mtime.tv_nsec;
    }
    return identity;
}

std::optional<FileIdentity> IdentifyFile(const std::string& path) {
    return IdentifyFile(path, NumberingOf(HoldingFolder(path)));
}

std::optional<FileIdentity> IdentifyFile(const std::string& path, Numbering numbering) {
    // A path cut short at a zero byte would name another file.
    if (path.find('\0') != std::string::npos) return std::nullopt;
    return IdentifyFileAt(AT_FDCWD, path.c_str(), numbering);
}

HeldFolders::~HeldFolders() {
    Release();
}

void HeldFolders::Release() {
    for (const auto& [folder, fd] : held_) {
        if (fd >= 0) close(fd);
    }
    held_.clear();
    last_ = held_.end();
}

int HeldFolders::Held(std::string_view folder) {
    if (last_ != held_.end() && last_->first == folder) return last_->second;
    auto found = held_.find(std::string(folder));
    if (found == held_.end()) {
        // A descriptor each: a batch over many folders holds only the latest ones.
        if (held_.size() >= kMostHeld) Release();
        // O_PATH: a folder that may be written but not listed is held all the same.
        const int fd = open(std::string(folder).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        found = held_.emplace(std::string(folder), fd).first;
    }
    last_ = found;
    return found->second;
}

std::error_code HeldFolders::RenameIfStill(const std::string& from, const std::string& to,
                                           const FileIdentity& file) {
    if (const auto decided = DecidedWithoutTheSystem(from, to)) return *decided;
    // Only a move within one folder, between plain names, is made from the folder.
    const std::size_t slash = from.rfind('/');
    const auto plain = [](std::string_view name) {
        return !name.empty() && name != "." && name != ".." &&
               name.find('/') == std::string_view::npos;
    };
    if (slash == std::string::npos || to.size() <= slash ||
        to.compare(0, slash + 1, from, 0, slash + 1) != 0 ||
        !plain(std::string_view(from).substr(slash + 1)) ||
        !plain(std::string_view(to).substr(slash + 1))) {
        return morvane::RenameIfStill(from, to, file);
    }
    const int folder =
        Held(slash == 0 ? std::string_view("/") : std::string_view(from).substr(0, slash));
    // A folder that cannot be opened is left to the path's own lookup, which tells why.
    if (folder < 0) return morvane::RenameIfStill(from, to, file);
    const char* fromName = from.c_str() + slash + 1;
    const std::optional<FileIdentity> there =
        IdentifyFileAt(folder, fromName, NumberingToCheck(file));
    if (!there) return std::make_error_code(std::errc::no_such_file_or_directory);
    if (!StillTheFileAt(file, there, from)) return MakeError(RenameError::FileReplaced);
    return RenameNoReplaceAt(folder, fromName, to.c_str() + slash + 1, from, to);
}

namespace {

// FNV-1a in 64 bits: the same on every build and system, since journals keep it.
class Digest {
public:
    void Add(std::string_view bytes) {
        for (const char c : bytes) {
            value_ = (value_ ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
        }
    }
    void Add64(std::uint64_t number) {
        for (int i = 0; i < 8; ++i) {
            const char byte = static_cast<char>(number >> (8 * i));
            Add(std::string_view(&byte, 1));
        }
    }
    // Zero stands for no digest.
    std::uint64_t Value() const { return value_ == 0 ? 1 : value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325u;
};

// Enough of a photo or a song to tell two of one size and time apart, and little to read on a
// card: a file this alike is a copy.
constexpr std::size_t kDigestBytes = 64 * 1024;

// A file's first bytes; nothing where it cannot be read.
std::optional<std::uint64_t> FileDigest(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    std::unique_ptr<char[]> buffer(new char[kDigestBytes]);
    Digest digest;
    std::size_t done = 0;
    bool read = true;
    while (done < kDigestBytes) {
        const ssize_t got = ::read(fd, buffer.get() + done, kDigestBytes - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            read = got == 0;
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    close(fd);
    if (!read) return std::nullopt;
    digest.Add(std::string_view(buffer.get(), done));
    return digest.Value();
}

// What a folder holds, one level down: each name, its kind, and the size of each file. Sorted by
// name, since a listing's order is the file system's.
std::optional<std::uint64_t> FolderDigest(const std::string& path) {
    const int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) return std::nullopt;
    DIR* dir = fdopendir(folder);
    if (!dir) {
        close(folder);
        return std::nullopt;
    }
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    std::sort(names.begin(), names.end());
    Digest digest;
    for (const std::string& name : names) {
        struct stat status {};
        const bool known = fstatat(dirfd(dir), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
        digest.Add(name);
        digest.Add64(name.size());
        digest.Add64(known ? static_cast<std::uint64_t>(KindOfMode(status.st_mode)) : 0);
        digest.Add64(known && !S_ISDIR(status.st_mode) ? static_cast<std::uint64_t>(status.st_size)
                                                       : 0);
    }
    closedir(dir);
    return digest.Value();
}

}  // namespace

std::uint64_t ContentDigest(const std::string& path, FileKind kind) {
    if (path.find('\0') != std::string::npos) return 0;
    std::optional<std::uint64_t> digest;
    if (kind == FileKind::Folder) {
        digest = FolderDigest(path);
    } else if (kind == FileKind::File) {
        digest = FileDigest(path);
    } else {
        // A link or a device carries nothing more to read: its kind and looks are what it has.
        Digest none;
        none.Add64(static_cast<std::uint64_t>(kind));
        digest = none.Value();
    }
    return digest.value_or(0);
}

std::error_code RenameOverReservation(const std::string& from, const std::string& to) {
    if (const auto decided = DecidedWithoutTheSystem(from, to)) return *decided;
    struct stat source {};
    if (lstat(from.c_str(), &source) != 0) return LastError();
    if (MayNameOneEntry(from, to) && !ListedAsSpelt(from)) return NoSuchFile();
    const bool asFolder = S_ISDIR(source.st_mode);
    struct stat reservation {};
    if (const std::error_code taken = ReserveName(to, asFolder, reservation)) return taken;
    if (lstat(from.c_str(), &source) != 0 || IdentityOf(source) == IdentityOf(reservation)) {
        ReleaseName(to, asFolder);
        return NoSuchFile();
    }
    // rename() may replace only the reservation just made: an empty file or empty folder.
    if (std::rename(from.c_str(), to.c_str()) == 0) {
        const timespec times[2] = {source.st_atim, source.st_mtim};
        utimensat(AT_FDCWD, to.c_str(), times, AT_SYMLINK_NOFOLLOW);
        return {};
    }
    const std::error_code failed = LastError();
    ReleaseName(to, asFolder);
    return failed;
}

#endif

}  // namespace morvane
