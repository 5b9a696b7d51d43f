#pragma once
// The status bar: its texts, and the counts field at its end.

#include <cstddef>
#include <optional>
#include <string>

#include "core/FileList.h"

namespace morvane {

// What the status bar says when the window first shows.
inline constexpr char kStartHint[] =
    " Hint:- Select Help from the menu for hints on how to use the program.";
// What it says while the pointer is over the bottom bar.
inline constexpr char kExtensionHint[] =
    " Hint:- Remember not to enter any extentions to the new title names. These are inserted by "
    "the program.";

// What it says when the selection changes: the location of the file of a sole selected row, and
// nothing for no row or several.
std::string SelectionStatus(const FileList& files, std::optional<std::size_t> soleSelectedRow);

// The counts field, drawn in a warning colour while the panels differ in length.
struct CountsField {
    std::string text;
    bool uneven = false;
    bool operator==(const CountsField&) const = default;
};
// The counts of the rows' files, the companions they carry and the titles.
CountsField CountsFieldOf(std::size_t files, std::size_t companions, std::size_t titles);

}  // namespace morvane
