#pragma once
// Columns in pasted or loaded title lines: a table copied from a web page or a spreadsheet keeps
// its number, writer and date beside each title, and only one column makes the titles.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

// How the cells of a line are told apart.
enum class ColumnSplit {
    None,    // the lines hold no columns
    Tabs,    // a table copied from a web page or a spreadsheet
    Pipes,   // a Markdown or wiki table: "| 1 | Pilot |"
    Commas,  // CSV, a field in double quotes holding commas or doubled quotes
    Spaces,  // text aligned in columns with runs of spaces
};

struct TitleColumns {
    ColumnSplit split = ColumnSplit::None;
    std::size_t count = 0;  // columns; 0 when none were found
    // The cells of each line, as many as it holds: fewer than count on a short line, none on an
    // empty one.
    std::vector<std::vector<std::string>> cells;
    // Lines whose cells are not like the column below them: a header, a footer, a line between
    // groups ("Disc 2").
    std::vector<bool> headerOrFooter;
    // A Markdown rule or a wiki's row mark: never a title, always left out.
    std::vector<bool> rule;
    // The column that holds the most text: the titles, most likely.
    std::size_t suggested = 0;
};

// The columns of these lines, when most of the lines split alike.
TitleColumns FindColumns(const std::vector<std::string>& lines);

// The cell of each line in this column ("" where the line has no such cell, the whole line where
// it does not split), without the lines that look like a header or footer unless they are kept.
std::vector<std::string> KeepColumn(const TitleColumns& columns, std::size_t column,
                                    bool keepHeaderAndFooter);

// "tabs", "commas", "|", "runs of spaces": what tells the cells apart, for the status text.
std::string_view SplitName(ColumnSplit split);

}  // namespace morvane
