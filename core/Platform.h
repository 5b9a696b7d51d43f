#pragma once
// The few outside services the core needs: renaming and identifying files, and telling how far a
// batch has come. The program implements them with the operating system; tests record them. What
// the core has to show or ask it returns, for the window to show (window/Desktop.h).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace morvane {

enum class AlertKind { Error, Information };

struct ScreenPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// What kind of file a directory entry names; a rename keeps it.
enum class FileKind : std::uint8_t { Unknown, File, Folder, Link, Other };

// What a rename keeps of a file besides its number and kind: for a file that is not a folder, its
// size and last modification in nanoseconds since the epoch. A folder's size and time change with
// what it holds, so they are left at zero. Where files of a batch look alike, or a folder is
// involved, what the file itself carries tells it apart: a digest of a file's first bytes, or of
// the names, kinds and sizes a folder holds; zero where it was not taken.
struct FileLooks {
    std::uint64_t size = 0;
    std::int64_t modified = 0;
    std::uint64_t content = 0;
    bool operator==(const FileLooks&) const = default;
};

// How much a file's birth time is known: not at all; exactly, as the file system gives it; or no
// later than a moment, where the file was found in a folder's listing, which gives no times.
enum class BirthKnown : std::uint8_t { No, Exactly, NoLaterThan };

// Which file a directory entry names: a rename keeps it, and two spellings of one name on a
// file system that ignores case give the same identity.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    FileKind kind = FileKind::Unknown;
    // Set where the file system may give the file another number later (FUSE numbers files per
    // lookup, and afresh once the kernel forgets them; FAT and exFAT number them as they are
    // read in): there the number tells the file only for a while, and its looks tell it later.
    std::optional<FileLooks> looks;
    // Where numbers are kept, a number freed by a removed file may be given to the next file made
    // (ext4 does so at once): the birth time, in nanoseconds since the epoch, tells them apart.
    std::int64_t born = 0;
    BirthKnown birth = BirthKnown::No;
    // Two names of one file at one moment: the same device, number and kind.
    bool operator==(const FileIdentity& other) const {
        return device == other.device && inode == other.inode && kind == other.kind;
    }
};

// Whether the birth time found now fits the one known then: a file made later is another file.
inline bool BirthFits(const FileIdentity& then, const FileIdentity& now) {
    if (now.birth != BirthKnown::Exactly) return true;
    if (then.birth == BirthKnown::Exactly) return now.born == then.born;
    if (then.birth == BirthKnown::NoLaterThan) return now.born <= then.born;
    return true;
}

// Whether two looks are one file's: the same size and time, and the same digest where both have
// one.
inline bool LooksAlike(const FileLooks& then, const FileLooks& now) {
    if (then.size != now.size || then.modified != now.modified) return false;
    return then.content == 0 || now.content == 0 || then.content == now.content;
}

// Whether the file found now is the file found then, perhaps long ago: the same number and a
// birth that fits where the file system keeps numbers, else the same device and looks. A digest
// known then and not taken now is taken by the caller first (StillTheFileAt), who can read it.
inline bool StillTheFile(const FileIdentity& then, const FileIdentity& now) {
    if (!then.looks) return then == now && BirthFits(then, now);
    return then.device == now.device && then.kind == now.kind && now.looks &&
           LooksAlike(*then.looks, *now.looks);
}

// The same, where found may hold no file at all.
inline bool StillTheFile(const FileIdentity& then, const std::optional<FileIdentity>& found) {
    return found && StillTheFile(then, *found);
}

struct FileIdentityHash {
    std::size_t operator()(const FileIdentity& identity) const {
        return std::hash<std::uint64_t>()(identity.inode) ^
               (std::hash<std::uint64_t>()(identity.device) << 1);
    }
};

// A question with a row of buttons, answered by the button pressed: the window asks it.
struct Question {
    std::string caption;
    std::string text;
    std::vector<std::string> buttons;  // in the order shown
    std::size_t defaultButton = 0;     // Enter presses it
    std::size_t escapeButton = 0;      // Esc and the close box press it
};

class Platform {
public:
    virtual ~Platform() = default;

    // Renames a file or folder without ever replacing an existing one, and only while the file at
    // from is still file: one put there since fails with RenameError::FileReplaced. A target equal
    // to the source is a success that touches nothing.
    virtual std::error_code RenameFile(const std::string& from, const std::string& to,
                                       const FileIdentity& file) = 0;
    // The file at each path itself (a link is not followed), or nothing where no file is there.
    virtual std::vector<std::optional<FileIdentity>> IdentifyFiles(
        const std::vector<std::string_view>& paths) = 0;
    // How far the renaming has come: 0 as it starts, then after each file; done == total ends it.
    virtual void BatchProgress(std::size_t done, std::size_t total) = 0;
    // How far the checks before a batch's first rename have come, in steps: 0 as they start;
    // done == total ends them. They ask the system about every file, which takes a while for many.
    virtual void CheckProgress(std::size_t /*done*/, std::size_t /*total*/) {}
    // After each run of renames, however it ended: a platform that held open the folders it
    // renamed in (HeldFolders) lets them go, since a folder may be moved before the next run.
    virtual void EndRenames() {}
};

}  // namespace morvane
