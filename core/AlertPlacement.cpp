/*
 * Works from its arguments alone: CentreOf gives a point AlertTopLeft can start from, and
 * AlertDisplayText turns a raw message into the shown one.
 */
#include "core/AlertPlacement.h"

namespace morvane {

ScreenPoint CentreOf(const WindowRect& outer) {
    return {outer.left + outer.width / 2, outer.top + outer.height / 2};
}

ScreenPoint AlertTopLeft(ScreenPoint centre, int dx, int dy, const WindowRect& screen,
                         int dialogWidth, int dialogHeight) {
    const int screenCentredX = screen.left + (screen.width - dialogWidth) / 2;
    const int screenCentredY = screen.top + (screen.height - dialogHeight) / 2;
    const int x = centre.x - dx;
    const int y = centre.y - dy;
    // The axes are settled apart: centre (100, 400) with offset (166, 70) gives x -66, so x is the
    // screen-centred one, while y stays 330.
    return {x >= 0 ? x : screenCentredX, y >= 0 ? y : screenCentredY};
}

std::string AlertDisplayText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        // At the last character substr yields just one, so a final '\n' or '&' fails the
        // two-character tests.
        if (text.substr(at, 2) == "\n\r") {
            shown += '\n';
            ++at;
        } else if (text[at] == '&') {
            // "&&" shows one '&'; a single '&' only marks an accelerator.
            if (text.substr(at, 2) == "&&") {
                shown += '&';
                ++at;
            }
        } else {
            shown += text[at];
        }
    }
    return shown;
}

}  // namespace morvane
