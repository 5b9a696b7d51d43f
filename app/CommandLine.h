#pragma once
// The program's command line: morvane [OPTION]... [FILE|FOLDER]... Help, the version, every
// mistake and the commands run from a shell end here, before any window or toolkit exists, so
// they need no display; on Windows as on Linux.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

struct StartRequest {
    std::optional<int> exitStatus;   // set when the program ends here, without a window
    std::vector<std::string> paths;  // to list at start: absolute, as the file system's bytes
};

// Reads the arguments after the program's name, printing to out and err.
StartRequest ReadCommandLine(const std::vector<std::string>& arguments, std::istream& in,
                             std::ostream& out, std::ostream& err);
