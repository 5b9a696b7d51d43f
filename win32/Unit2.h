#pragma once
// The About window: banner, version line, and a link to the maker's web page.

#include <windows.h>

#include "window/Desktop.h"

// Shows it modal over owner; the banner opens the maker's web page through desktop.
void ShowAbout(HWND owner, morvane::Desktop& desktop);
