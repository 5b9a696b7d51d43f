#pragma once
// The Keep One Column dialog: each column of the titles with its first cells, and the lines that
// look like a header or footer, left out unless unticked.

#include <windows.h>

#include <optional>

#include "window/KeepColumn.h"

// Shows it modal over owner: the choice when "Keep" closed it, nothing when it was cancelled.
std::optional<morvane::KeepColumnChoice> AskKeepColumn(HWND owner,
                                                       const morvane::KeepColumnDialog& model);
