/*
 * Checks that ReadableRed gives the deep red on two light backgrounds and the pale red on two dark
 * ones, with black and white as the extremes.
 */
#include "window/Colours.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(Colours, TheWarningRedReadsOnLightAndDarkBackgrounds) {
    constexpr Colour kDeepRed{200, 0, 0};
    constexpr Colour kPaleRed{255, 128, 128};
    struct Case {
        Colour background;
        Colour red;
    };
    for (const Case& c : {Case{{240, 240, 240}, kDeepRed}, Case{{255, 255, 255}, kDeepRed},
                          Case{{49, 54, 59}, kPaleRed}, Case{{0, 0, 0}, kPaleRed}}) {
        EXPECT_EQ(ReadableRed(c.background), c.red) << c.background.red;
    }
}

}  // namespace
}  // namespace morvane
