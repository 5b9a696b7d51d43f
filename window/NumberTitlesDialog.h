#pragma once
// Number Titles: what its dialog shows and offers, and the one edit it makes of the lines.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/NumberTitles.h"
#include "window/MainWindowDesign.h"
#include "window/TitleLinesEdit.h"

namespace morvane {

inline constexpr char kNumberTitlesItem[] = "Number Titles...";
inline constexpr char kNumberTitlesCaption[] = "Number Titles";
inline constexpr char kNumberStyleLabel[] = "Style:";
inline constexpr char kNumberStartLabel[] = "Start at:";
inline constexpr char kNumberWidthLabel[] = "Digits:";
inline constexpr char kNumberSeasonLabel[] = "Season:";
inline constexpr char kNumberPreviewLabel[] = "The first title becomes:";
inline constexpr char kNumberButton[] = "Number";
inline constexpr char kNothingToNumberStatus[] = "There are no titles to number.";

// The dialog's size and font; its controls stand at fixed places within it.
inline constexpr WindowDesign kNumberTitlesWindow{{300, 196}, {"Tahoma", 8}};

// The styles in the order offered, with their labels.
struct StyleOption {
    NumberStyle style;
    const char* label;
};
inline constexpr StyleOption kNumberStyles[] = {
    {NumberStyle::Dash, "01 - Title"},
    {NumberStyle::Dot, "1. Title"},
    {NumberStyle::Episode, "S01E01 - Title"},
};

// What the number fields take.
inline constexpr std::size_t kLargestStart = 99999;
inline constexpr std::size_t kWidestDigits = 9;
inline constexpr std::size_t kLargestSeason = 99;

struct NumberTitlesDialog {
    NumberingChoice choice;
    // "Numbers the 12 selected titles." or "Numbers all 14 titles."
    std::string scope;
    bool seasonShown = false;  // for episodes only
    std::string preview;       // the first title as numbered: "01 - Pilot"
};

// The dialog opened on these lines, the selected ones or all titles.
NumberTitlesDialog NumberTitlesDialogOf(const std::vector<std::string>& lines, bool selection);

// The dialog once the user changed the choice: a new style brings its usual digits.
NumberTitlesDialog WithChoice(NumberTitlesDialog dialog, NumberingChoice choice,
                              const std::vector<std::string>& lines);

// The one edit that numbers the lines from first on; nothing where there is nothing to number.
std::optional<LinesEdit> NumberTitlesEdit(const std::vector<std::string>& lines, std::size_t first,
                                          const NumberingChoice& choice);

// Number Titles on the editor's lines from first, the selected ones or all: where any is a title,
// ask shows the dialog (which shows each change of choice through WithChoice on the lines) and
// gives the user's choice, or nothing when it was cancelled.
using NumberingChooser = std::function<std::optional<NumberingChoice>(const NumberTitlesDialog&)>;
LinesOutcome NumberTitles(std::size_t first, const std::vector<std::string>& lines, bool selection,
                          const NumberingChooser& ask);

// After the edit: "Numbered 12 titles."
std::string NumberedStatus(const std::vector<std::string>& lines);

}  // namespace morvane
