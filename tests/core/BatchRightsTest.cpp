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

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/BatchChecks.h"
#include "core/BatchHistory.h"
#include "core/BatchJournal.h"
#include "core/PutBack.h"
#include "core/Recovery.h"
#include "core/RenameBatch.h"
#include "core/RenameUndo.h"
#include "tests/core/BatchFixture.h"
#include "tests/support/SystemRights.h"

namespace morvane {
namespace {

// Runs a batch over paths with these titles and tells what it did: how many renames it asked
// for, then each alert's text.
std::string BatchOutcome(const std::vector<std::string>& paths, const std::string& titles) {
    // Titles are given one per line and pair with paths by position, so "x\ny\nz" offers x to the
    // first file, y to the second and z to the third.
    FileList files;
    files.AddPaths(paths);
    RecordingPlatform platform;
    ShownRenameBatch(files, TitleLines(titles), platform);
    // The count comes from the renames the platform was asked for, so a batch that starts and then
    // fails differs from one that never started.
    std::string outcome = "renames: " + std::to_string(platform.renames.size());
    for (const RecordedAlert& alert : platform.alerts) outcome += "\n" + alert.text;
    return outcome;
}

// What BatchOutcome gives for a batch stopped by its rights. Compared whole, it demands no rename
// and exactly one alert: a second alert would add a line and break the match.
std::string Refused(const std::string& path, RightFault fault) {
    return "renames: 0\n" + MissingRightAlert(path, fault).text;
}

#ifdef _WIN32

TEST(BatchRights, AFileAnotherProgramHoldsOpenStopsTheWholeBatch) {
    TempFolder folder;
    // The file to be held is the middle one, so a batch that checked each file only on reaching it
    // would already have renamed a.txt and counted 1.
    const std::vector<std::string> paths = {folder.CreateFile("a.txt", "a"),
                                            folder.CreateFile("b.txt", "b"),
                                            folder.CreateFile("c.txt", "c")};
    // Held as an editor holds a file: others may read it, none may remove or rename it.
    const HANDLE held = CreateFileW(WideFromUtf8(paths[1])->c_str(), GENERIC_READ, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const std::string outcome = BatchOutcome(paths, "x\ny\nz");
    // Run while b.txt is still held: a hold matters only to a batch that lists the file. It also
    // relies on the refused batch having left a.txt under its old name.
    const std::string alone = BatchOutcome({paths[0]}, "x");
    CloseHandle(held);

    EXPECT_EQ(outcome, Refused(paths[1], RightFault::OpenElsewhere));
    EXPECT_EQ(alone, "renames: 1\n" + kAllDone);
}

#else

// The card's file stands between two that could be renamed, so a refusal that came late would show
// as a rename in the first folder.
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
        // Written before the drive turns read-only, since no file could be created on it
        // afterwards.
        std::ofstream(paths.back()) << folder;
    }
    ASSERT_TRUE(drive.RemountReadOnly());

    EXPECT_EQ(BatchOutcome(paths, "a\nb\nc"), Refused(paths[1], RightFault::ReadOnlyDrive));
    // Looks at the disk as well as at the platform's record: the files on either side of the
    // card's must still have their old names.
    for (const std::string& path : paths) EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

// Changing these marks takes root, and they bind root too, so the batch can run here as the same
// user that sets them.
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
        // A fresh folder for each case, so no mark or renamed file carries over to the next.
        TempFolder place;
        const std::string free = place.CreateFolder("free");
        const std::string marked = place.CreateFolder("marked");
        const std::vector<std::string> paths = {free + "/a.txt", marked + "/b.txt",
                                                marked + "/c.txt"};
        for (const std::string& path : paths) std::ofstream(path) << path;
        // With the file marked, only b.txt is stopped. With the folder marked, b.txt and c.txt
        // both are, and the alert is still expected to name b.txt, the first of them in the batch.
        const std::string target = c.onFolder ? marked : paths[1];
        if (!Chattr(std::string("+") + c.mark, target)) {
            MORVANE_SKIP_UNLESS("the temporary folder's file system takes no chattr +" +
                                std::string(c.mark));
        }
        const std::string outcome = BatchOutcome(paths, "x\ny\nz");
        // Taken off before the result is checked: while a mark stands, not even root can delete
        // what it covers.
        Chattr(std::string("-") + c.mark, target);
        EXPECT_EQ(outcome, Refused(paths[1], c.fault));
    }
}

// Root passes over permission bits, so the batch is run as another user. Renaming needs the right
// to write to the folder, not to the file, so who owns the files makes no difference here.
TEST(BatchRights, AFolderWithoutTheRightToWriteStopsTheWholeBatch) {
    TempFolder place;
    const std::string writable = place.CreateFolder("open");
    const std::string shut = place.CreateFolder("shut");
    const std::vector<std::string> paths = {writable + "/a.txt", shut + "/b.txt"};
    for (const std::string& path : paths) std::ofstream(path) << path;
    // Under root the new folder is root's, and the other user could not rename in it either; the
    // alert would then name a.txt instead of b.txt. Without root the folder already belongs to the
    // user running the test.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(writable.c_str(), kNobody, kNobody), 0);
    }
    // 0555 still lets the folder be listed and entered, so writing is the one right it lacks. The
    // files had to be created before this.
    ASSERT_EQ(chmod(shut.c_str(), 0555), 0);

    const std::string outcome = AsAnotherUser([&] { return BatchOutcome(paths, "x\ny"); });
    chmod(shut.c_str(), 0755);
    EXPECT_EQ(outcome, Refused(paths[1], RightFault::FolderClosed));
}

