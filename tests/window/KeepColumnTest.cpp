/*
 * Checks how a pasted table is cut down to one of its columns. FindColumns splits the lines; from
 * its result come the dialog's contents, the edit for a chosen column and the status texts, and
 * KeepOneColumn ties these together around a callback that stands for the dialog. An edit names
 * its first line, how many lines it removes and the lines that replace them, so a caller has to
 * apply it to the same lines it was worked out from. The last test runs the edit together with
 * tidying and numbering on real files.
 */
#include "window/KeepColumn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TidyTitles.h"
#include "tests/core/BatchFixture.h"
#include "window/NumberTitlesDialog.h"

namespace morvane {

void PrintTo(const LinesEdit& edit, std::ostream* out) {
    *out << "lines " << edit.first << " to " << edit.first + edit.removed << " become "
         << testing::PrintToString(edit.lines);
}

namespace {

using Lines = std::vector<std::string>;

// A header, three rows and a footer without tabs. The dates contain commas, so the lines also
// check that the tabs are taken as the separator and a date stays in one cell.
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
    // Columns are counted from 0 here, so 1 is the one labelled "Column 2: Title"; it is suggested
    // ahead of the "No." column to its left.
    EXPECT_EQ(dialog.chosen, 1u);
    EXPECT_EQ(dialog.headerLines, (Lines{"Line 11: No. | Title | Directed by | Original air date",
                                         "Line 15: Season 2"}));
    EXPECT_TRUE(dialog.leaveOut);
}

TEST(KeepColumn, TheChosenColumnIsOneEditWithTheHeaderAndFooterLeftOutUnlessKept) {
    const TitleColumns columns = FindColumns(kEpisodes);
    // The edit starts at the given line, 3, and spans all five lines while it brings back three,
    // so the header and footer vanish in the same edit.
    EXPECT_EQ(KeepColumnEdit(columns, kEpisodes, 3, {1, true}),
              (LinesEdit{3, 5, {"\"Pilot\"", "\"Tabula Rasa\"", "\"Walkabout\""}}));
    // "Season 2", kept whole, stays as it was.
    EXPECT_EQ(KeepColumnEdit(columns, kEpisodes, 0, {2, false}),
              (LinesEdit{0, 4, {"Directed by", "Jane Doe", "Jack Bender", "Jack Bender"}}));
    // An index past the last column gives no edit, rather than an edit of empty lines.
    EXPECT_EQ(KeepColumnEdit(columns, kEpisodes, 0, {7, true}), std::nullopt);
    EXPECT_EQ(KeptColumnStatus(columns, {1, true}),
              "Kept column 2 of 4. Left out 2 lines that looked like a header or footer.");
    EXPECT_EQ(KeptColumnStatus(columns, {1, false}), "Kept column 2 of 4.");
}

TEST(KeepColumn, TheStatusSaysWhenLinesHoldColumns) {
    EXPECT_EQ(ColumnsFoundStatus(FindColumns(kEpisodes)),
              "The titles hold 4 columns, parted by tabs: Keep One Column keeps one.");
    // The bars at both ends of a line do not add empty columns: "| 1 | A |" holds two.
    EXPECT_EQ(ColumnsFoundStatus(FindColumns({"| 1 | A |", "| 2 | B |"})),
              "The titles hold 2 columns, parted by |: Keep One Column keeps one.");
    EXPECT_EQ(ColumnsFoundStatus(FindColumns({"1,A", "2,B"})),
              "The titles hold 2 columns, parted by commas: Keep One Column keeps one.");
    EXPECT_EQ(ColumnsFoundStatus(FindColumns({"1  A", "2  B"})),
              "The titles hold 2 columns, parted by runs of spaces: Keep One Column keeps one.");
    EXPECT_EQ(ColumnsFoundStatus(FindColumns({"Pilot", "Tabula Rasa"})), "");
}

// The command asks with the dialog only where the lines hold columns, and makes its edit only
// where the user chose a column.
TEST(KeepColumn, TheCommandAsksOnlyWhereThereAreColumnsAndEditsOnlyWhenAColumnIsChosen) {
    std::vector<KeepColumnDialog> asked;
    const auto choose = [&asked](std::optional<KeepColumnChoice> choice) {
        return [&asked, choice](const KeepColumnDialog& dialog) {
            asked.push_back(dialog);
            return choice;
        };
    };
    // The callback would choose a column if it were asked, so the missing edit and the empty
    // record show that the command stopped before the dialog.
    const LinesOutcome none = KeepOneColumn(0, {"Pilot", "River"}, choose(KeepColumnChoice{}));
    EXPECT_EQ(none.edit, std::nullopt);
    EXPECT_EQ(none.status, "The titles hold no columns to keep one of.");
    EXPECT_TRUE(asked.empty());

    const LinesOutcome cancelled = KeepOneColumn(2, kEpisodes, choose(std::nullopt));
    EXPECT_EQ(cancelled.edit, std::nullopt);
    EXPECT_EQ(cancelled.status, "");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].headerLines.front(),
              "Line 3: No. | Title | Directed by | Original air date");

    const LinesOutcome kept = KeepOneColumn(2, kEpisodes, choose(KeepColumnChoice{3, false}));
    EXPECT_EQ(kept.edit, (LinesEdit{2,
                                    4,
                                    {"Original air date", "September 22, 2004", "October 6, 2004",
                                     "October 13, 2004"}}));
    EXPECT_EQ(kept.status, "Kept column 4 of 4.");
    EXPECT_EQ(ColumnChoiceText(asked[0].columns[1]),
              "Column 2: Title \u2013 \"Pilot\", \"Tabula Rasa\", \"Walkabout\"");
    // An empty first cell is passed over, so the choice reads "2" without a stray comma before it.
    EXPECT_EQ(ColumnChoiceText({"Column 1", {"", "2"}}), "Column 1 \u2013 2");
}

