/*
 * Builds the Number Titles dialog's state and turns the user's choice into a single edit of the
 * title lines. NumberTitles drives it: it opens the dialog through the caller's chooser, which
 * passes each changed choice through WithChoice, and then makes the edit from the choice returned.
 * The dialog state is passed by value, so nothing is kept between calls.
 */
#include "window/NumberTitlesDialog.h"

#include <algorithm>

#include "core/CountTexts.h"

namespace morvane {
namespace {

std::size_t TitlesIn(const std::vector<std::string>& lines) {
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [](auto& line) {
        // A line of only spaces and tabs is no title and isn't counted.
        return line.find_first_not_of(" \t") != std::string::npos;
    }));
}

// "1." counts to nine in one digit; "01 -" and episodes, as players sort them, in two.
std::size_t UsualDigits(NumberStyle style) {
    return style == NumberStyle::Dot ? 1 : 2;
}

std::string PreviewOf(const std::vector<std::string>& lines, const NumberingChoice& choice) {
    const auto title = std::find_if(lines.begin(), lines.end(), [](auto& line) {
        return line.find_first_not_of(" \t") != std::string::npos;
    });
    // The first title takes the start number itself; without any title, the word "Title" stands
    // in.
    return NumberPrefix(choice, choice.start) + (title == lines.end() ? "Title" : *title);
}

}  // namespace

NumberTitlesDialog NumberTitlesDialogOf(const std::vector<std::string>& lines, bool selection) {
    NumberTitlesDialog dialog;
    const std::size_t titles = TitlesIn(lines);
    dialog.scope = selection ? "Numbers the " + CountOf(titles, "selected title") + "."
                             : "Numbers all " + CountOf(titles, "title") + ".";
    if (selection && titles == 1) dialog.scope = "Numbers the selected title.";
    // Copied out first because dialog is moved from in the same call; its style being unchanged,
    // WithChoice keeps the width.
    const NumberingChoice choice = dialog.choice;
    return WithChoice(std::move(dialog), choice, lines);
}

NumberTitlesDialog WithChoice(NumberTitlesDialog dialog, NumberingChoice choice,
                              const std::vector<std::string>& lines) {
    // Compares with the style still stored in dialog, so it must run before the new choice is
    // stored. Going from Dash to Dot sets one digit, whatever width came in; with the style
    // unchanged, the user's width stands.
    if (choice.style != dialog.choice.style) choice.width = UsualDigits(choice.style);
    choice.start = std::min(choice.start, kLargestStart);
    // A width of 0 becomes 1, while start and season may be 0.
    choice.width = std::clamp<std::size_t>(choice.width, 1, kWidestDigits);
    choice.season = std::min(choice.season, kLargestSeason);
    dialog.choice = choice;
    dialog.seasonShown = choice.style == NumberStyle::Episode;
    dialog.preview = PreviewOf(lines, choice);
    return dialog;
}

std::optional<LinesEdit> NumberTitlesEdit(const std::vector<std::string>& lines, std::size_t first,
                                          const NumberingChoice& choice) {
    return EditOfLines(first, lines, NumberedLines(lines, choice));
}

LinesOutcome NumberTitles(std::size_t first, const std::vector<std::string>& lines, bool selection,
                          const NumberingChooser& ask) {
    if (TitlesIn(lines) == 0) return {std::nullopt, kNothingToNumberStatus};
    const std::optional<NumberingChoice> choice = ask(NumberTitlesDialogOf(lines, selection));
    // Cancelling gives an empty outcome, with neither edit nor status.
    if (!choice) return {};
    std::optional<LinesEdit> edit = NumberTitlesEdit(lines, first, *choice);
    if (!edit) return {};
    return {std::move(edit), NumberedStatus(lines)};
}

std::string NumberedStatus(const std::vector<std::string>& lines) {
    return "Numbered " + CountOf(TitlesIn(lines), "title") + ".";
}

}  // namespace morvane
