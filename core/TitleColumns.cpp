/*
 * Decides whether pasted lines form a table and cuts them into cells. FindColumns tries four
 * separators in a fixed order, and the first that cuts enough lines alike wins. The cells are then
 * classed as numbers, durations or text, and the share of each kind in a column decides which rows
 * look like headers or footers and which column to suggest. KeepColumn works on the TitleColumns
 * this gives, and relies on cells, headerOrFooter and rule having one entry for each input line.
 */
#include "core/TitleColumns.h"

#include <algorithm>
#include <array>
#include <map>

#include "core/TidyTitles.h"

namespace morvane {
namespace {

// The share of lines that must split alike before their cells count as columns.
constexpr double kMostLines = 0.5;
// A comma is common in titles, so a CSV shows itself by lines of one shape.
constexpr double kCommaShapeShare = 0.8;
// A column whose cells are this often numbers or durations marks a text among them.
constexpr double kKindShare = 0.6;

// The result is a view into the argument, so it must not outlive that text. Spaces and tabs alone
// are cut: a no-break space stays and makes a line count as filled.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsBlank(std::string_view line) {
    return Trimmed(line).empty();
}

// A wiki's row and table marks: "|-", "{| class=...", "|}".
bool IsWikiMark(std::string_view line) {
    line = Trimmed(line);
    // "|-" is a mark only where no second pipe follows: "|- | Pilot |" is a row whose first cell
    // is a dash, and "|---|---|" is left to IsMarkdownRule.
    return line.starts_with("{|") || line.starts_with("|}") ||
           (line.starts_with("|-") && line.find('|', 1) == std::string_view::npos);
}

// A Markdown rule under the header, "|---|:---:|".
bool IsMarkdownRule(std::string_view line) {
    line = Trimmed(line);
    // The "--" keeps "| - | - |", a row of single dashes, from passing as a rule. Wiki marks are
    // shut out because only a Markdown rule makes the line above it a header.
    return !line.empty() && line.find_first_not_of("-:=+| \t") == std::string_view::npos &&
           line.find("--") != std::string_view::npos && !IsWikiMark(line);
}

bool IsRuleLine(std::string_view line) {
    return IsWikiMark(line) || IsMarkdownRule(line);
}

// Adds one cell more than there are separators, empty ones included, so that later cells keep
// their column: "a||b" cut at "|" gives "a", "" and "b". For the last cell end is npos, and substr
// cuts the huge length down to what is left.
void SplitAt(std::string_view line, std::string_view separator, std::vector<std::string>& cells) {
    for (std::size_t at = 0;;) {
        const std::size_t end = line.find(separator, at);
        cells.emplace_back(Trimmed(line.substr(at, end - at)));
        if (end == std::string_view::npos) return;
        at = end + separator.size();
    }
}

// "| 1 | Pilot |" in Markdown, "| 1 || Pilot" in a wiki's markup.
void SplitPipes(std::string_view line, std::vector<std::string>& cells) {
    line = Trimmed(line);
    if (line.starts_with('!')) {  // a wiki's header row: "! No. !! Title"
        SplitAt(line.substr(1), "!!", cells);
        return;
    }
    // The outer pipes only border the row. Left in, they would add an empty cell at either end and
    // shift the columns by one.
    if (line.starts_with('|')) line.remove_prefix(1);
    if (line.ends_with('|')) line.remove_suffix(1);
    // One doubled pipe makes the whole line wiki markup, and single pipes then stay inside the
    // cells: "1 || a | b" gives "1" and "a | b".
    SplitAt(line, line.find("||") != std::string_view::npos ? "||" : "|", cells);
}

// A field in double quotes may hold commas, and a doubled quote stands for one.
void SplitCsv(std::string_view line, std::vector<std::string>& cells) {
    std::size_t at = 0;
    for (;;) {
        while (at < line.size() && line[at] == ' ') ++at;
        std::string cell;
        if (at < line.size() && line[at] == '"') {
            // A lone quote ends the field and a doubled one adds a quote to it: "a ""b"", c"
            // becomes a "b", c. Where the closing quote is absent, the field runs to the end of
            // the line.
            for (++at; at < line.size(); ++at) {
                if (line[at] != '"') {
                    cell += line[at];
                } else if (at + 1 < line.size() && line[at + 1] == '"') {
                    cell += '"';
                    ++at;
                } else {
                    ++at;
                    break;
                }
            }
            // Text between the closing quote and the next comma is not lost but trimmed and joined
            // on: "a" b gives ab.
            const std::size_t comma = line.find(',', at);
            cell += Trimmed(line.substr(at, comma - at));
            at = comma;
        } else {
            const std::size_t comma = line.find(',', at);
            cell = Trimmed(line.substr(at, comma - at));
            at = comma;
        }
        cells.push_back(std::move(cell));
        // A comma at the very end does not stop the loop: at moves to the end of the line and one
        // more round adds the empty last cell, so "a," gives two cells.
        if (at == std::string_view::npos || at >= line.size()) return;
        ++at;
    }
}

// Cells aligned by the spaces between them: two or more part them, one stays inside a cell.
void SplitSpaces(std::string_view line, std::vector<std::string>& cells) {
    // Trimming first keeps an indent from making an empty first cell. A run of any length is one
    // gap, so an empty cell leaves no trace here and the cells after it move one column to the
    // left.
    line = Trimmed(line);
    for (std::size_t at = 0; at < line.size();) {
        std::size_t end = line.find("  ", at);
        if (end == std::string_view::npos) end = line.size();
        cells.emplace_back(line.substr(at, end - at));
        at = line.find_first_not_of(' ', end);
        if (at == std::string_view::npos) break;
    }
}

std::vector<std::string> CellsOf(std::string_view line, ColumnSplit split) {
    std::vector<std::string> cells;
    // No cells at all marks a blank or rule line and keeps it out of the counts in ShapeOf and
    // KindsOf. A filled line that lacks the separator comes out as a single cell instead.
    if (IsBlank(line) || IsRuleLine(line)) return cells;
    switch (split) {
        case ColumnSplit::Tabs:
            SplitAt(line, "\t", cells);
            break;
        case ColumnSplit::Pipes:
            SplitPipes(line, cells);
            break;
        case ColumnSplit::Commas:
            SplitCsv(line, cells);
            break;
        case ColumnSplit::Spaces:
            SplitSpaces(line, cells);
            break;
        case ColumnSplit::None:
            cells.emplace_back(line);
            break;
    }
    return cells;
}

// Whether a line can be one of this split's rows at all: cheap, before any line is split.
bool MaySplit(std::string_view line, ColumnSplit split) {
    switch (split) {
        case ColumnSplit::Tabs:
            return line.find('\t') != std::string_view::npos;
        case ColumnSplit::Pipes:
            return line.find('|') != std::string_view::npos;
        case ColumnSplit::Commas:
            return line.find(',') != std::string_view::npos;
        case ColumnSplit::Spaces:
            return Trimmed(line).find("  ") != std::string_view::npos;
        case ColumnSplit::None:
            break;
    }
    return false;
}

// The values index ColumnKinds::counts, so their number must match the size of that array, and
// Empty must stay 0 for Filled to leave it out.
enum class CellKind { Empty, Number, Duration, Text };

// "7", "07", "7.", "#7", "S01E07": a track or episode number.
bool IsNumberCell(std::string_view cell) {
    if (cell.starts_with('#')) cell.remove_prefix(1);
    if (cell.ends_with('.') || cell.ends_with(')')) cell.remove_suffix(1);
    // "S01E07" is parted at its first "e" into "01" and "07", and both must be numbers themselves.
    // "SE07" fails, as nothing stands between the two letters.
    if (cell.size() > 1 && (cell[0] == 'S' || cell[0] == 's')) {
        const std::size_t e = cell.find_first_of("Ee");
        if (e != std::string_view::npos)
            return IsNumberCell(cell.substr(1, e - 1)) && IsNumberCell(cell.substr(e + 1));
    }
    // A cell of nothing but "#" or "." is empty by now and is no number, nor is a run of ten
    // digits or more.
    return !cell.empty() && cell.size() <= 9 &&
           std::all_of(cell.begin(), cell.end(), [](char c) { return c >= '0' && c <= '9'; });
}

CellKind KindOf(std::string_view cell) {
    if (cell.empty()) return CellKind::Empty;
    if (IsNumberCell(cell)) return CellKind::Number;
    if (IsDuration(cell)) return CellKind::Duration;
    return CellKind::Text;
}

// Shares are taken of the filled cells, so gaps do not weaken a column: five durations and five
// empty cells still give Duration a share of 1. A column with no filled cell gives 0 rather than a
// division by zero.
struct ColumnKinds {
    std::array<std::size_t, 4> counts{};  // by CellKind
    std::size_t Filled() const { return counts[1] + counts[2] + counts[3]; }
    double Share(CellKind kind) const {
        return Filled() == 0 ? 0.0
                             : static_cast<double>(counts[static_cast<std::size_t>(kind)]) /
                                   static_cast<double>(Filled());
    }
};

// How evenly a separator cuts the lines. commonCount is the number of cells that the most lines
// have, among lines of two cells or more.
struct Shape {
    std::size_t splitLines = 0;  // lines of two cells or more
    std::size_t commonCount = 0;
    std::size_t linesOfCommonCount = 0;
};

Shape ShapeOf(const std::vector<std::vector<std::string>>& cells) {
    Shape shape;
    std::map<std::size_t, std::size_t> linesByCount;
    for (const std::vector<std::string>& line : cells) {
        if (line.size() < 2) continue;
        ++shape.splitLines;
        ++linesByCount[line.size()];
    }
    for (const auto& [count, lines] : linesByCount) {
        // The map runs from the smallest count up, so >= gives a tie to the larger one: three
        // lines of 2 cells and three of 4 make commonCount 4.
        if (lines >= shape.linesOfCommonCount) {
            shape.commonCount = count;
            shape.linesOfCommonCount = lines;
        }
    }
    return shape;
}

// Tabs and pipes need more than half of the filled lines to split, in whatever shapes; the other
// two must also agree on a shape. Seven lines in ten with three cells each pass for tabs at 0.7,
// but not for commas, which need 0.8. filledLines must not be 0; FindColumns returns early below
// 2.
bool SplitsAlike(ColumnSplit split, const Shape& shape, std::size_t filledLines) {
    const auto share = [filledLines](std::size_t lines) {
        return static_cast<double>(lines) / static_cast<double>(filledLines);
    };
    if (shape.commonCount < 2 || shape.splitLines < 2) return false;
    if (split == ColumnSplit::Commas) return share(shape.linesOfCommonCount) >= kCommaShapeShare;
    if (split == ColumnSplit::Spaces)
        return share(shape.splitLines) > kMostLines &&
               share(shape.linesOfCommonCount) >= kMostLines;
    return share(shape.splitLines) > kMostLines;
}

// What each column's cells are, over the lines that split.
std::vector<ColumnKinds> KindsOf(const TitleColumns& columns) {
    std::vector<ColumnKinds> kinds(columns.count);
    for (const std::vector<std::string>& cells : columns.cells) {
        if (cells.size() < 2) continue;
        // A row may hold more cells than the common count; those beyond it belong to no column,
        // and the bound keeps the index inside kinds.
        for (std::size_t c = 0; c < std::min(cells.size(), columns.count); ++c)
            ++kinds[c].counts[static_cast<std::size_t>(KindOf(cells[c]))];
    }
    return kinds;
}

// Reads columns.count and columns.cells, so both must be set before. A row is marked when it did
// not split, when it is a wiki's header row, or when it has text in a column of mostly numbers or
// durations, as "No." has above 1, 2, 3. Such rows may lie anywhere in the list.
void MarkHeadersAndFooters(const std::vector<std::string>& lines,
                           const std::vector<ColumnKinds>& kinds, TitleColumns& columns) {
    const std::size_t count = lines.size();
    columns.headerOrFooter.assign(count, false);
    columns.rule.assign(count, false);
    std::size_t previousFilled = count;  // the last line above that is not blank
    for (std::size_t i = 0; i < count; ++i) {
        if (IsBlank(lines[i])) continue;
        if (IsRuleLine(lines[i])) {
            columns.rule[i] = true;
            // A Markdown rule underlines the header.
            if (IsMarkdownRule(lines[i]) && previousFilled < count && !columns.rule[previousFilled])
                columns.headerOrFooter[previousFilled] = true;
            // Remembering the rule lets the check above see it, so the second of two rules in a
            // row does not mark the first as a header.
            previousFilled = i;
            continue;
        }
        const std::vector<std::string>& cells = columns.cells[i];
        bool unlike = cells.size() < 2 || Trimmed(lines[i]).starts_with('!');
        for (std::size_t c = 0; !unlike && c < std::min(cells.size(), columns.count); ++c) {
            const bool numbers = kinds[c].Share(CellKind::Number) >= kKindShare ||
                                 kinds[c].Share(CellKind::Duration) >= kKindShare;
            // An empty cell is not Text, so a row that merely lacks its number stays an ordinary
            // row.
            unlike = numbers && KindOf(cells[c]) == CellKind::Text;
        }
        if (unlike) columns.headerOrFooter[i] = true;
        previousFilled = i;
    }
}

// The titles: the first column that is mostly text, or else the one most so.
std::size_t SuggestedColumn(const std::vector<ColumnKinds>& kinds) {
    std::size_t suggested = 0;
    double best = -1;
    for (std::size_t c = 0; c < kinds.size(); ++c) {
        const double text = kinds[c].Share(CellKind::Text);
        // The first column to reach half wins at once, even if a later one holds more text: with
        // number, title and writer, the title is taken before the writer.
        if (text >= kMostLines) return c;
        if (text > best) {
            best = text;
            suggested = c;
        }
    }
    return suggested;
}

}  // namespace

