/*
 * Holds journal files open under an exclusive lock, reads and extends them through that handle,
 * and does the renames, removals and flushes around them. Create and OpenExisting both go through
 * the platform's OpenLocked and then ask IsAt whether the path still names the locked file, since
 * opening and locking are two steps. ReadAll, Append and Flush need a file that is open. Appended
 * bytes are sure to be on the disk only after Flush, and on POSIX a new or changed name only after
 * FlushFolder. Failures come back as error codes.
 */
#include "core/JournalFile.h"

#include <filesystem>
#include <utility>

#include "core/FsPath.h"
#include "core/NativeRename.h"

#ifdef _WIN32
#include <windows.h>

#include "core/WideText.h"
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#endif

namespace morvane {

// The source is left at -1, so its destructor closes nothing and the lock stays with the new
// owner.
LockedFile::LockedFile(LockedFile&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

LockedFile& LockedFile::operator=(LockedFile&& other) noexcept {
    // Without this test, assigning a file to itself would close it and let its lock go.
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, -1);
    }
    return *this;
}

bool LockedFile::IsOpen() const {
    return handle_ != -1;
}

std::error_code MakePrivateFolder(const std::string& folder) {
    std::error_code error;
    // The folders above get the default permissions; only the last one is made private, further
    // down.
    std::filesystem::create_directories(FsPath(folder).parent_path(), error);
    if (error) return error;
#ifdef _WIN32
    std::filesystem::create_directory(FsPath(folder), error);
    return error;
#else
    // The mode is given at creation, so the folder is at no moment open to other users.
    if (mkdir(folder.c_str(), 0700) == 0) {
        // The new folder's own name must outlast a crash as well as the journals in it.
        return FlushFolder(CorePath(FsPath(folder).parent_path()));
    }
    // A name that is already there is no error, so the call can be repeated; the parent is flushed
    // only when this call made the folder.
    if (errno == EEXIST) return {};
    return {errno, std::system_category()};
#endif
}

std::error_code RemoveEntry(const std::string& path) {
    std::error_code error;
    // remove reports no error for a path that does not exist, so an entry already gone counts as
    // success, unlike in RemoveFile. A folder that still holds something gives an error.
    std::filesystem::remove(FsPath(path), error);
    return error;
}

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // The overloads taking an error code do not throw. When the folder cannot be opened, error is
    // set before the first test and the list stays empty.
    for (std::filesystem::directory_iterator item(FsPath(folder), error), end;
         !error && item != end; item.increment(error)) {
        names.push_back(CorePath(item->path().filename()));
    }
    return names;
}

#ifdef _WIN32

namespace {

std::error_code SystemError(DWORD error) {
    return {static_cast<int>(error), std::system_category()};
}

HANDLE HandleOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

// Others may read, write, rename and remove the file while it is open, as on POSIX; the lock
// is what keeps two programs apart.
std::error_code OpenLocked(const std::string& path, bool create, std::intptr_t& handle) {
    const std::optional<std::wstring> wide = WideFromUtf8(path);
    if (!wide) return SystemError(ERROR_NO_UNICODE_TRANSLATION);
    const HANDLE file =
        CreateFileW(wide->c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    create ? CREATE_NEW : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD failure = GetLastError();
        // The two expected failures become portable conditions, so callers can test for the same
        // errc on Windows and POSIX.
        if (failure == ERROR_FILE_EXISTS) return std::make_error_code(std::errc::file_exists);
        if (failure == ERROR_FILE_NOT_FOUND)
            return std::make_error_code(std::errc::no_such_file_or_directory);
        return SystemError(failure);
    }
    // Stored before the lock is tried, so that the caller's Close also releases a file that could
    // be opened but not locked.
    handle = reinterpret_cast<std::intptr_t>(file);
    // Zeroed, it makes the range start at byte 0; with the largest length in both halves, the lock
    // also covers bytes appended later.
    OVERLAPPED whole{};
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                   &whole))
        return {};
    return std::make_error_code(std::errc::resource_unavailable_try_again);
}

}  // namespace

