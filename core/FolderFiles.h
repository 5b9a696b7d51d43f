#pragma once
// The files a folder holds, one level down: for the companions beside listed files, and for
// listing a dropped folder's files in its place.

#include <locale>
#include <optional>
#include <string>
#include <vector>

namespace morvane {

// A file a folder holds: anything but a folder (a link counts as a file: renaming it renames the
// link). Hidden as a file manager hides it: a name starting with a dot, and on Windows also a
// file marked hidden or system.
struct FolderFile {
    std::string name;
    bool hidden = false;
    bool operator==(const FolderFile&) const = default;
};

// The files of a folder, in the order the system gives them; nothing when it cannot be read.
std::optional<std::vector<FolderFile>> ReadFolderFiles(const std::string& folder);

// Whether the path names a folder itself, not a link to one: a link is renamed as a file is.
bool IsFolder(const std::string& path);

// The paths of the files a folder holds that a file manager shows, in natural order; nothing
// when it cannot be read. Subfolders are not entered.
std::optional<std::vector<std::string>> FilesInside(const std::string& folder,
                                                    const std::locale& locale);

}  // namespace morvane
