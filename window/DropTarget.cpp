/*
 * Turns paths dropped, pasted or chosen into either a title file to load or new rows of the file
 * list. PointerOver remembers the last region, and Take reads it once IntakePaths has trimmed the
 * paths: a title file goes back to the caller unloaded, anything else goes through
 * ListIntakePaths. ListPaths takes that same road without looking at the pointer. AddDroppedFiles
 * changes the list before an alert opens.
 */
#include "window/DropTarget.h"

#include <algorithm>
#include <utility>

#include "core/FolderFiles.h"
#include "core/TextRoutines.h"
#include "window/StatusBar.h"

namespace morvane {

namespace {

bool EndsInSeparator(const std::string& path) {
    return !path.empty() && (path.back() == '/' || path.back() == kPathSeparator);
}

// "/" and, on Windows, "C:\" name a root, which has no shorter spelling.
bool IsRoot(const std::string& path) {
    // IntakePaths has already seen a separator at the end, so a single character can only be that
    // separator.
    if (path.size() == 1) return true;
    return kPathSeparator == '\\' && path.size() == 3 && path[1] == ':';
}

void AlertDuplicatesFrom(ScreenPoint centre, Desktop& desktop) {
    desktop.PlayAlertSound();
    desktop.CentredAlert(AlertKind::Error, kDuplicateAlert, centre, kDuplicateAlertDx,
                         kDuplicateAlertDy);
}

// A drop of files asks the file system once, about its first path.
bool AllFolders(const std::vector<std::string>& paths) {
    // all_of holds for an empty range, so without the first test an empty drop would show the
    // folder hint.
    return !paths.empty() && std::all_of(paths.begin(), paths.end(), IsFolder);
}

std::optional<std::string> ListIntakePaths(FileList& files, std::vector<std::string> paths,
                                           Desktop& desktop) {
    // Asked before the move below, which leaves paths without dependable content.
    const bool folders = AllFolders(paths);
    AddDroppedFiles(files, std::move(paths), desktop, desktop.AlertCentre());
    if (!folders) return std::nullopt;
    return kFoldersListedHint;
}

}  // namespace

std::optional<std::string> DropTarget::PointerOver(PointerPlace place) {
    switch (place) {
        case PointerPlace::FileList:
            region_ = PointerRegion::FileSide;
            return std::nullopt;
        case PointerPlace::BottomBar:
            region_ = PointerRegion::FileSide;
            return kExtensionHint;
        case PointerPlace::TitleEditor:
            region_ = PointerRegion::TitleEditor;
            return std::nullopt;
    }
    // Reached only by a value outside the enumerators; the region then stays as it was.
    return std::nullopt;
}

std::optional<std::string> DropTarget::TitleFileOf(const std::vector<std::string>& paths) const {
    if (region_ != PointerRegion::TitleEditor || paths.size() != 1 ||
        !paths.front().ends_with(".txt"))
        return std::nullopt;
    return paths.front();
}

TakenDrop DropTarget::Take(std::vector<std::string> dropped, FileList& files,
                           Desktop& desktop) const {
    std::vector<std::string> paths = IntakePaths(std::move(dropped));
    // At most one of the two results is set, and a title file never reaches the list.
    if (std::optional<std::string> titleFile = TitleFileOf(paths)) return {titleFile, std::nullopt};
    return {std::nullopt, ListIntakePaths(files, std::move(paths), desktop)};
}

std::vector<std::string> IntakePaths(std::vector<std::string> paths) {
    // Strips repeatedly, so "/home/u/dir//" becomes "/home/u/dir", while "//" stops at "/"; an
    // empty path passes through untouched.
    for (std::string& path : paths) {
        while (EndsInSeparator(path) && !IsRoot(path)) path.pop_back();
    }
    return paths;
}

void AddDroppedFiles(FileList& files, std::vector<std::string> paths, Desktop& desktop,
                     ScreenPoint centre) {
    if (files.AddPaths(std::move(paths)).duplicateSeen) AlertDuplicatesFrom(centre, desktop);
}

void AlertDuplicates(Desktop& desktop) {
    AlertDuplicatesFrom(desktop.AlertCentre(), desktop);
}

std::string LeftOutOfPasteStatus(std::size_t skipped) {
    if (skipped == 1) return " 1 copied item was left out: it is not a file on this computer.";
    return " " + std::to_string(skipped) +
           " copied items were left out: they are not files on this computer.";
}

std::optional<std::string> ListPaths(FileList& files, std::vector<std::string> paths,
                                     Desktop& desktop) {
    return ListIntakePaths(files, IntakePaths(std::move(paths)), desktop);
}

}  // namespace morvane
