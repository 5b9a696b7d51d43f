#include "window/KeepColumn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvane {

void PrintTo(const LinesEdit& edit, std::ostream* out) {
    *out << "lines " << edit.first << " to " << edit.first + edit.removed << " become "
         << testing::PrintToString(edit.lines);
}

namespace {

using Lines = std::vector<std::string>;

const Lines kEpisodes = {
    "No.\tTitle\tDirected by\tOriginal air date",
    "1\t\"Pilot\"\tJane Doe\tSeptember 22, 2004",
    "2\t\"Tabula Rasa\"\tJack Bender\tOctober 6, 2004",
    "3\t\"Walkabout\"\tJack Bender\tOctober 13, 2004",
    "Season 2",
};

TEST(KeepColumn, TheDialogShowsEachColumnWithItsFirstCellsAndTheHeaderAndFooter) {
    const TitleColumns columns = FindColumns(kEpisodes);
    const KeepColumnDialog dialog = KeepColumnDialogOf(columns, kEpisodes, 10);
    ASSERT_EQ(dialog.columns.size(), 4u);
    EXPECT_EQ(dialog.columns[0].label, "Column 1: No.");
    EXPECT_EQ(dialog.columns[1].label, "Column 2: Title");
    EXPECT_EQ(dialog.columns[1].firstCells,
              (Lines{"\"Pilot\"", "\"Tabula Rasa\"", "\"Walkabout\""}));
    EXPECT_EQ(dialog.columns[3].firstCells,
              (Lines{"September 22, 2004", "October 6, 2004", "October 13, 2004"}));
    EXPECT_EQ(dialog.chosen, 1u);
    EXPECT_EQ(dialog.headerLines, (Lines{"Line 11: No. | Title | Directed by | Original air date",
                                         "Line 15: Season 2"}));
    EXPECT_TRUE(dialog.leaveOut);
}

TEST(KeepColumn, TheChosenColumnIsOneEditWithTheHeaderAndFooterLeftOutUnlessKept) {
    const TitleColumns columns = FindColumns(kEpisodes);
    EXPECT_EQ(KeepColumnEdit(columns, kEpisodes, 3, {1, true}),
              (LinesEdit{3, 5, {"\"Pilot\"", "\"Tabula Rasa\"", "\"Walkabout\""}}));
    // "Season 2", kept whole, stays as it was.
    EXPECT_EQ(KeepColumnEdit(columns, kEpisodes, 0, {2, false}),
              (LinesEdit{0, 4, {"Directed by", "Jane Doe", "Jack Bender", "Jack Bender"}}));
    EXPECT_EQ(KeepColumnEdit(columns, kEpisodes, 0, {7, true}), std::nullopt);
    EXPECT_EQ(KeptColumnStatus(columns, {1, true}),
              "Kept column 2 of 4. Left out 2 lines that looked like a header or footer.");
    EXPECT_EQ(KeptColumnStatus(columns, {1, false}), "Kept column 2 of 4.");
}

TEST(KeepColumn, TheStatusSaysWhenLinesHoldColumns) {
    EXPECT_EQ(ColumnsFoundStatus(FindColumns(kEpisodes)),
              "The titles hold 4 columns, parted by tabs: Keep One Column keeps one.");
    EXPECT_EQ(ColumnsFoundStatus(FindColumns({"| 1 | A |", "| 2 | B |"})),
              "The titles hold 2 columns, parted by |: Keep One Column keeps one.");
    EXPECT_EQ(ColumnsFoundStatus(FindColumns({"1,A", "2,B"})),
              "The titles hold 2 columns, parted by commas: Keep One Column keeps one.");
    EXPECT_EQ(ColumnsFoundStatus(FindColumns({"1  A", "2  B"})),
              "The titles hold 2 columns, parted by runs of spaces: Keep One Column keeps one.");
    EXPECT_EQ(ColumnsFoundStatus(FindColumns({"Pilot", "Tabula Rasa"})), "");
}

}  // namespace
}  // namespace morvane
