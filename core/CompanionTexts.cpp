/*
 * Turns already grouped companions into display strings, listing them in the order given and
 * reading nothing from disk.
 */
#include "core/CompanionTexts.h"

#include "core/CountTexts.h"
#include "core/TextRoutines.h"

namespace morvane {

std::string CompanionRowText(std::string_view name, const std::vector<Companion>& companions) {
    std::string text(name);
    if (!companions.empty()) text += "  +";
    for (const Companion& companion : companions) text.append(1, ' ').append(companion.suffix);
    return text;
}

std::string CompanionTip(const std::vector<Companion>& companions) {
    std::string tip;
    for (const Companion& companion : companions) {
        // The tip is empty only before the first companion, so the heading is written once and
        // never without a name after it.
        tip += tip.empty() ? "Renamed with this file: " : ", ";
        tip += FileNamePart(companion.path);
    }
    return tip;
}

std::string CompanionCounts(std::size_t files, std::size_t companions, std::size_t titles) {
    // For 22 files, "22 files" is 8 characters, so the companions go in at offset 8, ahead of the
    // titles.
    std::string counts = PanelCounts(files, titles);
    // PanelCounts starts with the files' count.
    if (companions > 0)
        counts.insert(CountOf(files, "file").size(),
                      " (+ " + CountOf(companions, "companion") + ")");
    return counts;
}

}  // namespace morvane
