#pragma once
// The program's paths as std::filesystem takes them: the file system's own bytes on POSIX, UTF-8
// on Windows, where a path through the ANSI code page would name another file.

#include <filesystem>
#include <string>

namespace morvane {

inline std::filesystem::path FsPath(const std::string& path) {
#ifdef _WIN32
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
#else
    return std::filesystem::path(path);
#endif
}

inline std::string CorePath(const std::filesystem::path& path) {
#ifdef _WIN32
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
#else
    return path.native();
#endif
}

}  // namespace morvane
