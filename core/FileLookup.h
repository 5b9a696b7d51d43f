#pragma once
// The identities of many files at once, as a batch needs them before it touches anything.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Platform.h"

namespace morvane {

// IdentifyFile of each path, in order. Where many of the paths share a folder that holds not
// many more files, on a file system whose listing numbers files as they number themselves, the
// folder is read once instead of each path being looked up: one system call reads a thousand names.
// A name the folder does not hold is still looked up by itself when the file system could know it
// under another spelling (other letter case, letters beyond ASCII).
std::vector<std::optional<FileIdentity>> IdentifyFiles(const std::vector<std::string_view>& paths);
std::vector<std::optional<FileIdentity>> IdentifyFiles(const std::vector<std::string>& paths);

// The paths as views, for IdentifyFiles.
std::vector<std::string_view> PathViews(const std::vector<std::string>& paths);

}  // namespace morvane
