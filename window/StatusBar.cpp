/*
 * Builds the status bar's location text and its counts field from the file list and the panel
 * counts.
 */
#include "window/StatusBar.h"

#include "core/CountTexts.h"

namespace morvane {

namespace {

constexpr char kLocationPrefix[] = " File Location: ";

}  // namespace

std::string SelectionStatus(const FileList& files, std::optional<std::size_t> soleSelectedRow) {
    // Row 0 is a selection like any other; only an empty optional gives no text.
    if (!soleSelectedRow) return {};
    return kLocationPrefix + files.Location(*soleSelectedRow);
}

CountsField CountsFieldOf(std::size_t files, std::size_t titles) {
    return {PanelCounts(files, titles), files != titles};
}

}  // namespace morvane
