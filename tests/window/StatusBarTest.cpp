/*
 * Checks two texts of the status bar: the location of the selected file, looked up in a FileList
 * by row, and the counts field, made from numbers alone, whose flag is set while rows and titles
 * differ in number.
 */
#include "window/StatusBar.h"

#include <gtest/gtest.h>

#include "tests/core/TempFolder.h"

namespace morvane {
namespace {

TEST(StatusBar, ASoleSelectedRowShowsItsFilesLocationAndAnyOtherSelectionNothing) {
    TempFolder folder;
    FileList files;
    files.AddPaths({folder.CreateFile("a.jpg", ""), folder.CreateFile("b.jpg", "")});
    // Rows count from 0, so row 1 is the second file added.
    EXPECT_EQ(SelectionStatus(files, 1), " File Location: " + folder.PathOf("b.jpg"));
    EXPECT_EQ(SelectionStatus(files, std::nullopt), "");
}

TEST(StatusBar, TheCountsFieldWarnsWhileThePanelsDifferInLength) {
    EXPECT_EQ(CountsFieldOf(3, 0, 3), (CountsField{"3 files, 3 titles", false}));
    EXPECT_EQ(CountsFieldOf(3, 0, 1),
              (CountsField{"3 files, 1 title: 2 files have no title", true}));
    EXPECT_EQ(CountsFieldOf(0, 0, 2),
              (CountsField{"0 files, 2 titles: 2 titles have no file", true}));
    // Companions ride with their rows: only rows and titles need to match.
    EXPECT_EQ(CountsFieldOf(22, 44, 22),
              (CountsField{"22 files (+ 44 companions), 22 titles", false}));
}

}  // namespace
}  // namespace morvane
