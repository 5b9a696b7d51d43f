#include "core/NativeRename.h"

#include <optional>

#ifdef _WIN32
#include <windows.h>

#include "core/WideText.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

}  // namespace

#ifdef _WIN32

namespace {

std::error_code SystemError(DWORD error) {
    return {static_cast<int>(error), std::system_category()};
}

}  // namespace

std::error_code RenameNoReplace(const std::string& from, const std::string& to) {
    if (const auto decided = DecidedWithoutTheSystem(from, to)) return *decided;
    const std::optional<std::wstring> wideFrom = WideFromUtf8(from);
    const std::optional<std::wstring> wideTo = WideFromUtf8(to);
    if (!wideFrom || !wideTo) return SystemError(ERROR_NO_UNICODE_TRANSLATION);
    // Without MOVEFILE_REPLACE_EXISTING the move fails when the target exists.
    if (MoveFileW(wideFrom->c_str(), wideTo->c_str())) return {};
    return SystemError(GetLastError());
}

std::optional<FileIdentity> IdentifyFile(const std::string& path) {
    if (path.find('\0') != std::string::npos) return std::nullopt;
    // No Windows name is spelt by text that is not UTF-8.
    const std::optional<std::wstring> widePath = WideFromUtf8(path);
    if (!widePath) return std::nullopt;
    // Opening for no access reads the attributes of a file or folder without locking it.
    const HANDLE file = CreateFileW(
        widePath->c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(file, &information);
    CloseHandle(file);
    if (!known) return std::nullopt;
    return FileIdentity{
        information.dwVolumeSerialNumber,
        (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

#else

namespace {

std::error_code LastError() {
    return {errno, std::system_category()};
}

bool NoReplaceUnsupported(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

std::error_code ReserveName(const std::string& name, bool asFolder) {
    if (asFolder) return mkdir(name.c_str(), 0700) == 0 ? std::error_code() : LastError();
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return LastError();
    close(fd);
    return {};
}

void ReleaseName(const std::string& name, bool asFolder) {
    if (asFolder) {
        rmdir(name.c_str());
    } else {
        unlink(name.c_str());
    }
}

}  // namespace

std::error_code RenameNoReplace(const std::string& from, const std::string& to) {
    if (const auto decided = DecidedWithoutTheSystem(from, to)) return *decided;
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
    if (!NoReplaceUnsupported(errno)) return LastError();
    return RenameOverReservation(from, to);
}

std::optional<FileIdentity> IdentifyFile(const std::string& path) {
    // A path cut short at a zero byte would name another file.
    if (path.find('\0') != std::string::npos) return std::nullopt;
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                        static_cast<std::uint64_t>(status.st_ino)};
}

std::error_code RenameOverReservation(const std::string& from, const std::string& to) {
    if (const auto decided = DecidedWithoutTheSystem(from, to)) return *decided;
    struct stat source {};
    if (lstat(from.c_str(), &source) != 0) return LastError();
    const bool asFolder = S_ISDIR(source.st_mode);
    if (const std::error_code taken = ReserveName(to, asFolder)) return taken;
    // rename() may replace only the reservation just made: an empty file or empty folder.
    if (std::rename(from.c_str(), to.c_str()) == 0) return {};
    const std::error_code failed = LastError();
    ReleaseName(to, asFolder);
    return failed;
}

#endif

}  // namespace morvane
