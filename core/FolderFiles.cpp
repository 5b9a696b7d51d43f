/*
 * Lists the files of one folder and tells a folder from a link to one, with separate code for
 * Windows and POSIX behind the same functions. FilesInside builds on ReadFolderFiles: it drops the
 * hidden entries, joins each remaining name to the folder and puts the paths in natural order. An
 * unreadable folder comes back as nullopt through both, so callers can tell it from an empty one.
 */
#include "core/FolderFiles.h"

#include <string_view>

#include "core/FileList.h"
#include "core/NaturalOrder.h"
#include "core/TextRoutines.h"

#ifdef _WIN32
#include <windows.h>

#include "core/WideText.h"
#else
#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#endif

namespace morvane {
namespace {

bool IsDotName(std::string_view name) {
    return name.starts_with('.');
}

// A root keeps its one separator: "/" and "C:\\" hold "/a" and "C:\\a".
std::string PathIn(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (!path.ends_with(kPathSeparator)) path += kPathSeparator;
    return path.append(name);
}

}  // namespace

#ifdef _WIN32

std::optional<std::vector<FolderFile>> ReadFolderFiles(const std::string& folder) {
    // The search takes a pattern, not a folder: "C:\\a" becomes "C:\\a\\*", which matches each
    // name in it.
    const std::optional<std::wstring> pattern = WideFromUtf8(PathIn(folder, "*"));
    if (!pattern) return std::nullopt;
    WIN32_FIND_DATAW found;
    const HANDLE search =
        FindFirstFileExW(pattern->c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                         FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) return std::nullopt;
    std::vector<FolderFile> files;
    do {
        // In a do-while, continue goes to the condition, so the search still advances. The entries
        // "." and ".." are folders too and drop out here.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        std::string name = Utf8FromWide(found.cFileName);
        const bool hidden = IsDotName(name) || (found.dwFileAttributes &
                                                (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
        files.push_back({std::move(name), hidden});
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return files;
}

bool IsFolder(const std::string& path) {
    const std::optional<std::wstring> wide = WideFromUtf8(path);
    if (!wide) return false;
    const DWORD attributes = GetFileAttributesW(wide->c_str());
    // Junctions and symbolic links to folders carry the directory bit as well; the reparse test is
    // what excludes them.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

#else

namespace {

// Whether a folder entry is a file in FolderFile's sense: the entry's own type where the file
// system gives it, else the file's.
bool IsFileEntry(const std::string& folder, const dirent& entry) {
    if (entry.d_type != DT_UNKNOWN) return entry.d_type == DT_REG || entry.d_type == DT_LNK;
    struct stat status {};
    const std::string path = PathIn(folder, entry.d_name);
    // lstat looks at the entry itself, so a link stays a link. An entry that vanished since it was
    // listed fails here and is left out.
    return lstat(path.c_str(), &status) == 0 &&
           (S_ISREG(status.st_mode) || S_ISLNK(status.st_mode));
}

}  // namespace

// Read directly: a directory iterator makes a path of each entry, and a folder may hold many.
std::optional<std::vector<FolderFile>> ReadFolderFiles(const std::string& folder) {
    // PathIn turns an empty folder and "a" into "/a", so the empty folder has to be opened as the
    // root for the two to agree.
    const std::string opened = folder.empty() ? "/" : folder;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(opened.c_str()), &closedir);
    if (!dir) return std::nullopt;
    std::vector<FolderFile> files;
    while (const dirent* entry = readdir(dir.get())) {
        if (!IsFileEntry(folder, *entry)) continue;
        // The name is copied into the string now, because the next readdir may overwrite the
        // entry.
        files.push_back({entry->d_name, IsDotName(entry->d_name)});
    }
    return files;
}

bool IsFolder(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

#endif

std::optional<std::vector<std::string>> FilesInside(const std::string& folder,
                                                    const std::locale& locale) {
    std::optional<std::vector<FolderFile>> files = ReadFolderFiles(folder);
    if (!files) return std::nullopt;
    std::vector<FileEntry> shown;
    shown.reserve(files->size());
    for (FolderFile& file : *files) {
        if (file.hidden) continue;
        // The path must be built before the next line moves the name away.
        std::string path = PathIn(folder, file.name);
        shown.push_back({std::move(file.name), std::move(path)});
    }
    std::vector<std::string> paths;
    paths.reserve(shown.size());
    for (const std::size_t i : NaturalOrder(shown, locale))
        paths.push_back(std::move(shown[i].path));
    return paths;
}

}  // namespace morvane
