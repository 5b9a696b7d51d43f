/*
 * Checks how a file's row looks given the titles reviewed so far, using a folder, a file inside it
 * and a file beside it. The titles are edited in place, so the second half builds on the lines the
 * first half left.
 */
#include "window/FileRowMarks.h"

#include <gtest/gtest.h>

#include "tests/core/BatchFixture.h"
#include "tests/core/TempFolder.h"

namespace morvane {
namespace {

TEST(FileRowMarks, ARowIsMutedWithoutATitleAndMarkedInsideAFolderItsTitleRenames) {
    TempFolder folder;
    const std::string album = folder.CreateFolder("album");
    const std::string inside = folder.CreateFile("album/a.jpg", "");
    const std::string other = folder.CreateFile("b.jpg", "");
    const std::vector<std::string> paths = {album, inside, other};
    TitleReview review;
    ReviewFiles(review, Listed(paths));

    // Puts in two lines, replacing none: "album" keeps the folder's name, and the third row is
    // muted for want of a title.
    review.ReplaceLines(0, 0, {"album", "x"});
    EXPECT_EQ(FileRowLookOf(review, 0), (FileRowLook{false, false}));
    EXPECT_EQ(FileRowLookOf(review, 1), (FileRowLook{false, false}));
    EXPECT_EQ(FileRowLookOf(review, 2), (FileRowLook{true, false}));
    EXPECT_EQ(FileRowReason(review, 1), "");

    // Replaces only the first line. The folder would now be renamed, so the row of the file inside
    // it is marked although its own title "x" is unchanged.
    review.ReplaceLines(0, 1, {"trip"});
    EXPECT_EQ(FileRowLookOf(review, 1), (FileRowLook{false, true}));
    const std::string reason = FileRowReason(review, 1);
    EXPECT_NE(reason.find(inside), std::string::npos) << reason;
    // The alert's own line breaks show as line breaks.
    EXPECT_EQ(reason.find('\r'), std::string::npos) << reason;
}

}  // namespace
}  // namespace morvane
