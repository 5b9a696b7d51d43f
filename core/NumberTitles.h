#pragma once
// Number Titles: a track or episode number put before each title, which a pasted list of titles
// lacks and the files' order already holds.

#include <cstddef>
#include <string>
#include <vector>

namespace morvane {

enum class NumberStyle {
    Dash,     // "01 - Title"
    Dot,      // "1. Title"
    Episode,  // "S01E01 - Title"
};

struct NumberingChoice {
    NumberStyle style = NumberStyle::Dash;
    std::size_t start = 1;
    std::size_t width = 2;   // the fewest digits, zeros in front: 2 makes "01"
    std::size_t season = 1;  // for episodes, in two digits or more
    bool operator==(const NumberingChoice&) const = default;
};

// What goes before the title of this number: "07 - ", "7. ", "S01E07 - ".
std::string NumberPrefix(const NumberingChoice& choice, std::size_t number);

// Each line that is not empty with its number before it, counting from the choice's start; an
// empty line takes none and counts for none.
std::vector<std::string> NumberedLines(const std::vector<std::string>& lines,
                                       const NumberingChoice& choice);

}  // namespace morvane
