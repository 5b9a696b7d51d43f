#pragma once
// Where a centred alert lands, and how its text is shown.

#include <string>
#include <string_view>

#include "core/Platform.h"

namespace morvane {

struct WindowRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// (left + width / 2, top + height / 2), division truncating toward zero.
ScreenPoint CentreOf(const WindowRect& outer);

// The alert's top-left corner: each coordinate of (centre - (dx, dy)) is used when it is zero or
// more; otherwise the coordinate of the dialog centred on the screen is kept.
ScreenPoint AlertTopLeft(ScreenPoint centre, int dx, int dy, const WindowRect& screen,
                         int dialogWidth, int dialogHeight);

// The text as the alert shows it: each "\n\r" becomes a line break, a single '&' (an accelerator
// mark) is dropped and "&&" shows one '&'.
std::string AlertDisplayText(std::string_view text);

}  // namespace morvane
