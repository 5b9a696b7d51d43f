/*
 * Pins down how pasted lists are split into columns and how one column is taken out as a list of
 * titles. Text lines go through FindColumns, which reports the split, the column count, a
 * suggested column and a header-or-footer flag for each line; KeepColumn then pulls one column
 * from that result, and TidyTitles cleans what it returns. A table of hand-written lists checks
 * this whole path. Two small tests cover keeping header lines and lists too short to have columns,
 * and a last one writes random tables in four shapes and reads every cell back.
 */
#include "core/TitleColumns.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/TidyTitles.h"

namespace morvane {
namespace {

using Lines = std::vector<std::string>;

// Wraps the text in the UTF-8 bytes of U+201C and U+201D, the curly pair that tidying is expected
// to put in place of straight quotes inside a title.
std::string Curly(const std::string& quoted) {
    return "\xE2\x80\x9C" + quoted + "\xE2\x80\x9D";
}

// A list as a web page, a spreadsheet or an editor gives it, the column its titles are in, the
// lines that look like a header or footer, and the titles kept and tidied.
struct ListCase {
    const char* what;
    Lines lines;
    ColumnSplit split;
    // Zero goes with ColumnSplit::None, as does a suggested column of zero.
    std::size_t count;
    std::size_t titles;  // the column suggested
    // Indexes into the pasted lines, with markup lines counted: in WikiMarkup the header is 1
    // because the "{|" line is 0. Markup lines themselves are not listed here.
    std::vector<std::size_t> headersAndFooters;
    // What KeepColumn gives once headers and footers are dropped. A blank line in the list stays
    // as an empty title, as at the end of EpisodeTableOfTwoSeasons.
    Lines kept;
    Lines tidied;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ListCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ListCase& c, std::ostream* out) {
    *out << c.what;
}

class PastedList : public testing::TestWithParam<ListCase> {};

// The cases without columns run the same steps, so KeepColumn must also accept column 0 of a
// result that has none and return an empty list.
TEST_P(PastedList, FindsItsColumnsAndTheirHeaderAndTheKeptColumnTidiesToTheTitles) {
    const ListCase& c = GetParam();
    const TitleColumns columns = FindColumns(c.lines);
    EXPECT_EQ(columns.split, c.split);
    EXPECT_EQ(columns.count, c.count);
    EXPECT_EQ(columns.suggested, c.titles);
    // The flags become line indexes, so that a failure shows which lines were marked.
    std::vector<std::size_t> marked;
    for (std::size_t i = 0; i < columns.headerOrFooter.size(); ++i) {
        if (columns.headerOrFooter[i]) marked.push_back(i);
    }
    EXPECT_EQ(marked, c.headersAndFooters);
    const Lines kept = KeepColumn(columns, c.titles, false);
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(TidyTitles(kept).lines, c.tidied);
}

// The first string of each case becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lists, PastedList,
    testing::Values(
        ListCase{"TrackListingFromAWikiPage",
                 {"No.\tTitle\tWriter(s)\tLength", "1.\t\"Morning Light\"\tAnn Lee\t3:45",
                  "2.\t\"Evening Star\"\tAnn Lee, Bo Ray\t4:07",
                  "3.\t\"Night Train\"\tBo Ray\t5:12", "Total length:\t13:04"},
                 ColumnSplit::Tabs,
                 4,
                 1,
                 {0, 4},
                 {"\"Morning Light\"", "\"Evening Star\"", "\"Night Train\""},
                 {"Morning Light", "Evening Star", "Night Train"}},
        ListCase{"EpisodeTable",
                 {"No. overall\tNo. in season\tTitle\tDirected by\tWritten by\tOriginal air date",
                  "1\t1\t\"Pilot\"\tJane Doe\tJohn Roe\tSeptember 22, 2004",
                  "2\t2\t\"Tabula Rasa\"\tJack Bender\tDamon Lindelof\tOctober 6, 2004",
                  "3\t3\t\"Walkabout\"\tJack Bender\tDavid Fury\tOctober 13, 2004"},
                 ColumnSplit::Tabs,
                 6,
                 2,
                 {0},
                 {"\"Pilot\"", "\"Tabula Rasa\"", "\"Walkabout\""},
                 {"Pilot", "Tabula Rasa", "Walkabout"}},
        ListCase{"EpisodeTableOfTwoSeasons",
                 {"1\t\"Pilot\"\tJane Doe", "2\t\"Ratings: Up?\"\tJane Doe", "Season 2",
                  "1\t\"Return\"\tJohn Roe", ""},
                 ColumnSplit::Tabs,
                 3,
                 1,
                 {2},
                 {"\"Pilot\"", "\"Ratings: Up?\"", "\"Return\"", ""},
                 {"Pilot", "Ratings - Up", "Return", ""}},
        ListCase{"MarkdownTable",
                 {"| # | Title | Length |", "|---|-------|-------:|",
                  "| 1 | Morning Light | 3:45 |", "| 2 | Evening Star | 4:07 |"},
                 ColumnSplit::Pipes,
                 3,
                 1,
                 {0},
                 {"Morning Light", "Evening Star"},
                 {"Morning Light", "Evening Star"}},
        ListCase{"WikiMarkup",
                 {"{| class=\"wikitable\"", "! No. !! Title !! Length", "|-",
                  "| 1 || Morning Light || 3:45", "|-", "| 2 || Evening Star || 4:07", "|}"},
                 ColumnSplit::Pipes,
                 3,
                 1,
                 {1},
                 {"Morning Light", "Evening Star"},
                 {"Morning Light", "Evening Star"}},
        ListCase{"CsvWithQuotedFields",
                 {"Track,Title,Artist,Duration", "1,\"Hello, Goodbye\",The Beatles,3:28",
                  "2,\"Say \"\"Hi\"\"\",Ann Lee,2:10", "3,Plain,Bo,1:00"},
                 ColumnSplit::Commas,
                 4,
                 1,
                 {0},
                 {"Hello, Goodbye", "Say \"Hi\"", "Plain"},
                 {"Hello, Goodbye", "Say " + Curly("Hi"), "Plain"}},
        ListCase{
            "TextAlignedWithSpaces",
            {" 1.  Morning Light      Ann Lee     3:45", " 2.  Evening Star       Ann Lee     4:07",
             " 3.  Night Train        Bo Ray      5:12",
             "     Total length                  13:04"},
            ColumnSplit::Spaces,
            4,
            1,
            {3},
            {"Morning Light", "Evening Star", "Night Train"},
            {"Morning Light", "Evening Star", "Night Train"}},
        ListCase{"ATrackListWithoutColumns",
                 {"1. Hello, Goodbye (3:28)", "2. Help! (2:18)", "3. Yesterday (2:05)"},
                 ColumnSplit::None,
                 0,
                 0,
                 {},
                 {},
                 {}},
        ListCase{"TitlesWithACommaEach",
                 {"Hello, Goodbye", "Yes, Minister", "Sorry", "Help"},
                 ColumnSplit::None,
                 0,
                 0,
                 {},
                 {},
                 {}}),
    [](const testing::TestParamInfo<ListCase>& info) { return info.param.what; });

// "Total: 2" has no pipe and so no second cell, yet asking for column 1 with headers kept returns
// it whole. With headers dropped it goes too, which shows it was marked as a footer.
TEST(TitleColumns, KeepsTheHeaderAndFooterWhenAskedButNeverAMarkdownRule) {
    const TitleColumns columns =
        FindColumns({"| # | Title |", "|---|---|", "| 1 | A |", "| 2 | B |", "Total: 2"});
    EXPECT_EQ(KeepColumn(columns, 1, true), (Lines{"Title", "A", "B", "Total: 2"}));
    EXPECT_EQ(KeepColumn(columns, 0, false), (Lines{"1", "2"}));
}

TEST(TitleColumns, OneLineOrNoneHoldsNoColumns) {
    EXPECT_EQ(FindColumns({"1\tPilot\tJane Doe"}).split, ColumnSplit::None);
    EXPECT_EQ(FindColumns({}).split, ColumnSplit::None);
    EXPECT_EQ(FindColumns({"", "  ", "\t"}).split, ColumnSplit::None);
}

// A table of words written out in each shape: every column comes back cell for cell.
TEST(TitleColumns, EveryShapeGivesBackEachCellOfARandomTable) {
    // No word holds a tab, a pipe or two spaces in a row, so those separators can't turn up inside
    // a cell. The comma and the quotes are there to test the quoting of the comma shape.
    const std::vector<std::string> words = {
        "Pilot", "Jane Doe", "Hello, Goodbye", "Say \"Hi\"", "Caf\xC3\xA9", "it's", "A-B", "x"};
    // The fixed seed repeats the same tables on every run with the same standard library.
    std::mt19937 random(26);
    // Gives 0 to bound - 1. The bound must be at least 1, since 0 - 1 would wrap round to the
    // largest size_t.
    const auto below = [&random](std::size_t bound) {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
    };
    for (int round = 0; round < 500; ++round) {
        const std::size_t columnCount = below(4) + 2;
        // Two to seven rows, because a single line is never split into columns.
        std::vector<Lines> table(below(6) + 2);
        for (Lines& row : table) {
            for (std::size_t c = 0; c < columnCount; ++c) row.push_back(words[below(words.size())]);
        }
        const auto written = [&](ColumnSplit split) {
            // Widths count bytes, not characters: "Caf\xC3\xA9" counts as 5, the same as "Pilot",
            // though it shows only four letters.
            std::vector<std::size_t> widths(columnCount, 0);
            for (const Lines& row : table) {
                for (std::size_t c = 0; c < columnCount; ++c)
                    widths[c] = std::max(widths[c], row[c].size());
            }
            Lines lines;
            for (const Lines& row : table) {
                std::string line;
                for (std::size_t c = 0; c < columnCount; ++c) {
                    const std::string& cell = row[c];
                    switch (split) {
                        case ColumnSplit::Tabs:
                            line += (c ? "\t" : "") + cell;
                            break;
                        case ColumnSplit::Pipes:
                            line += "| " + cell + " ";
                            break;
                        // Each cell is quoted and its inner quotes doubled, so Say "Hi" is written
                        // as "Say ""Hi""" and the comma in Hello, Goodbye doesn't split the cell.
                        case ColumnSplit::Commas: {
                            std::string quoted = "\"";
                            for (const char ch : cell)
                                quoted += ch == '"' ? "\"\"" : std::string(1, ch);
                            line += (c ? "," : "") + quoted + "\"";
                            break;
                        }
                        default:
                            // The extra two keep a gap after even the widest cell. With "Pilot"
                            // and "x" in a column, "x" gets 5 - 1 + 2 = 6 spaces and "Pilot" gets
                            // 2. A single space can't separate cells, as "Jane Doe" holds one.
                            line += cell + std::string(widths[c] - cell.size() + 2, ' ');
                            break;
                    }
                }
                lines.push_back(split == ColumnSplit::Pipes ? line + "|" : line);
            }
            return lines;
        };
        for (const ColumnSplit split :
             {ColumnSplit::Tabs, ColumnSplit::Pipes, ColumnSplit::Commas, ColumnSplit::Spaces}) {
            const Lines lines = written(split);
            SCOPED_TRACE(testing::PrintToString(lines));
            const TitleColumns columns = FindColumns(lines);
            // A wrong split or count makes the cell checks below pointless, so the whole test
            // stops at the first such table.
            ASSERT_EQ(columns.split, split);
            ASSERT_EQ(columns.count, columnCount);
            for (std::size_t c = 0; c < columnCount; ++c) {
                Lines column;
                for (const Lines& row : table) column.push_back(row[c]);
                // Headers are kept here so that each row must come back, even if random words make
                // one look like a header or footer.
                EXPECT_EQ(KeepColumn(columns, c, true), column);
            }
        }
    }
}

}  // namespace
}  // namespace morvane
