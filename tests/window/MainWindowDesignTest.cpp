/*
 * Checks the window's layout arithmetic at several widths and screen resolutions, and the rounding
 * of scaled lengths.
 */
#include "window/MainWindowDesign.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(MainWindowDesign, TheButtonStaysNearTheMiddleAndThePanelsSplitEvenlyAtAnyWidth) {
    struct Case {
        int outerWidth;
        int dpi;
        WidthLayout layout;
    };
    // From 615 to 801 the width grows by 186 and both positions by half, 93. At width 6 the second
    // stops at 0 while the first goes negative.
    for (const Case& c :
         {Case{615, 96, {210, 303}}, Case{801, 96, {303, 396}}, Case{1000, 96, {403, 496}},
          Case{6, 96, {-94, 0}}, Case{1230, 192, {421, 607}}, Case{923, 144, {316, 455}}}) {
        EXPECT_EQ(LayoutForOuterWidth(c.outerWidth, c.dpi), c.layout)
            << c.outerWidth << " at " << c.dpi;
    }
}

TEST(MainWindowDesign, DesignPixelsScaleToTheNearestPixel) {
    EXPECT_EQ(Scaled(16, 96), 16);
    EXPECT_EQ(Scaled(16, 120), 20);
    EXPECT_EQ(Scaled(13, 144), 20);  // 19.5 rounds up
    EXPECT_EQ(Scaled(97, 168), 170);
    // -4.5 rounds away from zero, as 19.5 does.
    EXPECT_EQ(Scaled(-3, 144), -5);
}

}  // namespace
}  // namespace morvane
