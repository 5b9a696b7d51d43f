/*
 * Works out what the Keep One Column dialog shows, the edit that follows from the user's choice,
 * and the status texts about columns. KeepOneColumn runs the whole path: FindColumns splits the
 * lines, KeepColumnDialogOf describes them, the chooser answers, and KeepColumnEdit makes the
 * edit. The TitleColumns passed along must come from the same lines, since both are read by the
 * same index.
 */
#include "window/KeepColumn.h"

#include <algorithm>

#include "core/CountTexts.h"

namespace morvane {
namespace {

// The cells of the first line, where it looks like the header of the table: the columns' names.
const std::vector<std::string>* HeaderCells(const TitleColumns& columns) {
    // Blank lines and rules are passed over, and the first line left decides: unless it is marked
    // as header or footer, the columns have no names. The pointer leads into columns and lives no
    // longer than it.
    for (std::size_t i = 0; i < columns.cells.size(); ++i) {
        if (columns.cells[i].empty() || columns.rule[i]) continue;
        return columns.headerOrFooter[i] ? &columns.cells[i] : nullptr;
    }
    return nullptr;
}

// A line's cells as the dialog lists them: "No. | Title | Length".
std::string ShownCells(const std::vector<std::string>& cells, const std::string& line) {
    if (cells.size() < 2) return line;
    std::string shown;
    for (const std::string& cell : cells) {
        if (!shown.empty()) shown += " | ";
        shown += cell;
    }
    return shown;
}

std::size_t HeaderAndFooterCount(const TitleColumns& columns) {
    return static_cast<std::size_t>(
        std::count(columns.headerOrFooter.begin(), columns.headerOrFooter.end(), true));
}

}  // namespace

std::string ColumnChoiceText(const ColumnPreview& column) {
    std::string text = column.label;
    // The dash parts the label from the first filled cell, and commas part the rest.
    const char* parting = " \u2013 ";
    for (const std::string& cell : column.firstCells) {
        if (cell.empty()) continue;
        text += parting;
        text += cell;
        parting = ", ";
    }
    return text;
}

KeepColumnDialog KeepColumnDialogOf(const TitleColumns& columns,
                                    const std::vector<std::string>& lines, std::size_t first) {
    KeepColumnDialog dialog;
    dialog.chosen = columns.suggested;
    const std::vector<std::string>* names = HeaderCells(columns);
    for (std::size_t c = 0; c < columns.count; ++c) {
        ColumnPreview preview;
        preview.label = "Column " + std::to_string(c + 1);
        if (names && c < names->size() && !(*names)[c].empty()) preview.label += ": " + (*names)[c];
        // The test does not depend on c, so the previews of all columns draw on the same lines. A
        // line too short for this column adds an empty cell, which counts towards kPreviewLines;
        // ColumnChoiceText leaves such cells out.
        for (std::size_t i = 0;
             i < columns.cells.size() && preview.firstCells.size() < kPreviewLines; ++i) {
            if (columns.cells[i].empty() || columns.headerOrFooter[i] || columns.rule[i]) continue;
            preview.firstCells.push_back(c < columns.cells[i].size() ? columns.cells[i][c] : "");
        }
        dialog.columns.push_back(std::move(preview));
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (columns.headerOrFooter[i])
            dialog.headerLines.push_back("Line " + std::to_string(first + i + 1) + ": " +
                                         ShownCells(columns.cells[i], lines[i]));
    }
    return dialog;
}

std::optional<LinesEdit> KeepColumnEdit(const TitleColumns& columns,
                                        const std::vector<std::string>& lines, std::size_t first,
                                        const KeepColumnChoice& choice) {
    if (choice.column >= columns.count) return std::nullopt;
    // The choice says whether to leave the header and footer out, so it is inverted for
    // KeepColumn.
    return EditOfLines(first, lines,
                       KeepColumn(columns, choice.column, !choice.leaveOutHeaderAndFooter));
}

LinesOutcome KeepOneColumn(std::size_t first, const std::vector<std::string>& lines,
                           const ColumnChooser& ask) {
    const TitleColumns columns = FindColumns(lines);
    // Without columns the user is told so and never asked.
    if (columns.split == ColumnSplit::None) return {std::nullopt, kNoColumnsStatus};
    const std::optional<KeepColumnChoice> choice = ask(KeepColumnDialogOf(columns, lines, first));
    // A cancelled dialog gives neither edit nor status, and so does a choice that yields no edit.
    if (!choice) return {};
    std::optional<LinesEdit> edit = KeepColumnEdit(columns, lines, first, *choice);
    if (!edit) return {};
    return {std::move(edit), KeptColumnStatus(columns, *choice)};
}

std::string ColumnsFoundStatus(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        // The min turns npos into the end of the text, so a last line without '\n' is taken too.
        // "a\r\nb" gives "a" and "b"; "a\n" gives "a" alone, with no empty line after it.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.emplace_back(line);
        at = end + 1;
    }
    return ColumnsFoundStatus(FindColumns(lines));
}

std::string ColumnsFoundStatus(const TitleColumns& columns) {
    if (columns.split == ColumnSplit::None) return {};
    return "The titles hold " + CountOf(columns.count, "column") + ", parted by " +
           std::string(SplitName(columns.split)) + ": Keep One Column keeps one.";
}

std::string KeptColumnStatus(const TitleColumns& columns, const KeepColumnChoice& choice) {
    std::string status = "Kept column " + std::to_string(choice.column + 1) + " of " +
                         std::to_string(columns.count) + ".";
    const std::size_t leftOut = HeaderAndFooterCount(columns);
    if (choice.leaveOutHeaderAndFooter && leftOut > 0) {
        status += " Left out " + CountOf(leftOut, "line") + " that looked like a header or footer.";
    }
    return status;
}

}  // namespace morvane
