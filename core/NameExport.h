#pragma once
// The left panel's names, without extensions, as one text for the clipboard.

#include <cstddef>
#include <string>
#include <vector>

namespace morvane {

// Names of the qualifying rows (every row when copyAll, else the selected ones) without their
// extensions, each cut to 255 characters, joined by CR LF. A running budget of each name's byte
// length + 3 stops the text before the budget reaches capacity.
std::string AssembleNameList(const std::vector<std::string>& rows,
                             const std::vector<bool>& selected, std::size_t capacity, bool copyAll);

}  // namespace morvane
