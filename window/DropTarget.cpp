#include "window/DropTarget.h"

#include <utility>

#include "core/TextRoutines.h"
#include "window/StatusBar.h"

namespace morvane {

namespace {

bool EndsInSeparator(const std::string& path) {
    return !path.empty() && (path.back() == '/' || path.back() == kPathSeparator);
}

// "/" and, on Windows, "C:\" name a root, which has no shorter spelling.
bool IsRoot(const std::string& path) {
    if (path.size() == 1) return true;
    return kPathSeparator == '\\' && path.size() == 3 && path[1] == ':';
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
    return std::nullopt;
}

std::optional<std::string> DropTarget::TitleFileOf(const std::vector<std::string>& paths) const {
    if (region_ != PointerRegion::TitleEditor || paths.size() != 1 ||
        !paths.front().ends_with(".txt"))
        return std::nullopt;
    return paths.front();
}

std::optional<std::string> DropTarget::Take(std::vector<std::string> dropped, FileList& files,
                                            Desktop& desktop) const {
    std::vector<std::string> paths = IntakePaths(std::move(dropped));
    if (std::optional<std::string> titleFile = TitleFileOf(paths)) return titleFile;
    AddDroppedFiles(files, std::move(paths), desktop, desktop.AlertCentre());
    return std::nullopt;
}

std::vector<std::string> IntakePaths(std::vector<std::string> paths) {
    for (std::string& path : paths) {
        while (EndsInSeparator(path) && !IsRoot(path)) path.pop_back();
    }
    return paths;
}

void AddDroppedFiles(FileList& files, std::vector<std::string> paths, Desktop& desktop,
                     ScreenPoint centre) {
    if (!files.AddPaths(std::move(paths)).duplicateSeen) return;
    desktop.PlayAlertSound();
    desktop.CentredAlert(AlertKind::Error, kDuplicateAlert, centre, kDuplicateAlertDx,
                         kDuplicateAlertDy);
}

}  // namespace morvane
