#include "window/TitleEdits.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "core/CountTexts.h"

namespace morvane {

LineSpan SelectedLines(std::size_t startLine, std::size_t endLine, bool endsAtLineStart) {
    if (endLine != startLine && endsAtLineStart) --endLine;
    return {startLine, endLine + 1};
}

std::optional<LineMove> MoveLines(LineSpan selected, std::size_t lineCount, Step step) {
    const bool up = step == Step::Up;
    if (up ? selected.first == 0 : selected.end >= lineCount) return std::nullopt;
    const LineSpan replaced = up ? LineSpan{selected.first - 1, selected.end}
                                 : LineSpan{selected.first, selected.end + 1};
    std::vector<std::size_t> order(replaced.end - replaced.first);
    std::iota(order.begin(), order.end(), replaced.first);
    // The line beside them goes to the other end.
    if (up)
        std::rotate(order.begin(), order.begin() + 1, order.end());
    else
        std::rotate(order.rbegin(), order.rbegin() + 1, order.rend());
    return LineMove{replaced, std::move(order), up ? -1 : 1};
}

LineSpan TitlesToTidy(std::optional<LineSpan> selected, std::size_t lineCount, bool lastLineEmpty) {
    LineSpan range = selected.value_or(LineSpan{0, lineCount});
    if (range.end == lineCount && lastLineEmpty && range.end > 0) --range.end;
    return range;
}

TidyEdit TidyEditOf(std::size_t first, const std::vector<std::string>& lines, TitleReview& review) {
    TidiedLines tidied = TidyTitles(lines, first, review);
    TidyEdit edit;
    edit.status = TidyStatus(tidied, first);
    std::optional<std::size_t> from;
    std::size_t to = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!tidied.changed[i]) continue;
        if (!from) from = i;
        to = i + 1;
    }
    if (!from) return edit;
    edit.replaced = LineSpan{first + *from, first + to};
    for (std::size_t i = *from; i < to; ++i) {
        edit.lines.push_back(tidied.changed[i] ? std::optional(std::move(tidied.lines[i]))
                                               : std::nullopt);
    }
    return edit;
}

}  // namespace morvane
