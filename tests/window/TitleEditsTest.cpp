#include "window/TitleEdits.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(TitleEdits, ASelectionEndingAtALinesStartLeavesThatLineOut) {
    EXPECT_EQ(SelectedLines(2, 2, true), (LineSpan{2, 3}));  // the caret at a line's start
    EXPECT_EQ(SelectedLines(1, 3, true), (LineSpan{1, 3}));
    EXPECT_EQ(SelectedLines(1, 3, false), (LineSpan{1, 4}));
}

TEST(TitleEdits, MovedLinesTradePlacesWithTheLineBesideThemButNotPastTheEdge) {
    struct Case {
        LineSpan selected;
        Step step;
        std::optional<LineMove> move;
    };
    const Case cases[] = {
        {{1, 3}, Step::Up, LineMove{{0, 3}, {1, 2, 0}, -1}},
        {{1, 3}, Step::Down, LineMove{{1, 4}, {3, 1, 2}, 1}},
        {{0, 2}, Step::Up, std::nullopt},
        {{3, 5}, Step::Down, std::nullopt},
        {{4, 5}, Step::Up, LineMove{{3, 5}, {4, 3}, -1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoveLines(c.selected, 5, c.step), c.move)
            << c.selected.first << "-" << c.selected.end;
    }
}

TEST(TitleEdits, TidyTitlesWorksOnTheSelectedLinesOrAllButAnEmptyLastOne) {
    EXPECT_EQ(TitlesToTidy(std::nullopt, 4, false), (LineSpan{0, 4}));
    EXPECT_EQ(TitlesToTidy(std::nullopt, 4, true), (LineSpan{0, 3}));
    EXPECT_EQ(TitlesToTidy(std::nullopt, 1, true), (LineSpan{0, 0}));  // an empty editor
    EXPECT_EQ(TitlesToTidy(LineSpan{1, 2}, 4, true), (LineSpan{1, 2}));
    EXPECT_EQ(TitlesToTidy(LineSpan{2, 4}, 4, true), (LineSpan{2, 3}));
}

TEST(TitleEdits, TidyTitlesReplacesFromTheFirstLineItChangesToTheLastKeepingThoseBetween) {
    const TidyEdit edit = TidyEditOf(10, {"Fine", "a?b", "Also fine", "c*d", "Last"});
    EXPECT_EQ(edit.replaced, (LineSpan{11, 14}));
    EXPECT_EQ(edit.lines, (std::vector<std::optional<std::string>>{"ab", std::nullopt, "cd"}));
    EXPECT_EQ(edit.status, "Tidied 2 of 5 titles.");

    const TidyEdit none = TidyEditOf(0, {"Fine", "Also fine"});
    EXPECT_EQ(none.replaced, std::nullopt);
    EXPECT_TRUE(none.lines.empty());
    EXPECT_EQ(none.status, "Tidied 0 of 2 titles.");
}

}  // namespace
}  // namespace morvane
