/*
 * Checks that numbering a list of titles and tidying it again are inverse steps. NumberedLines
 * puts a number before each title that isn't empty, and TidyTitles must return the very lines it
 * started from.
 */
#include "core/NumberTitles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TidyTitles.h"

namespace morvane {
namespace {

using Lines = std::vector<std::string>;

TEST(NumberTitles, PutsTheNumberOfEachStyleBeforeEveryTitleButEmptyLines) {
    struct Case {
        NumberingChoice choice;
        Lines numbered;
    };
    const Lines titles = {"Pilot", "", "Tabula Rasa", "Walkabout"};
    // After the style come the first number, the least digits and the season: {Episode, 9, 3, 12}
    // starts at S12E009. An empty line uses up no number. 99 with one digit grows to 100, zero
    // digits still print "0", and 40 digits come out as nine.
    const Case cases[] = {
        {{NumberStyle::Dash, 1, 2, 1}, {"01 - Pilot", "", "02 - Tabula Rasa", "03 - Walkabout"}},
        {{NumberStyle::Dot, 1, 1, 1}, {"1. Pilot", "", "2. Tabula Rasa", "3. Walkabout"}},
        {{NumberStyle::Episode, 1, 2, 1},
         {"S01E01 - Pilot", "", "S01E02 - Tabula Rasa", "S01E03 - Walkabout"}},
        {{NumberStyle::Episode, 9, 3, 12},
         {"S12E009 - Pilot", "", "S12E010 - Tabula Rasa", "S12E011 - Walkabout"}},
        {{NumberStyle::Dash, 99, 1, 1}, {"99 - Pilot", "", "100 - Tabula Rasa", "101 - Walkabout"}},
        {{NumberStyle::Dot, 0, 0, 1}, {"0. Pilot", "", "1. Tabula Rasa", "2. Walkabout"}},
        {{NumberStyle::Dash, 1, 40, 1},
         {"000000001 - Pilot", "", "000000002 - Tabula Rasa", "000000003 - Walkabout"}},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberedLines(titles, c.choice), c.numbered);
}

// Tidy Titles takes a numbering this puts back off, so the two undo each other.
TEST(NumberTitles, TidyTitlesTakesEachStyleOffAgain) {
    // "2 Become 1" must keep its own 2 when "06 - " comes off.
    const Lines titles = {"Pilot", "2 Become 1", "Tabula Rasa"};
    for (const NumberStyle style : {NumberStyle::Dash, NumberStyle::Dot, NumberStyle::Episode}) {
        const NumberingChoice choice{style, 5, 2, 3};
        EXPECT_EQ(TidyTitles(NumberedLines(titles, choice)).lines, titles);
    }
}

}  // namespace
}  // namespace morvane
