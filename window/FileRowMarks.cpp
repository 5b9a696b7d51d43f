#include "window/FileRowMarks.h"

#include "core/AlertPlacement.h"
#include "core/CompanionTexts.h"

namespace morvane {

FileRowLook FileRowLookOf(const TitleReview& review, std::size_t row) {
    return {.muted = row >= review.TitleCount(),
            .marked = review.IssueOfFile(row) != FileIssue::None};
}

std::string FileRowReason(const TitleReview& review, std::size_t row) {
    if (review.IssueOfFile(row) == FileIssue::None) return {};
    return AlertDisplayText(review.ReasonOfFile(row));
}

std::string FileRowText(const FileEntry& entry) {
    return CompanionRowText(entry.name, entry.companions);
}

std::string FileRowTip(const TitleReview& review, const FileList& files, std::size_t row) {
    std::string tip = FileRowReason(review, row);
    if (row >= files.Count()) return tip;
    const std::string companions = CompanionTip(files.Entries()[row].companions);
    if (!tip.empty() && !companions.empty()) tip += '\n';
    return tip + companions;
}

}  // namespace morvane