std::error_code LockedFile::ReadAll(std::string& bytes) const {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(HandleOf(handle_), &size)) return SystemError(GetLastError());
    bytes.assign(static_cast<std::size_t>(size.QuadPart), '\0');
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(HandleOf(handle_), start, nullptr, FILE_BEGIN))
        return SystemError(GetLastError());
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD read = 0;
        // ReadFile counts in a DWORD, so each read is capped at 1 GiB: a content of 2.5 GiB takes
        // at least three reads.
        const DWORD wanted =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 30));
        if (!ReadFile(HandleOf(handle_), bytes.data() + done, wanted, &read, nullptr))
            return SystemError(GetLastError());
        if (read == 0) break;
        done += read;
    }
    // If the file ended before the size asked for earlier, the unread zero bytes are cut off.
    bytes.resize(done);
    return {};
}

std::error_code LockedFile::Append(std::string_view bytes) const {
    LARGE_INTEGER none{};
    // ReadAll moves the same file pointer, so each append has to seek to the end first.
    if (!SetFilePointerEx(HandleOf(handle_), none, nullptr, FILE_END))
        return SystemError(GetLastError());
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 30));
        if (!WriteFile(HandleOf(handle_), bytes.data(), chunk, &written, nullptr))
            return SystemError(GetLastError());
        // A write may take fewer bytes than offered; the loop goes on with the rest.
        bytes.remove_prefix(written);
    }
    return {};
}

std::error_code LockedFile::Flush() const {
    if (!FlushFileBuffers(HandleOf(handle_))) return SystemError(GetLastError());
    return {};
}

bool LockedFile::IsAt(const std::string& path) const {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(HandleOf(handle_), &information)) return false;
    const std::optional<FileIdentity> there = IdentifyFile(path);
    // A file is known by its volume and a 64-bit index that comes in two halves: high 1 and low 2
    // give 4294967298. The high half is widened before the shift, which 32 bits could not hold.
    return there && there->device == information.dwVolumeSerialNumber &&
           there->inode ==
               ((std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow);
}

void LockedFile::Close() {
    // The handle is reset as it is passed on, so a second Close, or the destructor after one, does
    // nothing.
    if (handle_ != -1) CloseHandle(HandleOf(std::exchange(handle_, -1)));
}

std::error_code FlushFolder(const std::string&) {
    return {};
}

