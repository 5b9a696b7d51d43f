/*
 * Converts sizes designed at 96 dots per inch to the actual dpi through one rounding function, and
 * derives from them the window's first rectangle and its width-dependent layout.
 */
#include "window/MainWindowDesign.h"

#include <algorithm>

namespace morvane {

namespace {

constexpr int kDesignDpi = 96;

}  // namespace

int Scaled(int designPixels, int dpi) {
    const long long scaled = static_cast<long long>(designPixels) * dpi;
    // The half takes the value's sign because division truncates toward zero, so ties round away
    // from zero on both sides.
    const long long half = scaled >= 0 ? kDesignDpi / 2 : -kDesignDpi / 2;
    return static_cast<int>((scaled + half) / kDesignDpi);
}

WidthLayout LayoutForOuterWidth(int outerWidth, int dpi) {
    const int halfWidth = outerWidth / 2;
    // At 96 dpi an outer width of 615 gives a half of 307, so the button starts at 307 - 97 = 210.
    return {halfWidth - Scaled(kRenameButton.width, dpi) / 2,
            std::max(0, halfWidth - Scaled(kSplitSlack, dpi))};
}

WindowRect InitialOuterRect(const WindowRect& workArea, int dpi) {
    int width = Scaled(kInitialOuterSize.width, dpi);
    int height = Scaled(kInitialOuterSize.height, dpi);
    // Shrunk by the one factor that fits both sides: width / height stays the design's.
    if (width > workArea.width || height > workArea.height) {
        const long long byWidth = static_cast<long long>(workArea.width) * height;
        const long long byHeight = static_cast<long long>(workArea.height) * width;
        if (byWidth <= byHeight) {
            // Divides by the unshrunk width, so it must come before width is overwritten: a 500 by
            // 400 work area at 96 dpi gives 206500 / 615 = 335.
            height = static_cast<int>(byWidth / width);
            width = workArea.width;
        } else {
            width = static_cast<int>(byHeight / height);
            height = workArea.height;
        }
    }
    return {workArea.left + (workArea.width - width) / 2,
            workArea.top + (workArea.height - height) / 2, width, height};
}

}  // namespace morvane
