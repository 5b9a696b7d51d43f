#pragma once
// The main window as the drop target: where the pointer was last seen decides whether a dropped
// text file becomes the titles or joins the file list.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/FileList.h"
#include "window/Desktop.h"

namespace morvane {

// The parts of the window whose pointer movements count.
enum class PointerPlace { FileList, BottomBar, TitleEditor };

// Where the pointer was last seen moving: the bottom bar counts as the file side.
enum class PointerRegion { Nowhere = 0, FileSide = 1, TitleEditor = 2 };

inline constexpr char kDuplicateAlert[] = "One or more dropped files were already on the list.";
inline constexpr int kDuplicateAlertDx = 161;
inline constexpr int kDuplicateAlertDy = 60;
// What the status bar says once folders alone were taken in: each row renames its folder.
inline constexpr char kFoldersListedHint[] =
    " Hint:- Folders are listed as themselves, so their titles rename the folders. To rename the "
    "files inside, select their rows and choose List Files Inside in the list's menu.";
// What it says when Ctrl+V on the file list finds no files on the clipboard.
inline constexpr char kNoFilesPastedHint[] =
    " Hint:- The clipboard holds no files. Copy files in a file manager, then press Ctrl+V on the "
    "file list.";
// What it says when some of the items pasted name no file of this computer.
std::string LeftOutOfPasteStatus(std::size_t skipped);

// A drop taken in: the title file it loads, or the status its listing shows, if either.
struct TakenDrop {
    std::optional<std::string> titleFile;
    std::optional<std::string> status;
    bool operator==(const TakenDrop&) const = default;
};

class DropTarget {
public:
    PointerRegion Region() const { return region_; }
    // Notes the pointer moving over place, a drag passing over it included; returns the status
    // text the place shows, where it shows one.
    std::optional<std::string> PointerOver(PointerPlace place);
    // The title file a drop of these paths loads: a single ".txt" file dropped while the pointer
    // was last over the title editor. Any other drop joins the file list.
    std::optional<std::string> TitleFileOf(const std::vector<std::string>& paths) const;
    // Takes a drop in through the intake: gives the title file it loads, for the window to load
    // it, or lists its paths (ListPaths).
    TakenDrop Take(std::vector<std::string> dropped, FileList& files, Desktop& desktop) const;

private:
    PointerRegion region_ = PointerRegion::Nowhere;
};

// Every path the window takes in, dropped or given at start, passes through here: trailing
// separators go ("/home/u/dir/" is the folder "dir"), or the row would show no name and a title
// would rename the folder into itself. A root keeps its one separator.
std::vector<std::string> IntakePaths(std::vector<std::string> paths);

// Lists the paths not listed yet. New files are listed first; only then does a path already
// listed, or repeated in the drop, sound the alert, placed from centre.
void AddDroppedFiles(FileList& files, std::vector<std::string> paths, Desktop& desktop,
                     ScreenPoint centre);
// The alert of AddDroppedFiles, for files listed some other way.
void AlertDuplicates(Desktop& desktop);

// The road onto the file list of every path taken in but a title file: dropped, given at start,
// chosen in the file dialog or pasted. Lists them (IntakePaths, AddDroppedFiles placed from the
// alert centre); gives kFoldersListedHint when they were all folders.
std::optional<std::string> ListPaths(FileList& files, std::vector<std::string> paths,
                                     Desktop& desktop);

}  // namespace morvane
