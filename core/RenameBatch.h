#pragma once
// The rename command: check the file list against the titles, then rename file i to title i.

#include "core/FileList.h"
#include "core/Platform.h"

namespace morvane {

// Runs the checks and the renames, reporting through exactly one alert. The caller clears the
// status text first.
void RenameBatch(FileList& files, const TitleLines& titles, Platform& platform);

}  // namespace morvane
