#pragma once
// The Number Titles dialog: the style, the first number, the digits and, for episodes, the season,
// with the first title as it will read.

#include <optional>
#include <string>
#include <vector>

#include "window/NumberTitlesDialog.h"

class QWidget;

// Shows it modal over parent for these lines: the choice when "Number" closed it, nothing when it
// was cancelled.
std::optional<morvane::NumberingChoice> AskNumbering(QWidget* parent,
                                                     const morvane::NumberTitlesDialog& model,
                                                     const std::vector<std::string>& lines);
