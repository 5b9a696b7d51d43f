// What the Windows window draws itself, drawn into a bitmap and read back pixel by pixel.

#include "win32/Look.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "window/MainWindowDesign.h"

namespace morvane {
namespace {

struct Extent {
    int height = 0;     // rows holding any of the wave
    int thickness = 0;  // the most wave pixels in one column
};

// A mark wave drawn at dpi into a white bitmap, measured.
Extent DrawnWave(int dpi) {
    constexpr int kSide = 64;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, kSide, kSide);
    ReleaseDC(nullptr, screen);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT all{0, 0, kSide, kSide};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawMarkWave(dc, 4, 40, 40, RGB(255, 0, 0), dpi);
    Extent extent;
    int top = kSide;
    int bottom = -1;
    for (int x = 0; x < kSide; ++x) {
        int inColumn = 0;
        for (int y = 0; y < kSide; ++y) {
            if (GetPixel(dc, x, y) != RGB(255, 0, 0)) continue;
            ++inColumn;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        extent.thickness = std::max(extent.thickness, inColumn);
    }
    extent.height = bottom < top ? 0 : bottom - top + 1;
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return extent;
}

// At 200 % the wave is the 96-dpi wave twice as large: twice as high, its line twice as thick.
TEST(MarkWave, IsDrawnScaledToTheScreen) {
    const Extent plain = DrawnWave(96);
    const Extent doubled = DrawnWave(192);
    ASSERT_GT(plain.height, 0);
    EXPECT_GE(doubled.height, 2 * plain.height - 1);
    EXPECT_GE(doubled.thickness, 2 * plain.thickness - 1);
    EXPECT_GT(doubled.thickness, plain.thickness);
}

}  // namespace
}  // namespace morvane
