#pragma once
// The title editor's own edits worked out on whole lines: lines moved with Alt+Up and Alt+Down,
// and Tidy Titles. Each editor reads its lines and applies the outcome as one replacement of
// lines [first, end), which one Undo takes back.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/FileList.h"
#include "core/TidyTitles.h"

namespace morvane {

// Lines [first, end) of the editor.
struct LineSpan {
    std::size_t first = 0;
    std::size_t end = 0;
    bool operator==(const LineSpan&) const = default;
};

// The lines a selection touches, or the caret's line: from the line of its start to the line of
// its end, which a selection ending at the start of a line (as one of whole lines does) leaves
// out.
LineSpan SelectedLines(std::size_t startLine, std::size_t endLine, bool endsAtLineStart);

// Lines moved: the lines of replaced become the editor's lines in this order, and the selection,
// or the caret, moves by shift lines with them.
struct LineMove {
    LineSpan replaced;
    std::vector<std::size_t> order;
    int shift = 0;
    bool operator==(const LineMove&) const = default;
};

// The selected lines and the line beside them trade places; nothing at the editor's edge.
std::optional<LineMove> MoveLines(LineSpan selected, std::size_t lineCount, Step step);

// The titles Tidy Titles works on: the selected lines, or every line. The empty line after a last
// line break is no title.
LineSpan TitlesToTidy(std::optional<LineSpan> selected, std::size_t lineCount, bool lastLineEmpty);

// Tidy Titles on lines [first, first + lines.size()): the lines it replaces, from the first it
// changes to the last, with their new texts; a line between them it leaves as it was keeps the
// editor's own text (nullopt). Nothing to replace when no line changes.
struct TidyEdit {
    std::optional<LineSpan> replaced;
    std::vector<std::optional<std::string>> lines;  // of replaced, in order
    std::string status;
};
// Tidy Titles on the editor's lines [first, first + lines.size()), which review holds: a line
// stays as it was where tidied it would be refused beside the other titles and the files in its
// folder. The status says which lines were left and why.
TidyEdit TidyEditOf(std::size_t first, const std::vector<std::string>& lines, TitleReview& review);

}  // namespace morvane
