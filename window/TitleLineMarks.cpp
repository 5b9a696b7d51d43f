/*
 * Turns the review of all titles into the look of one editor line and the text that explains its
 * mark.
 */
#include "window/TitleLineMarks.h"

#include "core/AlertPlacement.h"

namespace morvane {

TitleLineLook TitleLineLookOf(const TitleReview& review, std::size_t line) {
    // Lines past the last title get the default look, without asking the review about them.
    if (line >= review.TitleCount()) return {};
    const TitleIssue issue = review.Issue(line);
    const LineMark mark = issue == TitleIssue::None ? LineMark::None
                          : IsRefusal(issue)        ? LineMark::Refusal
                                                    : LineMark::Warning;
    // Files and titles pair by position: with 3 files, titles from index 3 on have none.
    return {.title = true,
            .withoutFile = line >= review.FileCount(),
            .extension = review.Extension(line),
            .mark = mark};
}

std::string TitleLineReason(const TitleReview& review, std::size_t line) {
    return AlertDisplayText(review.MarkReason(line));
}

}  // namespace morvane
