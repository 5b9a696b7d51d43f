#pragma once
// Folders on the file list: a folder's row renames the folder itself, and List Files Inside and
// Add Folder… list the files a folder holds instead.

#include <cstddef>
#include <locale>
#include <optional>
#include <string>
#include <vector>

#include "core/FileList.h"
#include "window/Desktop.h"

namespace morvane {

// What a folder's row says of itself, hovered or read out.
inline constexpr char kFolderRowNote[] =
    "A folder: its title renames the folder itself. To rename the files it holds instead, choose "
    "List Files Inside.";
// What the status bar says when List Files Inside finds no folder among the selected rows.
inline constexpr char kNoFolderSelectedHint[] =
    " Hint:- List Files Inside lists the files held by the selected rows' folders. Select the rows "
    "of folders first.";

// Why a folder gives no files to list, for the status bar.
std::string UnreadableFolderStatus(const std::string& folder);
std::string FolderWithoutFilesStatus(const std::string& folder);

// The files a folder holds as Add Folder… and List Files Inside list them (FilesInside), or the
// status that says why there are none.
struct FolderContents {
    std::vector<std::string> paths;
    std::string status;  // "" when there are paths
};
FolderContents ContentsOfFolder(const std::string& folder, const std::locale& locale);

// List Files Inside: each folder among the selected rows gives way to the files it holds, in its
// place, except those already listed, which sound the duplicate alert. A folder that cannot be
// read or holds no files keeps its row. Gives the status to show, if any.
std::optional<std::string> ListFilesInside(FileList& files,
                                           const std::vector<std::size_t>& selected,
                                           Desktop& desktop, const std::locale& locale);

}  // namespace morvane
