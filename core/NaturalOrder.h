#pragma once
// The order file managers give names: a run of digits counts by its value, so "Track2" comes
// before "Track10".

#include <cstddef>
#include <locale>
#include <vector>

#include "core/FileList.h"

namespace morvane {

// The entries' indices in natural order. Each name is read as runs of ASCII digits and runs of
// other characters, compared run by run: a run of digits by its value and before any other run
// in its place, any other run by the locale's collation, as Sort List compares whole names, and
// a name that ends first before a longer one. Names that still agree come with fewer leading
// zeros first ("a1" before "a01"), then by path, so the order is total.
std::vector<std::size_t> NaturalOrder(const std::vector<FileEntry>& entries,
                                      const std::locale& locale);

}  // namespace morvane
