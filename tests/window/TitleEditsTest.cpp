/*
 * Checks how a selection in the titles editor becomes an edit of whole lines. LinesTouched turns
 * two caret positions into a range, MoveLines plans a swap with the neighbouring line, and
 * LinesToWorkOn picks the lines to tidy. TidyEditOf then takes those lines with the review of all
 * titles and gives one edit and a status text. Ranges and edits count lines from 0, the status
 * text from 1.
 */
#include "window/TitleEdits.h"

#include <gtest/gtest.h>

#include "tests/core/TempFolder.h"

namespace morvane {
namespace {

TEST(TitleEdits, ASelectionEndingAtALinesStartLeavesThatLineOut) {
    EXPECT_EQ(LinesTouched({2, 0}, {2, 0}), (LineRange{2, 1}));  // the caret at a line's start
    EXPECT_EQ(LinesTouched({1, 0}, {3, 0}), (LineRange{1, 2}));
    EXPECT_EQ(LinesTouched({1, 0}, {3, 2}), (LineRange{1, 3}));
    EXPECT_EQ(LinesTouched({3, 2}, {1, 4}), (LineRange{1, 3}));  // selected upwards
}

TEST(TitleEdits, MovedLinesTradePlacesWithTheLineBesideThemButNotPastTheEdge) {
    struct Case {
        LineRange selected;
        Step step;
        std::optional<LineMove> move;
    };
    const Case cases[] = {
        {{1, 2}, Step::Up, LineMove{{0, 3}, {1, 2, 0}, -1}},
        {{1, 2}, Step::Down, LineMove{{1, 3}, {3, 1, 2}, 1}},
        {{0, 2}, Step::Up, std::nullopt},
        {{3, 2}, Step::Down, std::nullopt},
        {{4, 1}, Step::Up, LineMove{{3, 2}, {4, 3}, -1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoveLines(c.selected, 5, c.step), c.move)
            << c.selected.first << "+" << c.selected.count;
    }
}

TEST(TitleEdits, TidyTitlesWorksOnTheSelectedLinesOrAllButAnEmptyLastOne) {
    // A caret with nothing selected means all lines; the flag, set when the last line is empty,
    // takes one off, so 4 become 3.
    EXPECT_EQ(LinesToWorkOn({1, 1}, {1, 1}, 4, false), (LineRange{0, 4}));
    EXPECT_EQ(LinesToWorkOn({1, 1}, {1, 1}, 4, true), (LineRange{0, 3}));
    EXPECT_EQ(LinesToWorkOn({0, 0}, {0, 0}, 1, true), (LineRange{0, 0}));  // an empty editor
    EXPECT_EQ(LinesToWorkOn({1, 0}, {1, 3}, 4, true), (LineRange{1, 1}));
    EXPECT_EQ(LinesToWorkOn({2, 0}, {3, 0}, 4, true), (LineRange{2, 1}));
}

// Files in a folder with these titles, reviewed as the main window reviews them.
struct ReviewedTitles {
    TempFolder folder;
    TitleReview review;
    ReviewedTitles(const std::vector<std::string>& names, const std::vector<std::string>& titles) {
        std::vector<FileEntry> files;
        for (const std::string& name : names) files.push_back({name, folder.CreateFile(name, "")});
        review.SetFiles(files, ReadFolderEntries(FoldersOf(files)));
        // The range covers however many lines the review holds after SetFiles, so the titles given
        // become the whole list.
        review.ReplaceLines(0, review.LineCount(), titles);
    }
};

TEST(TitleEdits, TidyTitlesReplacesFromTheFirstLineItChangesToTheLastKeepingThoseBetween) {
    const std::vector<std::string> titles = {"Fine", "a?b", "Also fine", "c*d", "Last"};
    ReviewedTitles scene({"1.txt", "2.txt", "3.txt", "4.txt", "5.txt"}, titles);
    const TidyEdit edit = TidyEditOf(0, titles, scene.review);
    EXPECT_EQ(edit.edit, (LinesEdit{1, 3, {"ab", "Also fine", "cd"}}));
    EXPECT_EQ(edit.status, "Tidied 2 of 5 titles.");

    const TidyEdit none = TidyEditOf(2, {"Also fine"}, scene.review);
    EXPECT_EQ(none.edit, std::nullopt);
    EXPECT_EQ(none.status, "Tidied 0 of 1 title.");
}

// The window's Tidy leaves a line that tidied would take another title's name, and says so.
TEST(TitleEdits, TidyTitlesLeavesALineThatWouldCollideAndTheStatusSaysWhy) {
    const std::vector<std::string> titles = {"Intro", "1. Intro.", "2. Verse"};
    ReviewedTitles scene({"a.mp3", "b.mp3", "c.mp3"}, titles);
    const TidyEdit edit = TidyEditOf(1, {"1. Intro.", "2. Verse"}, scene.review);
    EXPECT_EQ(edit.edit, (LinesEdit{1, 2, {"1. Intro", "Verse"}}));
    EXPECT_EQ(edit.status,
              "Tidied 2 of 2 titles. Line 2 was tidied only in part: tidied whole, another title "
              "would give the same name.");
}

}  // namespace
}  // namespace morvane
