/*
 * Puts together the status bar's selection text and counts field from values the caller passes,
 * keeping no state; companions count in the text but never in the uneven flag.
 */
#include "window/StatusBar.h"

#include "core/CompanionTexts.h"

namespace morvane {

namespace {

constexpr char kLocationPrefix[] = " File Location: ";

}  // namespace

std::string SelectionStatus(const FileList& files, std::optional<std::size_t> soleSelectedRow) {
    if (!soleSelectedRow) return {};
    return kLocationPrefix + files.Location(*soleSelectedRow);
}

CountsField CountsFieldOf(std::size_t files, std::size_t companions, std::size_t titles) {
    return {CompanionCounts(files, companions, titles), files != titles};
}

}  // namespace morvane
