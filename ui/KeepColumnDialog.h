#pragma once
// The Keep One Column dialog: each column of the titles with its first cells, and the lines that
// look like a header or footer, left out unless unticked.

#include <optional>

#include "window/KeepColumn.h"

class QWidget;

// Shows it modal over parent: the choice when "Keep" closed it, nothing when it was cancelled.
std::optional<morvane::KeepColumnChoice> AskKeepColumn(QWidget* parent,
                                                       const morvane::KeepColumnDialog& model);