TitleColumns FindColumns(const std::vector<std::string>& lines) {
    TitleColumns columns;
    std::size_t filledLines = 0;
    for (const std::string& line : lines) {
        if (!IsBlank(line) && !IsRuleLine(line)) ++filledLines;
    }
    if (filledLines < 2) return columns;
    // Text aligned in columns may hold commas in its cells, and a CSV rarely holds runs of
    // spaces: the spaces are tried first.
    for (const ColumnSplit split :
         {ColumnSplit::Tabs, ColumnSplit::Pipes, ColumnSplit::Spaces, ColumnSplit::Commas}) {
        const std::size_t candidates = static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(),
                          [split](const std::string& line) { return MaySplit(line, split); }));
        // A cheap sieve before any line is cut: of ten filled lines, five that hold a tab are too
        // few. Rule lines may be among the candidates; SplitsAlike has the last word.
        if (static_cast<double>(candidates) <= kMostLines * static_cast<double>(filledLines))
            continue;
        std::vector<std::vector<std::string>> cells;
        cells.reserve(lines.size());
        for (const std::string& line : lines) cells.push_back(CellsOf(line, split));
        const Shape shape = ShapeOf(cells);
        if (!SplitsAlike(split, shape, filledLines)) continue;
        // The order from here on matters: KindsOf needs count and cells, and the two steps after
        // it need the kinds. Header rows are counted in the kinds too, but "No." above four
        // numbers still leaves a share of 4/5, over the 0.6 needed to tell it apart.
        columns.split = split;
        columns.count = shape.commonCount;
        columns.cells = std::move(cells);
        const std::vector<ColumnKinds> kinds = KindsOf(columns);
        MarkHeadersAndFooters(lines, kinds, columns);
        columns.suggested = SuggestedColumn(kinds);
        return columns;
    }
    return columns;
}

// Dropped lines make the result shorter than the input, so an index into it is not a line number
// of the list. A blank line has no cells and gives an empty string, which keeps the gaps between
// titles.
std::vector<std::string> KeepColumn(const TitleColumns& columns, std::size_t column,
                                    bool keepHeaderAndFooter) {
    std::vector<std::string> kept;
    kept.reserve(columns.cells.size());
    for (std::size_t i = 0; i < columns.cells.size(); ++i) {
        if (columns.rule[i] || (columns.headerOrFooter[i] && !keepHeaderAndFooter)) continue;
        const std::vector<std::string>& cells = columns.cells[i];
        // A line that does not split, "Disc 2", is kept whole.
        if (cells.size() == 1)
            kept.push_back(cells[0]);
        else
            kept.push_back(column < cells.size() ? cells[column] : std::string());
    }
    return kept;
}

std::string_view SplitName(ColumnSplit split) {
    switch (split) {
        case ColumnSplit::Tabs:
            return "tabs";
        case ColumnSplit::Pipes:
            return "|";
        case ColumnSplit::Commas:
            return "commas";
        case ColumnSplit::Spaces:
            return "runs of spaces";
        case ColumnSplit::None:
            break;
    }
    return "";
}

}  // namespace morvane
