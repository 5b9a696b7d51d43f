#pragma once
// The Clear Options dialog: asks which panels the New command clears.

#include <windows.h>

#include <optional>

#include "window/ClearOptions.h"

// Shows it modal over owner: the choice marked when "OK" closed it, nothing when it was cancelled.
std::optional<morvane::ClearOption> AskClearOption(HWND owner);
