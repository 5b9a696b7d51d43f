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

// Gives digests (FileLooks::content) to the files of one plan that their looks alone may not tell
// apart later: every folder, every file that looks like another of them, and every file changed so
// lately that another put in its place could be given its size and time. files[i] is at paths[i];
// those found where numbers are kept need none. A card of ten thousand photos, each of its own
// size or time, reads none.
void DigestWhereAlike(const std::vector<std::string_view>& paths,
                      const std::vector<FileIdentity*>& files);

// The paths as views, for IdentifyFiles.
std::vector<std::string_view> PathViews(const std::vector<std::string>& paths);

}  // namespace morvane