TEST(BatchRights, ASharedFolderLetsOnlyAFilesOwnerRenameIt) {
    MORVANE_SKIP_UNLESS(RootMissing());
    TempFolder place;
    const std::string shared = place.CreateFolder("shared");
    // The leading 1 is the sticky bit: anyone may create files here, but only a file's owner, the
    // folder's owner or root may rename one. The folder stays root's, so the other user has no
    // right through it.
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    const std::string theirs = place.CreateFile("shared/theirs.txt", "theirs");
    const std::string mine = place.CreateFile("shared/mine.txt", "mine");
    ASSERT_EQ(chown(mine.c_str(), kNobody, kNobody), 0);

    // The user's own file comes first, so it would be renamed if rights were checked file by file.
    // It has to stay mine.txt for the second batch below.
    EXPECT_EQ(AsAnotherUser([&] {
                  return BatchOutcome({mine, theirs}, "x\ny");
              }),
              Refused(theirs, RightFault::OwnedByAnother));
    // The owner's own file is renamed there.
    EXPECT_EQ(AsAnotherUser([&] { return BatchOutcome({mine}, "x"); }), "renames: 1\n" + kAllDone);
}

// Files renamed by a batch in two folders, one of which then loses a right: the folder closed to
// writing, or made shared with the file given to another user, whose folder lets only its owner
// rename it. Undo, Put Back and the recovery at start are run as another user.
class TakingBack : public ::testing::Test {
protected:
    enum class Loss { ClosedFolder, SharedFolder };

    std::string Journals() const { return place.PathOf("state"); }
    // The files in order: the first folder's, then the one that loses the right.
    std::vector<std::string> Paths() const { return {open + "/a.txt", other + "/b.txt"}; }

    void TakeAway(Loss loss) {
        // The hand-over comes first because the shared case then takes the folder and its files
        // back for root; done last, it could undo that.
        GiveToAnotherUser(place.Root());
        if (loss == Loss::ClosedFolder) {
            ASSERT_EQ(chmod(other.c_str(), 0555), 0);
        } else {
            ASSERT_EQ(chown(other.c_str(), 0, 0), 0);
            ASSERT_EQ(chmod(other.c_str(), 01777), 0);
            // Both the folder and its files must be root's, since owning either one is enough to
            // rename in a sticky folder. The names are read from disk because the batch has
            // already changed them.
            for (const std::string& name : FolderNames(other))
                ASSERT_EQ(chown((other + "/" + name).c_str(), 0, 0), 0);
        }
    }
    void TearDown() override { chmod(other.c_str(), 0755); }
    static RightFault FaultOf(Loss loss) {
        return loss == Loss::ClosedFolder ? RightFault::FolderClosed : RightFault::OwnedByAnother;
    }
    // Every name in both folders, after what was said.
    std::string Names(const std::string& said) const {
        std::string names = said;
        for (const std::string& folder : {open, other}) {
            std::vector<std::string> held = FolderNames(folder);
            // Directory order is not fixed, so names are sorted within each folder; the first
            // folder's names still come before the other's.
            std::sort(held.begin(), held.end());
            for (const std::string& name : held) names += "\n" + name;
        }
        return names;
    }

    // Must stay declared before the two folders: members are initialised in this order, and both
    // are created through place.
    TempFolder place;
    std::string open = place.CreateFolder("open");
    std::string other = place.CreateFolder("other");
};

