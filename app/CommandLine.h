#pragma once
// The program's command line: morvane [OPTION]... [FILE|FOLDER]...

#include <optional>
#include <string>
#include <vector>

struct StartRequest {
    std::optional<int> exitStatus;   // set when the program ends here, without a window
    std::vector<std::string> paths;  // to list at start: absolute, as the file system's bytes
};

// Exit statuses of a run that ends on the command line.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitUsage = 2;  // an unknown option, or a path that cannot be listed

// Reads the options and the paths. Help, the version and every mistake are printed here, before
// any window exists, so they work without a display.
StartRequest ReadCommandLine(int argc, char* argv[]);
