#pragma once
// The entry of the window's module: runs the window until it closes and returns the exit status.

#include <string>
#include <vector>

// argc and argv as main() took them, for the toolkit's own options; paths to list at start.
extern "C" int MorvaneWindowMain(int argc, char* argv[], const std::vector<std::string>& paths);
using WindowMainFunction = decltype(&MorvaneWindowMain);
