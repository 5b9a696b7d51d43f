#pragma once
// Copy in the file list's menu.

#include <string>
#include <vector>

namespace morvane {

// What Copy puts on the clipboard: the names of the selected rows as the rows show them, without
// their extensions, with CR LF between them. However many rows are selected, none is dropped.
std::string CopiedNames(const std::vector<std::string>& shownNames,
                        const std::vector<bool>& selected);

}  // namespace morvane
