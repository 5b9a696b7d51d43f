/*
 * Pins down, with tables of cases, how an alert is placed and worded: the centre of a window, the
 * top left corner worked out from such a centre, and the text as shown. Each failure message names
 * the input of its case.
 */
#include "core/AlertPlacement.h"

#include <gtest/gtest.h>

#include <string>

namespace morvane {
namespace {

TEST(AlertPlacement, CentreOfHalvesTowardZero) {
    struct Case {
        WindowRect outer;
        ScreenPoint centre;
    };
    // The size is halved and then added to the corner: 615 / 2 is 307, and -615 + 307 is -308.
    // Halving the sum of both edges would give -307 instead, which the cases with negative corners
    // catch.
    const Case cases[] = {
        {{0, 0, 615, 413}, {307, 206}},
        {{100, 50, 615, 413}, {407, 256}},
        {{-615, -10, 615, 413}, {-308, 196}},
        {{-5, -5, 3, 3}, {-4, -4}},
        {{0, 0, 0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CentreOf(c.outer), c.centre) << c.outer.left << "," << c.outer.top;
    }
}

TEST(AlertPlacement, EachCoordinateBelowZeroFallsBackToTheScreenCentredOne) {
    const WindowRect screen{0, 0, 1920, 1080};
    const WindowRect rightScreen{1920, 0, 1280, 1024};
    // A 300 x 120 dialog centred on screen sits at (810, 480), on rightScreen at (2410, 452).
    struct Case {
        ScreenPoint centre;
        int dx;
        int dy;
        WindowRect screen;
        ScreenPoint topLeft;
    };
    // The corner is the centre less (dx, dy), and each axis falls back alone: 145 - 146 is -1, so
    // x becomes 810, while y stays at 200 - 60 = 140. Exactly 0 is kept.
    const Case cases[] = {
        {{960, 540}, 146, 60, screen, {814, 480}},
        {{146, 60}, 146, 60, screen, {0, 0}},
        {{100, 30}, 146, 60, screen, {810, 480}},
        {{145, 200}, 146, 60, screen, {810, 140}},
        {{500, 59}, 146, 60, screen, {354, 480}},
        {{-500, 400}, 96, 60, screen, {810, 340}},
        {{2000, 500}, 96, 60, rightScreen, {1904, 440}},
        {{2000, 30}, 96, 60, rightScreen, {1904, 452}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AlertTopLeft(c.centre, c.dx, c.dy, c.screen, 300, 120), c.topLeft)
            << c.centre.x << "," << c.centre.y;
    }
}

TEST(AlertPlacement, DisplayTextBreaksLinesAndTakesAccelerators) {
    struct Case {
        std::string text;
        std::string shown;
    };
    // A "\r" goes only after a "\n", so "\r\n" stays whole. Of "&&&" the first two make one "&"
    // and the last, with nothing after it, vanishes.
    const Case cases[] = {
        {"a\n\rb", "a\nb"},
        {"\"b/c\"\n\rContains a restricted character.\n\r\n\rCharacters",
         "\"b/c\"\nContains a restricted character.\n\nCharacters"},
        {"\r\n", "\r\n"},
        {"\n\n\r", "\n\n"},
        {"       All Done           ", "       All Done           "},
        {"Tom & Jerry", "Tom  Jerry"},
        {"&x", "x"},
        {"A&&B", "A&B"},
        {"&&&", "&"},
        {"&", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        // PrintToString escapes control characters, so a failure shows which line breaks the text
        // held.
        EXPECT_EQ(AlertDisplayText(c.text), c.shown) << ::testing::PrintToString(c.text);
    }
}

}  // namespace
}  // namespace morvane
