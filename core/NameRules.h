#pragma once
// How the file system tells names apart, and how long a name it takes.

#include <cstddef>
#include <string>
#include <string_view>

namespace morvane {

// Exact: names are compared as bytes (Linux). Folded: letters of either case name the same file
// (Windows, macOS).
enum class NameCase { Exact, Folded };

#if defined(_WIN32) || defined(__APPLE__)
inline constexpr NameCase kNativeNameCase = NameCase::Folded;
#else
inline constexpr NameCase kNativeNameCase = NameCase::Exact;
#endif

// The longest file name the file system takes: bytes on Linux, UTF-16 units on Windows.
inline constexpr std::size_t kMaxNameLength = 255;

// The form under which two paths name the same file. On Windows, folding takes '/' for '\' and
// every letter to the upper case NTFS compares by, as the system maps it. Elsewhere it folds ASCII
// letters only: macOS would also fold other letters and Unicode normalization, which waits for a
// macOS build that can test it. Spellings a key misses are still caught by comparing file
// identities, and the no-replace rename never overwrites either way.
std::string PathKey(std::string_view path, NameCase mode);

bool NameTooLong(std::string_view name);

}  // namespace morvane
