#pragma once
// Undo of the last batch: each file goes back to its old name where that is still possible.

#include "core/FileList.h"
#include "core/NameRules.h"
#include "core/Platform.h"
#include "core/RenameBatch.h"

namespace morvane {

// Renames each file of record back to its old path, where the file is still the one the batch put
// at its new path and the old path is free or freed by another file going back. Listed entries
// follow their files, wherever the user has moved their rows. Reports through exactly one alert.
// Returns what is left to undo: each file that did not go back, at the path it has now.
RenameRecord UndoRenames(FileList& files, const RenameRecord& record, Platform& platform,
                         NameCase mode = kNativeNameCase);

}  // namespace morvane
