#pragma once
// How the file system tells names apart, and how long a name it takes.

#include <climits>
#include <cstddef>
#include <string>
#include <string_view>

namespace morvane {

// Exact: names are compared as bytes (Linux). Folded: letters of either case name the same file
// (Windows, macOS, and memory cards and case-folded folders on Linux).
enum class NameCase { Exact, Folded };

#if defined(_WIN32) || defined(__APPLE__)
inline constexpr NameCase kNativeNameCase = NameCase::Folded;
#else
inline constexpr NameCase kNativeNameCase = NameCase::Exact;
#endif

// The longest file name the file system takes: bytes on Linux, UTF-16 units on Windows.
inline constexpr std::size_t kMaxNameLength = 255;

// The longest path the system takes, its terminating zero counted: bytes on Linux, UTF-16 units
// on Windows, in the "\\?\" form that long paths are handed over in, its prefix counted.
#ifdef _WIN32
inline constexpr std::size_t kMaxPathLength = 32767;
#else
inline constexpr std::size_t kMaxPathLength = PATH_MAX;
#endif

// The form under which two paths name the same file. On Windows, folding takes '/' for '\' and
// every letter to the upper case NTFS compares by, as the system maps it. Elsewhere it compares as
// widely as a folding file system may: the simple case folding of every Unicode character, and
// canonical decomposition as ext4's folding folders and macOS compare by (memory cards do not
// decompose, so there two names are taken for one that the card tells apart: folding too much only
// refuses a batch, folding too little would rename half of it). Bytes that are not UTF-8 are
// compared as they are.
std::string PathKey(std::string_view path, NameCase mode);

bool NameTooLong(std::string_view name);
bool PathTooLong(std::string_view path);

}  // namespace morvane
