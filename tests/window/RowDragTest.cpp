#include "window/RowDrag.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(RowDrag, ADropPointLandsInTheGapNearestToIt) {
    struct Case {
        int y;
        int firstRowTop;
        std::size_t gap;
    };
    // Five rows 16 high; the middle of a row is its pixel 7.
    const Case cases[] = {
        {0, 0, 0},
        {6, 0, 0},
        {7, 0, 1},
        {15, 0, 1},
        {16, 0, 1},
        {55, 0, 4},
        {79, 0, 5},
        {80, 0, 5},
        {300, 0, 5},
        // Scrolled two rows and a half down: row 2 shows its lower half at the top.
        {0, -40, 3},
        {8, -40, 3},
        {9, -40, 3},
        {23, -40, 4},
        // Above the first row, as outside the list.
        {-5, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DropGap(c.y, c.firstRowTop, 16, 5), c.gap)
            << "y " << c.y << ", first row at " << c.firstRowTop;
    EXPECT_EQ(DropGap(3, 0, 16, 0), 0u) << "an empty list";
    EXPECT_EQ(DropGap(3, 0, 15, 1), 0u);
    EXPECT_EQ(DropGap(7, 0, 15, 1), 1u) << "an odd height's middle pixel";
}

TEST(RowDrag, TheInsertionLineStraddlesItsGapWithinTheVisiblePart) {
    EXPECT_EQ(InsertionLineTop(0, 0, 16), 0);
    EXPECT_EQ(InsertionLineTop(3, 0, 16), 47);
    EXPECT_EQ(InsertionLineTop(5, -32, 16), 47);
    EXPECT_EQ(InsertionLineTop(2, -32, 16), 0);
}

TEST(RowDrag, TheListScrollsWithinARowOfEitherEdge) {
    struct Case {
        int y;
        int rows;
    };
    const Case cases[] = {{0, -1}, {15, -1}, {16, 0}, {83, 0}, {84, 1}, {99, 1}};
    for (const Case& c : cases) EXPECT_EQ(EdgeScrollRows(c.y, 100, 16), c.rows) << "y " << c.y;
}

}  // namespace
}  // namespace morvane
