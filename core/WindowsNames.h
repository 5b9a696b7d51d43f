#pragma once
// Windows' own rules for names: those it refuses or silently changes beyond the forbidden
// characters, and when it takes two paths for one.

#include <string>
#include <string_view>

namespace morvane {

// True for a name ending in a dot or a space (Windows drops them, so the file would not get the
// name recorded for it) and for a reserved device name (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9),
// alone or before an extension, in any case. A title is judged as a whole name: the check cannot
// see whether the file adds an extension after it.
bool WindowsRefusesName(std::string_view name);

#ifdef _WIN32
// The form under which Windows takes two paths for one: '/' as '\', and every letter in the upper
// case NTFS compares by, as the system maps it.
std::string WindowsFoldedPath(std::string_view path);
#endif

// The rule where files live on Windows; other systems take these names as they are.
inline bool SystemRefusesName([[maybe_unused]] std::string_view name) {
#ifdef _WIN32
    return WindowsRefusesName(name);
#else
    return false;
#endif
}

}  // namespace morvane
