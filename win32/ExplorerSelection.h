#pragma once
// Explorer's "Rename with Morvane" starts the program once per selected item, each with the
// selection switch before its item. The first of those processes gathers the items of the others,
// which end at once, so that one window lists the whole selection.

#include <optional>
#include <string>
#include <vector>

// Comes first on the command line of a start from Explorer's verb.
inline constexpr wchar_t kSelectionSwitch[] = L"/selection";

// The paths to list, given the command line's arguments (without the program's name): these
// arguments, or after the selection switch this process's items followed by those of the processes
// Explorer starts beside it, as they arrive. Nothing when this process handed its items to the
// first one and should end without a window.
std::optional<std::vector<std::wstring>> PathsToList(std::vector<std::wstring> arguments);
