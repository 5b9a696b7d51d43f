#include "window/CopiedNames.h"

#include "core/NameExport.h"

namespace morvane {

namespace {

// In the name export's budget each name costs its bytes, the CR LF after it and one byte kept
// for the terminator; one byte more keeps the last name inside the capacity.
constexpr std::size_t kExportBytesPerName = 3;
constexpr std::size_t kExportSpareBytes = 1;

}  // namespace

std::string CopiedNames(const std::vector<std::string>& shownNames,
                        const std::vector<bool>& selected) {
    std::size_t capacity = kExportSpareBytes;
    for (std::size_t row = 0; row < shownNames.size(); ++row) {
        if (selected[row]) capacity += shownNames[row].size() + kExportBytesPerName;
    }
    return AssembleNameList(shownNames, selected, capacity, false);
}

}  // namespace morvane
