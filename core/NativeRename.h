#pragma once
// The operating system's rename that never replaces an existing file, and the identity of a file.

#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

#include "core/Platform.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace morvane {

// Renames from to to within the file system. Fails with errc::file_exists when to exists; never
// overwrites. A target equal to the source succeeds without touching anything. A path holding a
// zero byte fails with errc::invalid_argument.
std::error_code RenameNoReplace(const std::string& from, const std::string& to);

// RenameNoReplace, done only while the file at from is still file (StillTheFile), as looked at
// just before the system call: another file there fails with RenameError::FileReplaced, and no
// file there with errc::no_such_file_or_directory.
std::error_code RenameIfStill(const std::string& from, const std::string& to,
                              const FileIdentity& file);

// The file at path itself, a link not followed: device, file number and kind, which a rename
// keeps, and its looks where the file system does not keep numbers. Nothing when no file is there
// or it cannot be reached.
std::optional<FileIdentity> IdentifyFile(const std::string& path);
// The same, where it is known whether the file system keeps file numbers (KeepsFileNumbers).
std::optional<FileIdentity> IdentifyFile(const std::string& path, bool numbersKept);

#ifndef _WIN32
// Whether the file system holding folder keeps the numbers of its files for good.
bool KeepsFileNumbers(const std::string& folder);

// The kind of file a status's mode names.
inline FileKind KindOfMode(mode_t mode) {
    if (S_ISREG(mode)) return FileKind::File;
    if (S_ISDIR(mode)) return FileKind::Folder;
    if (S_ISLNK(mode)) return FileKind::Link;
    return FileKind::Other;
}

// The identity a looked-up status names, with its looks where numbers are not kept.
FileIdentity IdentityOf(const struct stat& status, bool numbersKept = true);

// The same guarantee where the file system lacks a no-replace rename: the target name is first
// created exclusively (an empty file, or a folder for a folder), then the source is renamed over
// that reservation, which is removed again when the rename fails. The rename never acts on the
// reservation itself: where the source turns out to be it, or to be gone from a folder that may
// take its spelling for the target's, the move fails with errc::no_such_file_or_directory.
std::error_code RenameOverReservation(const std::string& from, const std::string& to);
#endif

}  // namespace morvane
