#pragma once
// The Help window: how to use the program, on a white panel.

#include <windows.h>

// Shows it modal over owner.
void ShowHelp(HWND owner);
