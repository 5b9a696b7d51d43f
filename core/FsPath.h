#pragma once
// The program's paths as std::filesystem takes them: the file system's own bytes on POSIX, UTF-8
// on Windows, where a path through the ANSI code page would name another file.

#include <filesystem>
#include <string>

#ifdef _WIN32
#include "core/WideText.h"
#endif

namespace morvane {

// On Windows through WideFromUtf8, so a name holding an unpaired surrogate is still found. Text
// that is not UTF-8 gives the empty path, which names no file.
inline std::filesystem::path FsPath(const std::string& path) {
#ifdef _WIN32
    return std::filesystem::path(WideFromUtf8(path).value_or(std::wstring()));
#else
    return std::filesystem::path(path);
#endif
}

inline std::string CorePath(const std::filesystem::path& path) {
#ifdef _WIN32
    return Utf8FromWide(path.native());
#else
    return path.native();
#endif
}

}  // namespace morvane
