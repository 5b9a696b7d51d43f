#pragma once
// The program's command line: the options of the window and of the batch run from a shell, in
// standard C++ so that the Linux and the Windows program read it alike and a shell command needs
// no display.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Recovery.h"

namespace morvane {

// Exit statuses, as the help and the manual page give them.
inline constexpr int kExitDone = 0;
inline constexpr int kExitRefused = 1;          // a check refused the batch: nothing was renamed
inline constexpr int kExitUsage = 2;            // a mistake on the command line
inline constexpr int kExitPartly = 3;           // renaming began, and some files kept their names
inline constexpr int kExitRecoveryPending = 4;  // a batch cut short waits for --recover
inline constexpr int kExitNoDisplay = 5;        // the window found no display to open on

enum class ShellCommand { Window, Help, Version, Batch, Undo, Recover };

struct ShellOptions {
    ShellCommand command = ShellCommand::Window;
    std::string titles;     // a title file, or "-" for standard input
    std::string filesFrom;  // a file naming the files, or "-"; empty when none
    bool nulSeparated = false;
    bool dryRun = false;
    std::optional<RecoveryChoice> recover;
    std::vector<std::string> operands;  // files and folders, as given
    std::vector<std::string> mistakes;  // each a line for standard error; none when usable
};

// Reads the arguments after the program's name. Qt's own options are passed over (with their
// values): the window's toolkit reads them.
ShellOptions ReadShellOptions(const std::vector<std::string>& arguments);

// What --help prints.
std::string HelpText();

}  // namespace morvane
