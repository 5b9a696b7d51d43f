#pragma once
// Sort by Date: files by their last modification, as a camera or a ripper dated them.

#include <cstddef>
#include <cstdint>
#include <locale>
#include <optional>
#include <vector>

#include "core/FileList.h"

namespace morvane {

// When each entry's file was last modified, as counts that compare with one another (the
// system's own clock and unit; on Linux a link by the file it names); nothing where no file is
// found.
std::vector<std::optional<std::int64_t>> ModificationTimes(const std::vector<FileEntry>& entries);

// The entries' indices oldest first, equal times in natural order (NaturalOrder), the entries
// without a time last in natural order.
std::vector<std::size_t> DateOrder(const std::vector<FileEntry>& entries,
                                   const std::vector<std::optional<std::int64_t>>& times,
                                   const std::locale& locale);

}  // namespace morvane
