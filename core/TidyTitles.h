#pragma once
// Tidy Titles: a list of titles pasted from a web page made fit for file names in one step.
// Numbering and durations go where most of the list carries them, quotes round a whole title
// go, restricted characters are replaced by the nearest allowed ones, and what does not show or
// will surprise goes. It never makes a title the batch accepts one it refuses.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/TitleReview.h"

namespace morvane {

// A line that tidying whole would have harmed, left as it was or tidied only in part.
struct HeldLine {
    std::size_t line = 0;  // in the range tidied
    // The batch's refusal of the tidied title; None where it would have been empty.
    TitleIssue issue = TitleIssue::None;
    bool inPart = false;  // tidied as far as it does no harm
    bool operator==(const HeldLine&) const = default;
};

struct TidiedLines {
    std::vector<std::string> lines;  // each line tidied, or exactly as it was
    std::vector<bool> changed;
    std::size_t changedCount = 0;
    std::vector<HeldLine> held;
    // Lines at the start or end of a list that lack the numbering or the duration most of its
    // lines carry: a header or a footer, which the user will want to remove. Tidied as any line
    // is, and no reason to keep the others' numbering or durations.
    std::vector<std::size_t> headersAndFooters;
};

// Tidies a range of lines. Each line loses:
// - characters that do not show: a no-break space becomes a space, zero-width characters and
//   soft hyphens go (InvisibleCharacterNames); a tab becomes a space; control characters go;
// - its numbering, when most non-empty lines of the range start with one and they mostly count
//   up by one: "1.", "01.", "1)", "1 -", "1 –", "01 ", "S01E01 -" and the like, with the spaces
//   after it (a single line shows no count, so "2 Become 1" keeps its number; a list whose
//   titles start with a counting number once more keeps both);
// - its duration, when most non-empty lines end with one: "(3:45)", "[3:45]", "3:45",
//   "- 3:45", "1:02:03", with the spaces and the dash or colon before it;
// - the quotes round the whole title: "…", “…”, «…», »…«, „…“, „…”, ‘…’, '…', where the title
//   holds no other quote of the pair;
// - each restricted character, for the nearest allowed one: ':' for " -", '/', '' and '|' for
//   '-', a straight double quote for a curly one, '<' and '>' for '(' and ')'; '?' and '*' go;
// - runs of spaces, for one; the spaces at either end, and the dots at its end.
// What it leaves, it would leave again. Lines it would make empty or refused by the batch's
// checks of a title by itself are left as they were.
TidiedLines TidyTitles(const std::vector<std::string>& lines);

// As above, for the review's lines [first, first + lines.size()), which hold these lines: a line
// is also left as it was where its tidied title would be refused beside the other titles and the
// files in its folder, or would make another title refused. The review is left as it was.
TidiedLines TidyTitles(const std::vector<std::string>& lines, std::size_t first,
                       TitleReview& review);

// What Tidy Titles did, for the status bar; first is the editor's line the range starts at.
std::string TidyStatus(const TidiedLines& tidied, std::size_t first);

// The line as Tidy Titles leaves it on its own, numbering and durations aside.
std::string TidyLine(std::string_view line);

// Whether Tidy Titles, on the title by itself, leaves one that the batch accepts by itself and
// that warns of nothing.
bool TidyClears(std::string_view title);

// "3:45", "12:05" or "1:02:03".
bool IsDuration(std::string_view text);

// The characters that do not show which a title holds, named with an article ("a no-break
// space"), each kind once.
std::vector<std::string_view> InvisibleCharacterNames(std::string_view title);

}  // namespace morvane
