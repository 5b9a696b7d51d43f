#pragma once
// Keep One Column: the titles of a table pasted or loaded with its other columns, kept alone in
// one edit. What the dialog shows and offers, and what the window says of columns it finds.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/TitleColumns.h"
#include "window/MainWindowDesign.h"
#include "window/TitleLinesEdit.h"

namespace morvane {

inline constexpr char kKeepColumnItem[] = "Keep One Column...";
inline constexpr char kKeepColumnCaption[] = "Keep One Column";
inline constexpr char kKeepColumnPrompt[] = "Keep this column as the titles:";
inline constexpr char kLeaveOutHeaderLabel[] =
    "Leave out the lines that look like a header or footer";
inline constexpr char kHeaderLinesLabel[] = "Lines that look like a header or footer:";
inline constexpr char kKeepButton[] = "Keep";
inline constexpr char kCancelButton[] = "Cancel";
inline constexpr char kNoColumnsStatus[] = "The titles hold no columns to keep one of.";

// The dialog's size and font; its controls stand at fixed places within it.
inline constexpr WindowDesign kKeepColumnWindow{{420, 300}, {"Tahoma", 8}};

// How many of a column's first cells the dialog shows.
inline constexpr std::size_t kPreviewLines = 5;

struct ColumnPreview {
    std::string label;                    // "Column 2: Title"
    std::vector<std::string> firstCells;  // its first cells below any header
};

// A column as the dialog lists it, its first cells after its label:
// "Column 2: Title – Pilot, Tabula Rasa, Walkabout".
std::string ColumnChoiceText(const ColumnPreview& column);

struct KeepColumnDialog {
    std::vector<ColumnPreview> columns;
    std::size_t chosen = 0;                // the column that holds the most text
    std::vector<std::string> headerLines;  // "Line 1: No. | Title | Length", each
    bool leaveOut = true;                  // shown only where headerLines holds any
};

struct KeepColumnChoice {
    std::size_t column = 0;
    bool leaveOutHeaderAndFooter = true;
};

// The dialog for these lines, which FindColumns split into columns; first is the editor's line
// they start at.
KeepColumnDialog KeepColumnDialogOf(const TitleColumns& columns,
                                    const std::vector<std::string>& lines, std::size_t first);

// The one edit that leaves the chosen column of the lines from first on; nothing where the lines
// would stay as they are.
std::optional<LinesEdit> KeepColumnEdit(const TitleColumns& columns,
                                        const std::vector<std::string>& lines, std::size_t first,
                                        const KeepColumnChoice& choice);

// Keep One Column on the editor's lines from first: where they hold columns, ask shows the dialog
// and gives the user's choice, or nothing when it was cancelled.
using ColumnChooser = std::function<std::optional<KeepColumnChoice>(const KeepColumnDialog&)>;
LinesOutcome KeepOneColumn(std::size_t first, const std::vector<std::string>& lines,
                           const ColumnChooser& ask);

// The status text once lines are pasted or loaded that hold columns, "" where they hold none:
// "The titles hold 4 columns, parted by tabs: Keep One Column keeps one."
std::string ColumnsFoundStatus(const TitleColumns& columns);
// The same of a text pasted or loaded, its lines ended by '\n' or CR LF.
std::string ColumnsFoundStatus(std::string_view text);

// After the edit: "Kept column 2 of 4. Left out 2 lines that looked like a header or footer."
std::string KeptColumnStatus(const TitleColumns& columns, const KeepColumnChoice& choice);

}  // namespace morvane
