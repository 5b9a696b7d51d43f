#include "core/BatchRights.h"

#include "core/TextRoutines.h"

#ifdef _WIN32
#include <windows.h>

#include "core/WindowsNames.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#endif

namespace morvane {
namespace {

#ifdef _WIN32

// Opening a file for deletion asks what a rename asks: the right to remove its name from its
// folder, and that no program holding it open forbids that.
RightFault FaultOfFile(std::string_view path) {
    const std::optional<std::wstring> wide = SystemPath(path);
    if (!wide) return RightFault::None;  // the rename reports it
    const HANDLE file = CreateFileW(
        wide->c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return RightFault::None;
    }
    switch (GetLastError()) {
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return RightFault::OpenElsewhere;
        case ERROR_WRITE_PROTECT:
            return RightFault::ReadOnlyDrive;
        case ERROR_ACCESS_DENIED:
            return RightFault::NoRight;
        default:
            return RightFault::None;  // gone, or not ours to judge: the rename reports it
    }
}

#else

constexpr std::uint64_t kMarks = STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND;

// What a folder decides for every file in it, and what its files must be asked.
struct FolderRights {
    RightFault fault = RightFault::None;
    int descriptor = -1;        // to ask its files by name
    bool marksKnown = false;    // its file system tells immutable and append-only marks
    bool ownerDecides = false;  // sticky, and neither ours nor are we the administrator
    ~FolderRights() {
        if (descriptor >= 0) close(descriptor);
    }
};

void AskFolder(const std::string& spelling, FolderRights& rights) {
    const std::string path = spelling.empty() ? "/" : spelling;
    // A folder that is not there leaves its files to be found missing.
    rights.descriptor = open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct statx status {};
    if (rights.descriptor < 0 ||
        statx(rights.descriptor, "", AT_EMPTY_PATH, STATX_MODE | STATX_UID, &status) != 0)
        return;
    // Marks first: an immutable folder refuses writing to everyone.
    if ((status.stx_attributes & kMarks) != 0) {
        rights.fault = RightFault::FolderLocked;
        return;
    }
    if (faccessat(AT_FDCWD, path.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        if (errno == EROFS) rights.fault = RightFault::ReadOnlyDrive;
        if (errno == EACCES || errno == EPERM) rights.fault = RightFault::FolderClosed;
        return;
    }
    rights.marksKnown = (status.stx_attributes_mask & kMarks) != 0;
    const uid_t user = geteuid();
    rights.ownerDecides = (status.stx_mode & S_ISVTX) != 0 && user != 0 && user != status.stx_uid;
}

RightFault FaultOfFile(const FolderRights& folder, std::string_view path) {
    if (folder.fault != RightFault::None) return folder.fault;
    if (folder.descriptor < 0 || (!folder.marksKnown && !folder.ownerDecides)) {
        return RightFault::None;
    }
    const std::string name(FileNamePart(path));
    struct statx status {};
    if (statx(folder.descriptor, name.c_str(), AT_SYMLINK_NOFOLLOW,
              folder.ownerDecides ? STATX_UID : 0u, &status) != 0)
        return RightFault::None;  // found missing by the batch's own check
    if ((status.stx_attributes & STATX_ATTR_IMMUTABLE) != 0) return RightFault::FileImmutable;
    if ((status.stx_attributes & STATX_ATTR_APPEND) != 0) return RightFault::FileAppendOnly;
    if (folder.ownerDecides && status.stx_uid != geteuid()) return RightFault::OwnedByAnother;
    return RightFault::None;
}

#endif

}  // namespace

std::vector<RightFault> RightFaults(const std::vector<std::string_view>& paths,
                                    const BatchFolders& folders, RightsAsked asked) {
    std::vector<RightFault> faults(paths.size(), RightFault::None);
#ifdef _WIN32
    // Windows grants the right per file.
    (void)folders;
    if (asked == RightsAsked::FoldersAlone) return faults;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (!paths[i].empty()) faults[i] = FaultOfFile(paths[i]);
    }
#else
    // Each folder is asked when the first of its files is.
    std::vector<FolderRights> rights(folders.SpellingCount());
    std::vector<bool> folderAsked(folders.SpellingCount(), false);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (paths[i].empty() || paths[i].find('\0') != std::string_view::npos) continue;
        const std::size_t spelling = folders.SpellingOfEntry(i);
        if (!folderAsked[spelling]) {
            folderAsked[spelling] = true;
            AskFolder(folders.Spelling(spelling), rights[spelling]);
        }
        faults[i] = asked == RightsAsked::FoldersAlone ? rights[spelling].fault
                                                       : FaultOfFile(rights[spelling], paths[i]);
    }
#endif
    return faults;
}

std::optional<MissingRight> FirstMissingRight(const std::vector<PlannedMove>& moves,
                                              const BatchFolders& folders) {
    std::vector<std::string_view> paths;
    paths.reserve(moves.size());
    for (const PlannedMove& move : moves) {
        paths.push_back(move.from == move.to ? std::string_view() : std::string_view(move.from));
    }
    return FirstMissingRight(paths, folders);
}

std::optional<MissingRight> FirstMissingRight(const std::vector<std::string_view>& paths,
                                              const BatchFolders& folders) {
    const std::vector<RightFault> faults = RightFaults(paths, folders);
    for (std::size_t i = 0; i < faults.size(); ++i) {
        if (faults[i] != RightFault::None) return MissingRight{i, faults[i]};
    }
    return std::nullopt;
}

}  // namespace morvane
