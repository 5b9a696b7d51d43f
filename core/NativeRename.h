#pragma once
// The operating system's rename that never replaces an existing file.

#include <string>
#include <system_error>

namespace morvane {

// Renames from to to within the file system. Fails with errc::file_exists when to exists; never
// overwrites. A target equal to the source succeeds without touching anything.
std::error_code RenameNoReplace(const std::string& from, const std::string& to);

}  // namespace morvane
