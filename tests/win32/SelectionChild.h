#pragma once
// The role this test program plays when ExplorerSelectionTest starts it as Explorer would start
// the program: it tells in a file what it would list.

#include <string>

namespace morvane {

// argv: program, this switch, the file to write, then the program's own arguments.
inline constexpr wchar_t kSelectionChildSwitch[] = L"--selection-child";
// The file's first line: "listed", then one path a line; or this alone.
inline constexpr char kHandedOver[] = "handed over";

// Runs the role when the command line asks for it; returns whether it did.
bool RunSelectionChild();

}  // namespace morvane
