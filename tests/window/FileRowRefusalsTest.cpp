// The rows the batch would refuse whatever their titles are marked before the click: a file
// another program took away after the drop, and a file whose folder the batch cannot write.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/AlertPlacement.h"
#include "core/BatchChecks.h"
#include "core/BatchRights.h"
#include "tests/core/BatchFixture.h"
#include "tests/core/TempFolder.h"
#include "tests/support/SystemRights.h"
#include "window/FileRowMarks.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace morvane {
namespace {

TEST(FileRowRefusals, AFileRemovedAfterTheDropIsMarkedUntilItComesBack) {
    TempFolder folder;
    const std::vector<std::string> paths = {folder.CreateFile("a.jpg", "a"),
                                            folder.CreateFile("b.jpg", "b")};
    TitleReview review;
    // The two titles differ from the old names and from each other, so the mark expected further
    // down can come only from the missing file.
    ReviewFiles(review, Listed(paths));
    review.ReplaceLines(0, 0, {"x", "y"});
    EXPECT_FALSE(FileRowLookOf(review, 1).marked);

    // Another program removes it; the window reads the folder again.
    folder.Remove("b.jpg");
    // Changes on disk reach the marks through the folder reading handed to the review here. The
    // call returns true both when b.jpg has gone and when it is back.
    EXPECT_TRUE(review.UpdateFolders(ReadFolderEntries({folder.Root()})));
    // Compares the whole look, so the first flag must stay false while the row is marked; row 0,
    // in the same folder, must keep its plain look.
    EXPECT_EQ(FileRowLookOf(review, 1), (FileRowLook{false, true}));
    EXPECT_FALSE(FileRowLookOf(review, 0).marked);
    // The expected text is built from the same alert function as a refusal for this path, so the
    // words shown on the row cannot drift from that alert.
    EXPECT_EQ(FileRowReason(review, 1), AlertDisplayText(MissingFileAlert(paths[1]).text));

    folder.CreateFile("b.jpg", "b");
    EXPECT_TRUE(review.UpdateFolders(ReadFolderEntries({folder.Root()})));
    EXPECT_FALSE(FileRowLookOf(review, 1).marked);
    EXPECT_EQ(FileRowReason(review, 1), "");
}

TEST(FileRowRefusals, AFileGoneBeforeTheListIsReviewedIsMarked) {
    TempFolder folder;
    const std::vector<std::string> paths = {folder.CreateFile("a.jpg", "a"),
                                            folder.PathOf("gone.jpg")};
    TitleReview review;
    ReviewFiles(review, Listed(paths));
    EXPECT_FALSE(FileRowLookOf(review, 0).marked);
    EXPECT_TRUE(FileRowLookOf(review, 1).marked);
}

#ifndef _WIN32

TEST(FileRowRefusals, AFileOnADriveThatCanOnlyBeReadIsMarked) {
    MORVANE_SKIP_UNLESS(RootMissing());
    TempFolder place;
    // The drive is declared after the folder that holds its mount point, so it is destroyed first.
    TmpfsMount drive(place.CreateFolder("card"), "1m");
    MORVANE_SKIP_UNLESS(drive.Error());
    const std::string onCard = drive.Folder() + "/photo.jpg";
    // The unnamed stream closes at the end of the statement. The file has to be complete before
    // the remount: nothing can be written afterwards, and a file still open for writing would keep
    // the drive from becoming read-only.
    std::ofstream(onCard) << "photo";
    const std::string elsewhere = place.CreateFile("other.jpg", "other");
    ASSERT_TRUE(drive.RemountReadOnly());

    TitleReview review;
    // One file on each side of the mount: row 0 lies in the writable folder and row 1 on the card,
    // so the mark is shown to depend on the drive and not on the list as a whole.
    ReviewFiles(review, Listed({elsewhere, onCard}));
    EXPECT_FALSE(FileRowLookOf(review, 0).marked);
    EXPECT_TRUE(FileRowLookOf(review, 1).marked);
    EXPECT_EQ(FileRowReason(review, 1),
              AlertDisplayText(MissingRightAlert(onCard, RightFault::ReadOnlyDrive).text));
}

TEST(FileRowRefusals, AFileInAFolderWithoutTheRightToWriteIsMarked) {
    TempFolder place;
    const std::string shut = place.CreateFolder("shut");
    const std::string inside = place.CreateFile("shut/a.jpg", "a");
    // Mode 0555 lets the folder be listed and entered but not changed. Renaming needs the right to
    // write to the folder, whatever the file's own mode is.
    ASSERT_EQ(chmod(shut.c_str(), 0555), 0);
    // Root passes over the mode bits, so the review runs as another user. Just the reason text is
    // brought out, and it is compared after the folder is open again.
    const std::string reason = AsAnotherUser([&] {
        TitleReview review;
        ReviewFiles(review, Listed({inside}));
        return FileRowReason(review, 0);
    });
    // The right to write comes back before the check, because an owner other than root cannot
    // delete a.jpg from a folder of mode 0555 when the temporary folder is cleared away.
    chmod(shut.c_str(), 0755);
    EXPECT_EQ(reason, AlertDisplayText(MissingRightAlert(inside, RightFault::FolderClosed).text));
}

#endif

}  // namespace
}  // namespace morvane
