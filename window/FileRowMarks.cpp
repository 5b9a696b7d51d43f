#include "window/FileRowMarks.h"

#include "core/AlertPlacement.h"
#include "core/FolderFiles.h"
#include "window/FolderRows.h"

namespace morvane {

FileRowLook FileRowLookOf(const TitleReview& review, std::size_t row) {
    return {.muted = row >= review.TitleCount(),
            .marked = review.IssueOfFile(row) != FileIssue::None};
}

std::string FileRowReason(const TitleReview& review, std::size_t row) {
    if (review.IssueOfFile(row) == FileIssue::None) return {};
    return AlertDisplayText(review.ReasonOfFile(row));
}

std::string FileRowTip(const TitleReview& review, const FileList& files, std::size_t row) {
    std::string tip = FileRowReason(review, row);
    if (row < files.Count() && IsFolder(files.Location(row)))
        return tip.empty() ? kFolderRowNote : tip + "\n" + kFolderRowNote;
    if (tip.empty() && FileRowLookOf(review, row).muted) return kNoTitleYet;
    return tip;
}

}  // namespace morvane