// The lines as the editor holds them after the edit.
Lines Applied(Lines lines, const std::optional<LinesEdit>& edit) {
    if (!edit) return lines;
    const auto first = lines.begin() + static_cast<std::ptrdiff_t>(edit->first);
    lines.erase(first, first + static_cast<std::ptrdiff_t>(edit->removed));
    // The position is worked out again from begin(), because erase makes the iterator taken before
    // it invalid.
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(edit->first), edit->lines.begin(),
                 edit->lines.end());
    return lines;
}

std::string Text(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// An episode table copied from a web page becomes the files' names in three commands: Keep One
// Column, Tidy Titles, Number Titles.
TEST(KeepColumn, AnEpisodeTableBecomesTheNamesOfTheFilesInThreeCommands) {
    BatchScene<> scene;
    scene.ListFiles({"ep1.mkv", "ep2.mkv", "ep3.mkv"});
    TitleReview review;
    ReviewFiles(review, scene.files.Entries());
    Lines lines = kEpisodes;
    lines.pop_back();  // one season
    // The review has to hold the same lines as the local copy, since TidyTitles is given both. It
    // is therefore brought up to date again after the column edit below.
    review.ReplaceLines(0, review.LineCount(), lines);

    const TitleColumns columns = FindColumns(lines);
    lines = Applied(lines, KeepColumnEdit(columns, lines, 0, {columns.suggested, true}));
    review.ReplaceLines(0, review.LineCount(), lines);
    const TidiedLines tidied = TidyTitles(lines, 0, review);
    lines = Applied(lines, EditOfLines(0, lines, tidied.lines));
    // The edit is worked out from the tidied lines, so the numbers go in front of titles that have
    // already lost their quotation marks.
    lines = Applied(lines, NumberTitlesEdit(lines, 0, {NumberStyle::Episode, 1, 2, 1}));

    EXPECT_EQ(lines, (Lines{"S01E01 - Pilot", "S01E02 - Tabula Rasa", "S01E03 - Walkabout"}));
    EXPECT_EQ(scene.Run(Text(lines)).size(), 3u);
    // Each file still holds its first name, so the pairs show that the order was kept: the first
    // title went to ep1.mkv and the third to ep3.mkv.
    EXPECT_EQ(scene.FolderContents(), (Contents{{"S01E01 - Pilot.mkv", "ep1.mkv"},
                                                {"S01E02 - Tabula Rasa.mkv", "ep2.mkv"},
                                                {"S01E03 - Walkabout.mkv", "ep3.mkv"}}));
}

}  // namespace
}  // namespace morvane
