#pragma once
// The About window: banner, version line, and a link to the maker's web page.

#include <windows.h>

#include "core/Platform.h"

// Shows it modal over owner; the banner opens the maker's web page through platform.
void ShowAbout(HWND owner, morvane::Platform& platform);
