#pragma once
// Tidy Titles: a list of titles pasted from a web page made fit for file names in one step.
// Numbering and durations go where the whole list carries them, restricted characters are
// replaced by the nearest allowed ones, and what does not show or will surprise goes.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

struct TidiedLines {
    std::vector<std::string> lines;  // each line tidied, or exactly as it was
    std::vector<bool> changed;
    std::size_t changedCount = 0;
};

// Tidies a range of lines. Each line loses:
// - characters that do not show: a no-break space becomes a space, zero-width characters and
//   soft hyphens go (InvisibleCharacterNames); a tab becomes a space; control characters go;
// - its numbering, when every non-empty line of the range starts with one and they count up by
//   one: "1.", "01.", "1)", "1 -", "1 –", "01 " and the like, with the spaces after it (a single
//   line shows no count, so "2 Become 1" keeps its number);
// - its duration, when every non-empty line ends with one: "(3:45)", "[3:45]", "3:45",
//   "1:02:03", with the spaces before it;
// - each restricted character, for the nearest allowed one: ':' for " -", '/', '\' and '|' for
//   '-', '"' for '\'', '<' and '>' for '(' and ')'; '?' and '*' go;
// - runs of spaces, for one; the spaces at either end, and the dots at its end.
TidiedLines TidyTitles(const std::vector<std::string>& lines);

// The line as Tidy Titles leaves it on its own, numbering and durations aside.
std::string TidyLine(std::string_view line);

// The characters that do not show which a title holds, named with an article ("a no-break
// space"), each kind once.
std::vector<std::string_view> InvisibleCharacterNames(std::string_view title);

}  // namespace morvane
