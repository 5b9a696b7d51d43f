#pragma once
// Windows' own rules for names: those it refuses or silently changes beyond the forbidden
// characters, and when it takes two paths for one.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

// A reserved device name (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9), alone or before an
// extension, in any case: Windows opens the device, and no file can have the name. A title and
// the name it gives a file are the same device name, the file's extension starting with a dot.
bool IsDeviceName(std::string_view name);

// Windows drops the dots and spaces a file name ends with: the name the file would get.
std::string_view WithoutDroppedEnd(std::string_view name);

// Whether Windows would give the file another name than this one.
bool WindowsDropsEnd(std::string_view name);

#ifdef _WIN32
// The UTF-16 path the system is handed for path; nothing when path is not UTF-8. An absolute path
// too long for the plain form goes in the "\\?\" form, which the system takes as spelt (no "."
// or ".." is resolved), with '\' between its parts.
std::optional<std::wstring> SystemPath(std::string_view path);

// How many units SystemPath adds to a path too long for the plain form: 4 for "\\?\", 6 where
// "\\?\UNC\" stands for the "\\" of a share.
std::size_t LongFormExtra(std::string_view path);

// The form under which Windows takes two paths for one: '/' as '\', and every letter in the upper
// case NTFS compares by, as the system maps it.
std::string WindowsFoldedPath(std::string_view path);
#endif

// The rules where files live on Windows; other systems take these names as they are.
inline bool SystemReservesName([[maybe_unused]] std::string_view name) {
#ifdef _WIN32
    return IsDeviceName(name);
#else
    return false;
#endif
}

inline bool SystemDropsEnd([[maybe_unused]] std::string_view name) {
#ifdef _WIN32
    return WindowsDropsEnd(name);
#else
    return false;
#endif
}

}  // namespace morvane