TEST_F(TakingBack, UndoAndPutBackAskEveryRightBeforeTheirFirstMove) {
    for (const Loss loss : {Loss::ClosedFolder, Loss::SharedFolder}) {
        for (const bool putBack : {false, true}) {
            SCOPED_TRACE(std::string(putBack ? "Put Back" : "Undo") +
                         (loss == Loss::ClosedFolder ? ", closed folder" : ", shared folder"));
            // Only the shared case gives files to root. The closed folder comes first in the loop,
            // so its two rounds are over by now.
            if (loss == Loss::SharedFolder) MORVANE_SKIP_UNLESS(RootMissing());
            for (const std::string& path : Paths()) std::ofstream(path) << path;
            FileList files;
            files.AddPaths(Paths());
            RecordingPlatform platform;
            // The store lives only inside this lambda, so it is gone before the other user opens
            // one on the same journals.
            const RenameRecord record = [&] {
                JournalStore store(Journals());
                return RenameBatch(files, TitleLines("x\ny"), platform, kNativeNameCase, &store)
                    .renamed;
            }();
            ASSERT_EQ(record.size(), 2u);
            TakeAway(loss);

            const std::string said = AsAnotherUser([&] {
                RecordingPlatform taking;
                JournalStore store(Journals());
                FileList unlisted;
                // Both branches start from an empty file list: Undo works from the record, Put
                // Back from the history on disk. Entry 0 is this round's batch, since the journals
                // are removed after each round.
                if (!putBack) {
                    const UndoResult undo =
                        UndoRenames(unlisted, record, taking, kNativeNameCase, &store);
                    return std::to_string(undo.left.size()) + " left\n" + undo.report->text;
                }
                const PutBackOutcome back =
                    PutBack(unlisted, ReadHistory(Journals()).entries, 0, taking, store);
                return std::string(back.refused ? "refused\n" : "moved\n") + back.report.text;
            });
            chmod(other.c_str(), 0755);

            // The alert names the file as it is now, y.txt, not b.txt as the batch first found it.
            const std::string refused =
                MissingRightAlert(other + "/y.txt", FaultOf(loss), RightNeededBy::Return).text;
            EXPECT_EQ(said, (putBack ? "refused\n" : "2 left\n") + refused);
            // x.txt lies in a folder that can be written to, so its name shows that not even the
            // possible half was taken back.
            EXPECT_EQ(Names(""), "\nx.txt\ny.txt");
            // Each name is tried in both folders, as removing one that is not there is no error; a
            // file left behind would spoil the next round.
            for (const std::string name : {"x.txt", "y.txt"}) {
                std::filesystem::remove(open + "/" + name);
                std::filesystem::remove(other + "/" + name);
            }
            std::filesystem::remove_all(Journals());
        }
    }
}

TEST_F(TakingBack, TheRecoveryAsksEveryRightBeforeItTouchesAnythingAndOffersTheBatchAgain) {
    for (const RecoveryChoice choice : {RecoveryChoice::PutBack, RecoveryChoice::FinishBatch}) {
        const bool putBack = choice == RecoveryChoice::PutBack;
        SCOPED_TRACE(putBack ? "Put Back" : "Finish Batch");
        // Killed at the second rename: other/b1.txt is renamed, open/a.txt and other/b2.txt are
        // not, so either choice moves a file in the closed folder.
        const std::vector<std::string> paths = {other + "/b1.txt", open + "/a.txt",
                                                other + "/b2.txt"};
        for (const std::string& path : paths) std::ofstream(path) << path;
        FileList files;
        files.AddPaths(paths);
        RecordingPlatform platform;
        int renames = 0;
        // Called ahead of each rename: the first passes, the second throws, so exactly one rename
        // is done and the journal is left without its end.
        platform.beforeRename = [&](const std::string&) {
            if (++renames == 2) throw std::runtime_error("killed");
        };
        {
            JournalStore store(Journals());
            EXPECT_THROW(
                RenameBatch(files, TitleLines("y1\nx\ny2"), platform, kNativeNameCase, &store),
                std::runtime_error);
        }
        TakeAway(Loss::ClosedFolder);
        // One start of the program with its own platform and store. It is run twice, first with
        // the folder closed and then with it open again, and the answer is the choice's number
        // taken as the index of the button.
        const auto restart = [&] {
            RecordingPlatform next;
            next.answer = [choice](const Question&) { return static_cast<std::size_t>(choice); };
            JournalStore store(Journals());
            ShownRecoverAtStart(store, next);
            std::string said = std::to_string(next.questions.size()) + " asked";
            for (const RecordedAlert& alert : next.alerts) said += "\n" + alert.text;
            return said;
        };

        const std::string said = AsAnotherUser(restart);
        // Read before the second start, which moves the files.
        const std::string namesThen = Names("");
        chmod(other.c_str(), 0755);
        const std::string afterwards = AsAnotherUser(restart);

        // Putting back is stopped by y1.txt, which is already renamed; finishing is stopped by
        // b2.txt, which is not yet. Finishing would reach a.txt before b2.txt, so a late check
        // would have left x.txt behind.
        const std::string refused =
            MissingRightAlert(putBack ? other + "/y1.txt" : other + "/b2.txt",
                              RightFault::FolderClosed, RightNeededBy::Recovery)
                .text;
        EXPECT_EQ(said, "1 asked\n" + refused);
        EXPECT_EQ(namesThen, "\na.txt\nb2.txt\ny1.txt");
        EXPECT_EQ(Names(""), putBack ? "\na.txt\nb1.txt\nb2.txt" : "\nx.txt\ny1.txt\ny2.txt");
        // Being asked again shows that the refused recovery kept the journal; with the folder
        // open, the same answer now goes through.
        EXPECT_EQ(afterwards, "1 asked\n" + kAllDone);
        for (const std::string& folder : {open, other}) {
            for (const std::string& name : FolderNames(folder))
                std::filesystem::remove(folder + "/" + name);
        }
        std::filesystem::remove_all(Journals());
    }
}

#endif

}  // namespace
}  // namespace morvane
