/*
 * Checks the arithmetic that places the window and its parts, as plain functions from sizes and
 * dots per inch to pixels, with no window open.
 */
#include "window/MainWindowDesign.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// Going from 615 to 801 pixels at 96 dpi adds 186, and both positions move by half of that, 93. At
// a width of 6 the first position turns negative while the second stops at 0.
TEST(MainWindowDesign, TheButtonStaysNearTheMiddleAndThePanelsSplitEvenlyAtAnyWidth) {
    struct Case {
        int outerWidth;
        int dpi;
        WidthLayout layout;
    };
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
    // Halves round away from zero on both sides: -3 at 144 dpi is -4.5 and becomes -5.
    EXPECT_EQ(Scaled(-3, 144), -5);
}

}  // namespace
}  // namespace morvane

namespace morvane {
namespace {

// The window starts in the middle of the work area at its design size, scaled; where that is too
// large, it is shrunk to fit, keeping the design's proportions.
TEST(MainWindowDesign, TheWindowStartsInsideTheWorkAreaAtAnyScale) {
    struct Case {
        int dpi;
        WindowRect workArea;
        WindowRect outer;
    };
    // At 144 dpi the design size becomes 923 by 620, and the left edge is (1280 - 923) / 2 =
    // 178.5, cut to 178. At 192 dpi it would be 1230 by 826, too tall for 800, so the width
    // shrinks to 1230 * 800 / 826, cut to 1191. In the last case the width of 1024 is the limit
    // and the height follows as 687.
    const Case cases[] = {
        {96, {0, 0, 1280, 800}, {332, 193, 615, 413}},
        {144, {0, 0, 1280, 800}, {178, 90, 923, 620}},
        {192, {0, 0, 1280, 800}, {44, 0, 1191, 800}},
        {192, {0, 40, 1280, 760}, {74, 40, 1131, 760}},
        {192, {-1920, 0, 1024, 768}, {-1920, 40, 1024, 687}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        const WindowRect outer = InitialOuterRect(c.workArea, c.dpi);
        EXPECT_EQ(outer.left, c.outer.left);
        EXPECT_EQ(outer.top, c.outer.top);
        EXPECT_EQ(outer.width, c.outer.width);
        EXPECT_EQ(outer.height, c.outer.height);
        EXPECT_GE(outer.left, c.workArea.left);
        EXPECT_GE(outer.top, c.workArea.top);
        EXPECT_LE(outer.left + outer.width, c.workArea.left + c.workArea.width);
        EXPECT_LE(outer.top + outer.height, c.workArea.top + c.workArea.height);
    }
}

}  // namespace
}  // namespace morvane
