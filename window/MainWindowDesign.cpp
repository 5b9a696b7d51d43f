/*
 * Scales design pixels to a display's dots per inch and works out what follows the window's outer
 * width.
 */
#include "window/MainWindowDesign.h"

#include <algorithm>

namespace morvane {

namespace {

constexpr int kDesignDpi = 96;

}  // namespace

int Scaled(int designPixels, int dpi) {
    const long long scaled = static_cast<long long>(designPixels) * dpi;
    // Division truncates towards zero, so the half takes the value's sign: -3 at 120 dpi is -360,
    // then -408, giving -4.
    const long long half = scaled >= 0 ? kDesignDpi / 2 : -kDesignDpi / 2;
    return static_cast<int>((scaled + half) / kDesignDpi);
}

WidthLayout LayoutForOuterWidth(int outerWidth, int dpi) {
    const int halfWidth = outerWidth / 2;
    // At 96 dpi a width of 615 gives 307 - 97 = 210 and 307 - 4 = 303.
    return {halfWidth - Scaled(kRenameButton.width, dpi) / 2,
            std::max(0, halfWidth - Scaled(kSplitSlack, dpi))};
}

}  // namespace morvane
