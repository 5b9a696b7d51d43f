/*
 * Works out title edits as plain values and touches no editor: a move becomes a new order of line
 * numbers, and a tidy becomes the smallest edit between the old and new lines.
 */
#include "window/TitleEdits.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace morvane {

std::optional<LineMove> MoveLines(LineRange selected, std::size_t lineCount, Step step) {
    const bool up = step == Step::Up;
    const std::size_t end = selected.first + selected.count;
    if (up ? selected.first == 0 : end >= lineCount) return std::nullopt;
    const LineRange replaced = up ? LineRange{selected.first - 1, selected.count + 1}
                                  : LineRange{selected.first, selected.count + 1};
    std::vector<std::size_t> order(replaced.count);
    std::iota(order.begin(), order.end(), replaced.first);
    // The line beside them goes to the other end.
    if (up)
        std::rotate(order.begin(), order.begin() + 1, order.end());
    else
        std::rotate(order.rbegin(), order.rbegin() + 1, order.rend());
    return LineMove{replaced, std::move(order), up ? -1 : 1};
}

TidyEdit TidyEditOf(std::size_t first, const std::vector<std::string>& lines, TitleReview& review) {
    const TidiedLines tidied = TidyTitles(lines, first, review);
    return {EditOfLines(first, lines, tidied.lines), TidyStatus(tidied, first)};
}

}  // namespace morvane
