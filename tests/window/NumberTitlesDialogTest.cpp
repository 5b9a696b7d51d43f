/*
 * Checks the numbering of titles as plain values, without showing a window. NumberTitlesDialogOf
 * builds the opening state from the titles, WithChoice derives the next state from a changed
 * choice, and NumberTitlesEdit turns a choice into a single edit of lines. NumberTitles joins
 * these steps and takes the asking as a callback, so that a test can answer in the user's place.
 * Blank lines keep their place throughout but take no number.
 */
#include "window/NumberTitlesDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvane {
namespace {

using Lines = std::vector<std::string>;

TEST(NumberTitlesDialog, SaysWhatItNumbersAndShowsTheFirstTitleNumbered) {
    // The empty first line is left out of the count and the preview, which therefore starts at
    // Pilot.
    const Lines titles = {"", "Pilot", "Tabula Rasa"};
    const NumberTitlesDialog all = NumberTitlesDialogOf(titles, false);
    EXPECT_EQ(all.scope, "Numbers all 2 titles.");
    EXPECT_EQ(all.choice, (NumberingChoice{NumberStyle::Dash, 1, 2, 1}));
    EXPECT_EQ(all.preview, "01 - Pilot");
    EXPECT_FALSE(all.seasonShown);
    EXPECT_EQ(NumberTitlesDialogOf(titles, true).scope, "Numbers the 2 selected titles.");
    EXPECT_EQ(NumberTitlesDialogOf({"Pilot"}, true).scope, "Numbers the selected title.");
    EXPECT_EQ(NumberTitlesDialogOf({}, false).preview, "01 - Title");
}

TEST(NumberTitlesDialog, ANewStyleBringsItsUsualDigitsAndTheNumbersStayInRange) {
    const Lines titles = {"Pilot"};
    const NumberTitlesDialog dialog = NumberTitlesDialogOf(titles, false);
    // The width of 2 passed here gives way to 1, because the style changes from Dash to Dot.
    const NumberTitlesDialog dot = WithChoice(dialog, {NumberStyle::Dot, 1, 2, 1}, titles);
    EXPECT_EQ(dot.choice.width, 1u);
    EXPECT_EQ(dot.preview, "1. Pilot");
    // The style stays Dot, so the width asked for is kept and 7 is padded to 007.
    const NumberTitlesDialog wide = WithChoice(dot, {NumberStyle::Dot, 7, 3, 1}, titles);
    EXPECT_EQ(wide.preview, "007. Pilot");
    // A new style again sets the width, here 0 to 2, while 1000000 is cut to 99999 and season 500
    // to 99. The width is only a minimum, so all five digits show.
    const NumberTitlesDialog episode =
        WithChoice(wide, {NumberStyle::Episode, 1000000, 0, 500}, titles);
    EXPECT_TRUE(episode.seasonShown);
    EXPECT_EQ(episode.choice, (NumberingChoice{NumberStyle::Episode, 99999, 2, 99}));
    EXPECT_EQ(episode.preview, "S99E99999 - Pilot");
}

TEST(NumberTitlesDialog, NumbersTheLinesInOneEdit) {
    const Lines titles = {"Pilot", "", "Walkabout"};
    EXPECT_EQ(NumberTitlesEdit(titles, 4, {NumberStyle::Episode, 1, 2, 1}),
              (LinesEdit{4, 3, {"S01E01 - Pilot", "", "S01E02 - Walkabout"}}));
    EXPECT_EQ(NumberTitlesEdit({"", " "}, 0, {}), std::nullopt);
    EXPECT_EQ(NumberedStatus(titles), "Numbered 2 titles.");
}

// The dialog opens only where there is a title to number, and its choice is the one edit.
TEST(NumberTitlesDialog, TheCommandAsksOnlyWhereThereAreTitlesAndNumbersThemAsChosen) {
    std::vector<NumberTitlesDialog> asked;
    // Builds a callback that records the dialog it is given and returns a fixed answer, with
    // nullopt for a dialog left without choosing. The answer is captured by value because the
    // parameter is gone once the outer lambda returns.
    const auto choose = [&asked](std::optional<NumberingChoice> choice) {
        return [&asked, choice](const NumberTitlesDialog& dialog) {
            asked.push_back(dialog);
            return choice;
        };
    };
    const LinesOutcome none = NumberTitles(0, {"", " "}, false, choose(NumberingChoice{}));
    EXPECT_EQ(none.status, "There are no titles to number.");
    EXPECT_TRUE(asked.empty());

    EXPECT_EQ(NumberTitles(0, {"Pilot"}, false, choose(std::nullopt)).edit, std::nullopt);
    const LinesOutcome numbered = NumberTitles(3, {"Pilot", "", "River"}, true,
                                               choose(NumberingChoice{NumberStyle::Dot, 9, 3, 1}));
    EXPECT_EQ(numbered.edit, (LinesEdit{3, 3, {"009. Pilot", "", "010. River"}}));
    EXPECT_EQ(numbered.status, "Numbered 2 titles.");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].scope, "Numbers the 2 selected titles.");
    // The recorded dialog is the opening one, so it previews the default style and not the Dot
    // answer.
    EXPECT_EQ(asked[1].preview, "01 - Pilot");
}

}  // namespace
}  // namespace morvane
