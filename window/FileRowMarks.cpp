/*
 * Works out a file row's look, text and tip from the title review and the list on each call,
 * keeping no state. FileRowTip builds on FileRowReason.
 */
#include "window/FileRowMarks.h"

#include "core/AlertPlacement.h"
#include "core/CompanionTexts.h"
#include "core/FolderFiles.h"
#include "window/FolderRows.h"

namespace morvane {

FileRowLook FileRowLookOf(const TitleReview& review, std::size_t row) {
    // With three titles, rows 0 to 2 are not muted and row 3 onward is.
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
    // The row must exist before Entries and Location are indexed with it below.
    if (row >= files.Count()) return tip;
    const auto add = [&tip](const std::string& part) {
        if (part.empty()) return;
        if (!tip.empty()) tip += '\n';
        tip += part;
    };
    add(CompanionTip(files.Entries()[row].companions));
    if (IsFolder(files.Location(row))) add(kFolderRowNote);
    return tip;
}

}  // namespace morvane
