/*
 * Builds the clipboard text in one pass over the rows, filtering, trimming and charging each name
 * before appending it.
 */
#include "core/NameExport.h"

#include <string_view>

#include "core/TextRoutines.h"

namespace morvane {
namespace {

constexpr std::uint16_t kMaxNameChars = 255;
// Each copied name costs its line break (CR LF) and one byte kept for the terminator.
constexpr std::size_t kBytesPerNameBesidesText = 3;
constexpr std::string_view kLineBreak = "\r\n";

// The extension goes first, so the length limit applies to the bare name.
std::string NameWithoutExtension(std::string_view row) {
    return LeftText(row.substr(0, row.size() - ExtractFileExt(row).size()), kMaxNameChars);
}

// Rows past the end of selected count as unselected.
bool Qualifies(const std::vector<bool>& selected, std::size_t row, bool copyAll) {
    return copyAll || (row < selected.size() && selected[row]);
}

}  // namespace

std::string AssembleNameList(const std::vector<std::string>& rows,
                             const std::vector<bool>& selected, std::size_t capacity,
                             bool copyAll) {
    std::string text;
    std::size_t budget = 0;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (!Qualifies(selected, row, copyAll)) continue;
        const std::string name = NameWithoutExtension(rows[row]);
        budget += name.size() + kBytesPerNameBesidesText;
        // The first name that doesn't fit ends the list: with capacity 10, "ab" and "cd" cost 5
        // each, so only "ab" is kept.
        if (budget >= capacity) break;
        text += name;
        text += kLineBreak;
    }
    // Drops the last line break; the check keeps the size from underflowing when nothing was
    // added.
    if (!text.empty()) text.resize(text.size() - kLineBreak.size());
    return text;
}

}  // namespace morvane
