#pragma once
// The title editor's own edits worked out on whole lines: lines moved with Alt+Up and Alt+Down,
// and Tidy Titles. Each editor applies the outcome as one edit of lines (window/TitleLinesEdit.h),
// which one Undo takes back.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/FileList.h"
#include "core/TidyTitles.h"
#include "window/TitleLinesEdit.h"

namespace morvane {

// Lines moved: the lines of replaced become the editor's lines in this order, and the selection,
// or the caret, moves by shift lines with them.
struct LineMove {
    LineRange replaced;
    std::vector<std::size_t> order;
    int shift = 0;
    bool operator==(const LineMove&) const = default;
};

// The selected lines and the line beside them trade places; nothing at the editor's edge.
std::optional<LineMove> MoveLines(LineRange selected, std::size_t lineCount, Step step);

// Tidy Titles on lines [first, first + lines.size()): the edit from the first line it changes to
// the last, the lines between them as they were; none when no line changes.
struct TidyEdit {
    std::optional<LinesEdit> edit;
    std::string status;
};
// Tidy Titles on the editor's lines [first, first + lines.size()), which review holds: a line
// stays as it was where tidied it would be refused beside the other titles and the files in its
// folder. The status says which lines were left and why.
TidyEdit TidyEditOf(std::size_t first, const std::vector<std::string>& lines, TitleReview& review);

}  // namespace morvane