std::error_code RenameOver(const std::string& from, const std::string& to) {
    const std::optional<std::wstring> wideFrom = WideFromUtf8(from);
    const std::optional<std::wstring> wideTo = WideFromUtf8(to);
    if (!wideFrom || !wideTo) return SystemError(ERROR_NO_UNICODE_TRANSLATION);
    // Write-through makes the call return only once the move is on the disk, which matters because
    // FlushFolder does nothing here.
    if (MoveFileExW(wideFrom->c_str(), wideTo->c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return {};
    return SystemError(GetLastError());
}

std::error_code RemoveFile(const std::string& path) {
    const std::optional<std::wstring> wide = WideFromUtf8(path);
    if (!wide) return SystemError(ERROR_NO_UNICODE_TRANSLATION);
    if (DeleteFileW(wide->c_str())) return {};
    return SystemError(GetLastError());
}

std::error_code CanChangeNames(const std::string&) {
    // Windows grants rights per file: a removal that fails says so itself.
    return {};
}

#else

namespace {

std::error_code LastError() {
    return {errno, std::system_category()};
}

// Opens path and locks it without waiting; the descriptor is not handed to programs started later.
std::error_code OpenLocked(const std::string& path, bool create, std::intptr_t& handle) {
    // O_EXCL makes creation fail if the name exists. O_CLOEXEC also guards the lock: a descriptor
    // inherited by another program would keep it held after this one closes its own.
    const int flags = (create ? O_CREAT | O_EXCL : 0) | O_RDWR | O_CLOEXEC;
    int fd = open(path.c_str(), flags, 0600);
    // A journal that cannot be written is still read, so that what it holds can be told.
    if (fd < 0 && !create && (errno == EROFS || errno == EACCES))
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return LastError();
    // As on Windows, stored before locking so that a failed lock still gets its descriptor closed.
    handle = fd;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return {};
    if (errno == EWOULDBLOCK)
        return std::make_error_code(std::errc::resource_unavailable_try_again);
    return LastError();
}

}  // namespace

std::error_code LockedFile::ReadAll(std::string& bytes) const {
    bytes.clear();
    // Read in place once the size is known: a last batch of many files is megabytes.
    struct stat status {};
    // The size only saves reallocations. If it is unknown or has changed, the loop still reads
    // until the end.
    if (fstat(static_cast<int>(handle_), &status) == 0 && status.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[1 << 16];
    for (off_t at = 0;;) {
        // pread takes its position from at and leaves the descriptor's own offset alone. A read
        // interrupted by a signal is tried again from the same place.
        const ssize_t read = pread(static_cast<int>(handle_), buffer, sizeof buffer, at);
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) return LastError();
        if (read == 0) return {};
        bytes.append(buffer, static_cast<std::size_t>(read));
        at += read;
    }
}

std::error_code LockedFile::Append(std::string_view bytes) const {
    const int fd = static_cast<int>(handle_);
    if (lseek(fd, 0, SEEK_END) < 0) return LastError();
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return LastError();
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

std::error_code LockedFile::Flush() const {
    // fdatasync writes the data and the new length needed to read it back, but may leave out
    // metadata such as the modification time.
    if (fdatasync(static_cast<int>(handle_)) != 0) return LastError();
    return {};
}

bool LockedFile::IsAt(const std::string& path) const {
    struct stat open {};
    struct stat there {};
    // Device and inode together identify a file. lstat does not follow a link at path, so a link
    // to this file does not count as the file, and a missing path gives false.
    return fstat(static_cast<int>(handle_), &open) == 0 && lstat(path.c_str(), &there) == 0 &&
           open.st_dev == there.st_dev && open.st_ino == there.st_ino;
}

void LockedFile::Close() {
    if (handle_ != -1) close(static_cast<int>(std::exchange(handle_, -1)));
}

std::error_code FlushFolder(const std::string& folder) {
    // A folder is flushed through a descriptor of its own, for which reading is enough.
    const int fd = open(folder.empty() ? "/" : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return LastError();
    // The error is taken before close, which may overwrite errno.
    const std::error_code error = fsync(fd) == 0 ? std::error_code() : LastError();
    close(fd);
    return error;
}

std::error_code RenameOver(const std::string& from, const std::string& to) {
    // rename replaces the target in one step, so a reader finds either the old journal or the new
    // one under that name.
    if (std::rename(from.c_str(), to.c_str()) == 0) return {};
    return LastError();
}

std::error_code RemoveFile(const std::string& path) {
    if (unlink(path.c_str()) == 0) return {};
    return LastError();
}

std::error_code CanChangeNames(const std::string& folder) {
    // Changing names takes the right to write the folder and to search it. AT_EACCESS checks the
    // effective user, as the later renames will, where the default checks the real one.
    if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0) return {};
    return LastError();
}

#endif

LockedFile LockedFile::Create(const std::string& path, std::error_code& error) {
    LockedFile file;
    error = OpenLocked(path, true, file.handle_);
    // Between the creation and the lock another program may have found the new file empty and
    // removed it.
    if (!error && !file.IsAt(path)) {
        error = std::make_error_code(std::errc::resource_unavailable_try_again);
    }
    // This covers a lock that failed as well as a lost file; when the open itself failed, the
    // handle is still -1 and Close does nothing.
    if (error) file.Close();
    return file;
}

LockedFile LockedFile::OpenExisting(const std::string& path, std::error_code& error) {
    LockedFile file;
    error = OpenLocked(path, false, file.handle_);
    // Another program may have removed or replaced it before the lock was taken.
    if (!error && !file.IsAt(path))
        error = std::make_error_code(std::errc::no_such_file_or_directory);
    // The returned file is therefore open exactly when error is clear. A lock on a replaced file
    // would guard nothing, since other programs would open the new one at this path.
    if (error) file.Close();
    return file;
}

}  // namespace morvane
