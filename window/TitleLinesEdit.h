#pragma once
// A command's edit of whole title lines (Tidy Titles, Keep One Column, Number Titles): which lines
// it works on, and the one edit of the editor's text that Undo takes back.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "window/EditHistory.h"

namespace morvane {

// A place in the editor's text: a line, and a column in the editor's own characters.
struct TextPlace {
    std::size_t line = 0;
    std::size_t column = 0;
    bool operator==(const TextPlace&) const = default;
};

struct LineRange {
    std::size_t first = 0;
    std::size_t count = 0;
    bool operator==(const LineRange&) const = default;
};

// The lines a selection from anchor to caret touches, however little, or the caret's line where
// nothing is selected. A selection that ends at the start of a line, as one of whole lines does,
// leaves that line out.
LineRange LinesTouched(TextPlace anchor, TextPlace caret);

// The lines a command works on: every line that the selection from anchor to caret touches,
// however little, or every title where nothing is selected. A selection that ends at the start
// of a line, as one of whole lines does, leaves that line out. The empty line after a last line
// break is no title.
LineRange LinesToWorkOn(TextPlace anchor, TextPlace caret, std::size_t lineCount,
                        bool lastLineEmpty);

// The lines of the review that an edit of the editor's text replaced, and how many lines of the
// editor replace them.
struct LinesReplaced {
    std::size_t first = 0;
    std::size_t removed = 0;
    std::size_t added = 0;
    bool operator==(const LinesReplaced&) const = default;
};

// What the edit put in is now the editor's lines [first, last], of lineCount, where the review
// read reviewedCount before it. Numbers that no edit of one stretch of lines gives are read as
// everything from first on.
LinesReplaced LinesReplacedBy(std::size_t first, std::size_t last, std::size_t lineCount,
                              std::size_t reviewedCount);

// The editor's lines [first, first + removed) replaced by lines.
struct LinesEdit {
    std::size_t first = 0;
    std::size_t removed = 0;
    std::vector<std::string> lines;  // UTF-8
    bool operator==(const LinesEdit&) const = default;
};

// What a command on whole lines leaves: its one edit, nothing where the lines stay as they are, and
// the status bar's text.
struct LinesOutcome {
    std::optional<LinesEdit> edit;
    std::string status;
};

// The edit that turns the lines from first on, before, into after: only the part that changes.
// Nothing where nothing does.
std::optional<LinesEdit> EditOfLines(std::size_t first, const std::vector<std::string>& before,
                                     const std::vector<std::string>& after);

// The edit as one replacement of the editor's characters, given its lines in its own
// characters and its line break; the caret ends after the text put in.
Replacement ReplacementOf(const std::vector<std::wstring>& editorLines, std::wstring_view lineBreak,
                          const LinesEdit& edit);

}  // namespace morvane
