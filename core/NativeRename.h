#pragma once
// The operating system's rename that never replaces an existing file, and the identity of a file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>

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

// The folders of one run of renames, each opened at its first rename there and held until the
// run ends: a rename within a folder, and the look at its file just before, then find the names
// in the folder alone, not along the whole path. Released between runs, since a folder may be
// moved meanwhile. Windows renames by the paths.
class HeldFolders {
public:
    HeldFolders() = default;
    ~HeldFolders();
    HeldFolders(const HeldFolders&) = delete;
    HeldFolders& operator=(const HeldFolders&) = delete;

    // RenameIfStill, its names found from their folder where both are in one.
    std::error_code RenameIfStill(const std::string& from, const std::string& to,
                                  const FileIdentity& file);
    // Lets every folder go.
    void Release();

#ifndef _WIN32
private:
    static constexpr std::size_t kMostHeld = 64;
    // The descriptor held for folder, or -1 where it cannot be opened.
    int Held(std::string_view folder);

    std::unordered_map<std::string, int> held_;
    std::unordered_map<std::string, int>::iterator last_ = held_.end();
#endif
};

// The file at path itself, a link not followed: device, file number and kind, which a rename
// keeps, its birth time where the file system gives one, and its looks where the file system does
// not keep numbers (without their digest: ContentDigest takes it). Nothing when no file is there
// or it cannot be reached.
std::optional<FileIdentity> IdentifyFile(const std::string& path);

// What tells a file on a file system: its number, and its birth time where that is the file's own
// for good; or its looks, where numbers are not kept.
enum class Numbering : std::uint8_t { Looks, Number, NumberAndBirth };

// The same, where it is known what tells a file there (NumberingOf).
std::optional<FileIdentity> IdentifyFile(const std::string& path, Numbering numbering);

// The time now as file times are given, in nanoseconds since the epoch: the precise clock, which
// the coarse one the file systems read lags.
std::int64_t NowInNanoseconds();

// What the file at path carries, as FileLooks::content keeps it: a digest of a file's first bytes,
// or of the names, kinds and sizes of what a folder holds; zero where it cannot be read.
std::uint64_t ContentDigest(const std::string& path, FileKind kind);

// StillTheFile, where then has a digest that found lacks: it is taken from path first, and only
// when the rest of the looks already agree.
bool StillTheFileAt(const FileIdentity& then, const std::optional<FileIdentity>& found,
                    const std::string& path);

#ifdef _WIN32
// IdentifyFile of a file on the volume whose serial number is given, as VolumeSerialOf tells it of
// the file's folder.
std::optional<FileIdentity> IdentifyFileOnVolume(const std::string& path, std::uint32_t serial);
std::optional<std::uint32_t> VolumeSerialOf(const std::string& folder);
#else
// What tells a file on the file system holding folder. An overlay keeps numbers, but gives a file
// its upper layer's birth time once it is changed or renamed, so births tell only elsewhere.
Numbering NumberingOf(const std::string& folder);

// The kind of file a status's mode names.
inline FileKind KindOfMode(mode_t mode) {
    if (S_ISREG(mode)) return FileKind::File;
    if (S_ISDIR(mode)) return FileKind::Folder;
    if (S_ISLNK(mode)) return FileKind::Link;
    return FileKind::Other;
}

// The identity a looked-up status names, with its looks where numbers are not kept.
FileIdentity IdentityOf(const struct stat& status, bool numbersKept = true);
FileIdentity IdentityOf(const struct statx& status, Numbering numbering);

// Whether a rename to path may go through a reservation (RenameOverReservation): its file system
// may not take the no-replace flag.
bool MayReserveTarget(const std::string& path);

// The same guarantee where the file system lacks a no-replace rename: the target name is first
// created exclusively (an empty file, or a folder for a folder), then the source is renamed over
// that reservation, which is removed again when the rename fails. The rename never acts on the
// reservation itself: where the source turns out to be it, or to be gone from a folder that may
// take its spelling for the target's, the move fails with errc::no_such_file_or_directory. The
// file gets its own times back: some file systems (fusefat) give it the reservation's.
std::error_code RenameOverReservation(const std::string& from, const std::string& to);
#endif

}  // namespace morvane
