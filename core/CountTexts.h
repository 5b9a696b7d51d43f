#pragma once
// Texts that count files and titles for the user.

#include <cstddef>
#include <string>
#include <string_view>

namespace morvane {

// "1 file", "2 files".
std::string CountOf(std::size_t count, std::string_view noun);

// The counts of the two panels and, where they differ, which side is longer and by how much:
// "14 files, 12 titles: 2 files have no title".
std::string PanelCounts(std::size_t files, std::size_t titles);

// What Tidy Titles did: "Tidied 12 of 14 titles."
std::string TidiedStatus(std::size_t changed, std::size_t lines);

}  // namespace morvane
