#pragma once
// The rename command: check the file list against the titles, then rename file i to title i.

#include <string>
#include <vector>

#include "core/FileList.h"
#include "core/NameRules.h"
#include "core/Platform.h"

namespace morvane {

// One file a batch renamed, as an undo needs it.
struct RenamedFile {
    std::string oldPath;
    std::string newPath;
    FileIdentity file;
};

using RenameRecord = std::vector<RenamedFile>;

// Runs the checks and the renames, reporting through exactly one alert. The caller clears the
// status text first. Returns the files it renamed, in list order.
RenameRecord RenameBatch(FileList& files, const TitleLines& titles, Platform& platform,
                         NameCase mode = kNativeNameCase);

}  // namespace morvane
