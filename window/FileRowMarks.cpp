/*
 * Turns a title review into a row's look and the reason for its mark.
 */
#include "window/FileRowMarks.h"

#include "core/AlertPlacement.h"

namespace morvane {

FileRowLook FileRowLookOf(const TitleReview& review, std::size_t row) {
    // With three titles, rows 0 to 2 are plain and row 3 is muted.
    return {.muted = row >= review.TitleCount(),
            .marked = review.IssueOfFile(row) != FileIssue::None};
}

std::string FileRowReason(const TitleReview& review, std::size_t row) {
    if (review.IssueOfFile(row) == FileIssue::None) return {};
    return AlertDisplayText(review.ReasonOfFile(row));
}

}  // namespace morvane
