#pragma once
// What the file list says of rows with companions.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/Companions.h"

namespace morvane {

// The row's text: its file's name, then its companions' suffixes,
// "show.s01e01.720p.mkv  + .de.srt .en.srt"; the name alone without companions.
std::string CompanionRowText(std::string_view name, const std::vector<Companion>& companions);

// The row's tip and accessible description, naming every companion:
// "Renamed with this file: show.s01e01.720p.de.srt, show.s01e01.720p.en.srt". Empty without
// companions.
std::string CompanionTip(const std::vector<Companion>& companions);

// The panels' counts with the companions the rows carry: "22 files (+ 44 companions), 22 titles",
// and where files and titles differ, by how much, as PanelCounts says it. Without companions,
// PanelCounts itself.
std::string CompanionCounts(std::size_t files, std::size_t companions, std::size_t titles);

}  // namespace morvane
