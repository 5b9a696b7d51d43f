#pragma once
// The Number Titles dialog: the style, the first number, the digits and, for episodes, the season,
// with the first title as it will read.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "window/NumberTitlesDialog.h"

// Shows it modal over owner for these lines: the choice when "Number" closed it, nothing when it
// was cancelled.
std::optional<morvane::NumberingChoice> AskNumbering(HWND owner,
                                                     const morvane::NumberTitlesDialog& model,
                                                     const std::vector<std::string>& lines);
