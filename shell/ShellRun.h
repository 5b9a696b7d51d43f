#pragma once
// The batch, Undo Last Rename and the recovery of a batch cut short, run from a shell: the
// window's checks, journal and history, with the alerts printed. Needs no display.

#include <iosfwd>

#include "shell/ShellOptions.h"

namespace morvane {

// Runs a Batch, Undo or Recover command and returns the program's exit status. Titles and lists
// named "-" are read from in; reports go to out, refusals and failures to err.
int RunShellCommand(const ShellOptions& options, std::istream& in, std::ostream& out,
                    std::ostream& err);

}  // namespace morvane
