// Every right a batch needs is asked for with the whole plan, before the first rename: a batch
// that cannot run whole renames nothing and names the file that stops it, and what gives the
// right.

#include "core/BatchRights.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include "core/WideText.h"
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <string>
#include <vector>

#include "core/BatchChecks.h"
#include "core/RenameBatch.h"
#include "tests/core/BatchFixture.h"
#include "tests/support/SystemRights.h"

namespace morvane {
namespace {

// Runs a batch over paths with these titles and tells what it did: how many renames it asked
// for, then each alert's text.
std::string BatchOutcome(const std::vector<std::string>& paths, const std::string& titles) {
    FileList files;
    files.AddPaths(paths);
    RecordingPlatform platform;
    ShownRenameBatch(files, TitleLines(titles), platform);
    std::string outcome = "renames: " + std::to_string(platform.renames.size());
    for (const RecordedAlert& alert : platform.alerts) outcome += "\n" + alert.text;
    return outcome;
}

std::string Refused(const std::string& path, RightFault fault) {
    return "renames: 0\n" + MissingRightAlert(path, fault).text;
}

#ifdef _WIN32

TEST(BatchRights, AFileAnotherProgramHoldsOpenStopsTheWholeBatch) {
    TempFolder folder;
    const std::vector<std::string> paths = {folder.CreateFile("a.txt", "a"),
                                            folder.CreateFile("b.txt", "b"),
                                            folder.CreateFile("c.txt", "c")};
    // Held as an editor holds a file: others may read it, none may remove or rename it.
    const HANDLE held = CreateFileW(WideFromUtf8(paths[1])->c_str(), GENERIC_READ, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const std::string outcome = BatchOutcome(paths, "x\ny\nz");
    const std::string alone = BatchOutcome({paths[0]}, "x");
    CloseHandle(held);

    EXPECT_EQ(outcome, Refused(paths[1], RightFault::OpenElsewhere));
    EXPECT_EQ(alone, "renames: 1\n" + kAllDone);
}

#else

TEST(BatchRights, AFileOnADriveThatCanOnlyBeReadStopsTheWholeBatch) {
    MORVANE_SKIP_UNLESS(RootMissing());
    TempFolder place;
    const std::string first = place.CreateFolder("first");
    const std::string last = place.CreateFolder("last");
    TmpfsMount drive(place.CreateFolder("card"), "1m");
    MORVANE_SKIP_UNLESS(drive.Error());
    std::vector<std::string> paths;
    for (const std::string& folder : {first, drive.Folder(), last}) {
        paths.push_back(folder + "/photo.jpg");
        std::ofstream(paths.back()) << folder;
    }
    ASSERT_TRUE(drive.RemountReadOnly());

    EXPECT_EQ(BatchOutcome(paths, "a\nb\nc"), Refused(paths[1], RightFault::ReadOnlyDrive));
    for (const std::string& path : paths) EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

TEST(BatchRights, ImmutableAndAppendOnlyMarksOfAFileOrItsFolderStopTheWholeBatch) {
    MORVANE_SKIP_UNLESS(RootMissing());
    struct Case {
        const char* mark;
        bool onFolder;
        RightFault fault;
    };
    const Case cases[] = {
        {"i", false, RightFault::FileImmutable},
        {"a", false, RightFault::FileAppendOnly},
        {"i", true, RightFault::FolderLocked},
        {"a", true, RightFault::FolderLocked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mark) + (c.onFolder ? " on the folder" : " on the file"));
        TempFolder place;
        const std::string free = place.CreateFolder("free");
        const std::string marked = place.CreateFolder("marked");
        const std::vector<std::string> paths = {free + "/a.txt", marked + "/b.txt",
                                                marked + "/c.txt"};
        for (const std::string& path : paths) std::ofstream(path) << path;
        const std::string target = c.onFolder ? marked : paths[1];
        if (!Chattr(std::string("+") + c.mark, target)) {
            MORVANE_SKIP_UNLESS("the temporary folder's file system takes no chattr +" +
                                std::string(c.mark));
        }
        const std::string outcome = BatchOutcome(paths, "x\ny\nz");
        Chattr(std::string("-") + c.mark, target);
        EXPECT_EQ(outcome, Refused(paths[1], c.fault));
    }
}

TEST(BatchRights, AFolderWithoutTheRightToWriteStopsTheWholeBatch) {
    TempFolder place;
    const std::string writable = place.CreateFolder("open");
    const std::string shut = place.CreateFolder("shut");
    const std::vector<std::string> paths = {writable + "/a.txt", shut + "/b.txt"};
    for (const std::string& path : paths) std::ofstream(path) << path;
    if (geteuid() == 0) {
        ASSERT_EQ(chown(writable.c_str(), kNobody, kNobody), 0);
    }
    ASSERT_EQ(chmod(shut.c_str(), 0555), 0);

    const std::string outcome = AsAnotherUser([&] { return BatchOutcome(paths, "x\ny"); });
    chmod(shut.c_str(), 0755);
    EXPECT_EQ(outcome, Refused(paths[1], RightFault::FolderClosed));
}

TEST(BatchRights, ASharedFolderLetsOnlyAFilesOwnerRenameIt) {
    MORVANE_SKIP_UNLESS(RootMissing());
    TempFolder place;
    const std::string shared = place.CreateFolder("shared");
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    const std::string theirs = place.CreateFile("shared/theirs.txt", "theirs");
    const std::string mine = place.CreateFile("shared/mine.txt", "mine");
    ASSERT_EQ(chown(mine.c_str(), kNobody, kNobody), 0);

    EXPECT_EQ(AsAnotherUser([&] {
                  return BatchOutcome({mine, theirs}, "x\ny");
              }),
              Refused(theirs, RightFault::OwnedByAnother));
    // The owner's own file is renamed there.
    EXPECT_EQ(AsAnotherUser([&] { return BatchOutcome({mine}, "x"); }), "renames: 1\n" + kAllDone);
}

#endif

}  // namespace
}  // namespace morvane
