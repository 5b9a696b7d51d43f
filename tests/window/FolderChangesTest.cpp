/*
 * Checks how FolderChanges gathers change notices and tells the window of them together. A notice
 * starts a timer through the first callback, and Settled, called when that timer ends, passes the
 * folders to the second. Holds put this off and may be nested. The test plays the timer itself by
 * calling Settled, so no real time passes.
 */
#include "window/FolderChanges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvane {
namespace {

using Folders = std::vector<std::string>;

// The front-end's part: a timer that is only started, and what the window was told.
struct Watch {
    int timersStarted = 0;
    std::vector<Folders> told;
    FolderChanges changes{[this] { ++timersStarted; },
                          [this](Folders folders) { told.push_back(std::move(folders)); }};
};

TEST(FolderChanges, ChangesWithinTheSettlingTimeAreToldOnceTogether) {
    Watch watch;
    watch.changes.Watching({"/a", "/b", "/c"});
    // Changes are given by index into the watched list. Index 2 comes first and twice, yet the
    // folders are told once each and in watched order: "/a", "/c".
    watch.changes.Changed(2);
    watch.changes.Changed(0);
    watch.changes.Changed(2);
    EXPECT_EQ(watch.timersStarted, 1);  // not restarted, so a busy folder is still told of
    EXPECT_TRUE(watch.told.empty());
    watch.changes.Settled();
    EXPECT_EQ(watch.told, (std::vector<Folders>{{"/a", "/c"}}));

    watch.changes.Changed(1);
    EXPECT_EQ(watch.timersStarted, 2);
    watch.changes.Settled();
    EXPECT_EQ(watch.told.back(), (Folders{"/b"}));
}

TEST(FolderChanges, AHeldWatchTellsOnlyOnceTheLastHoldEnds) {
    Watch watch;
    watch.changes.Watching({"/a", "/b"});
    {
        const FolderChanges::Hold batch(watch.changes);
        {
            const FolderChanges::Hold inner(watch.changes);
            watch.changes.Changed(1);
        }
        // The inner hold has ended with a change waiting, but the outer one still holds it back.
        EXPECT_EQ(watch.timersStarted, 0);
        watch.changes.Changed(0);
        EXPECT_EQ(watch.timersStarted, 0);
    }
    EXPECT_EQ(watch.timersStarted, 1);
    watch.changes.Settled();
    EXPECT_EQ(watch.told, (std::vector<Folders>{{"/a", "/b"}}));
}

TEST(FolderChanges, ATimerEndingDuringAHoldLeavesTheTellingToItsEnd) {
    Watch watch;
    watch.changes.Watching({"/a"});
    watch.changes.Changed(0);
    {
        const FolderChanges::Hold batch(watch.changes);
        // The timer started before the hold runs out during it; the change is kept, and the end of
        // the hold starts a second timer.
        watch.changes.Settled();
        EXPECT_TRUE(watch.told.empty());
    }
    EXPECT_EQ(watch.timersStarted, 2);
    watch.changes.Settled();
    EXPECT_EQ(watch.told, (std::vector<Folders>{{"/a"}}));
}

TEST(FolderChanges, AHoldWithNothingChangedStartsNoTimer) {
    Watch watch;
    watch.changes.Watching({"/a"});
    { const FolderChanges::Hold batch(watch.changes); }
    EXPECT_EQ(watch.timersStarted, 0);
}

TEST(FolderChanges, WatchingOtherFoldersKeepsOnlyTheChangesOfThoseStillWatched) {
    Watch watch;
    watch.changes.Watching({"/a", "/b", "/c"});
    watch.changes.Changed(0);
    watch.changes.Changed(2);
    // "/c" moves from index 2 to 0 and its change goes with it, so a change belongs to the
    // folder's path, not its number; the change of "/a" is dropped.
    watch.changes.Watching({"/c", "/d"});
    watch.changes.Changed(5);  // no such folder
    watch.changes.Settled();
    EXPECT_EQ(watch.told, (std::vector<Folders>{{"/c"}}));
}

}  // namespace
}  // namespace morvane
