// On a memory card or a Windows disk through FUSE, where files are numbered per lookup and told
// apart later by their looks, a batch cut short is put back or finished with each file taken for
// itself: folders, and files alike in size and time, are never taken for each other, and nothing
// the batch made is left behind.

#ifndef _WIN32

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>
#include <utility>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/BatchFolders.h"
#include "core/BatchJournal.h"
#include "core/Recovery.h"
#include "core/RenameUndo.h"
#include "tests/core/BatchFixture.h"
#include "tests/core/ExfatImage.h"

namespace morvane {
namespace {

// Thrown by the platform at a chosen rename: the batch stops there, as a kill would stop it.
struct Crash {};

// Each entry under root by its path from root, with its content; a folder as "<folder>".
using Tree = std::map<std::string, std::string>;

Tree TreeOf(const std::string& root) {
    Tree tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string path = std::filesystem::relative(entry.path(), root).string();
        if (entry.is_directory()) {
            tree[path] = "<folder>";
        } else {
            std::ifstream in(entry.path(), std::ios::binary);
            tree[path] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        }
    }
    return tree;
}

void Write(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// Gives path the time a camera gave it, long ago.
void SetTime(const std::string& path, std::time_t seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

std::time_t TimeOf(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 ? status.st_mtim.tv_sec : 0;
}

// The kernel forgets the card's files, as it does in time and at every new start.
void ForgetFiles() {
    std::ofstream("/proc/sys/vm/drop_caches") << "2";
}

const std::string kGone = "It has been moved or deleted since.";

std::string NameOf(CardSystem system) {
    switch (system) {
        case CardSystem::Fat32:
            return "FAT32";
        case CardSystem::Ntfs:
            return "NTFS";
        case CardSystem::Ext4:
            return "ext4";
        case CardSystem::Exfat:
            break;
    }
    return "exFAT";
}

// A card, a batch on it with its journal cut short, and the next start.
class CardRecovery : public ::testing::TestWithParam<CardSystem> {
protected:
    std::string OnCard(const std::string& name) const { return card->Root() + "/" + name; }

    // Runs the batch over the listed names; the batch's rename number crashAt (from 1) does not
    // happen, nor anything after it.
    void RunBatch(const std::vector<std::string>& names, const std::string& titles, int crashAt) {
        FileList files;
        std::vector<std::string> paths;
        for (const std::string& name : names) paths.push_back(OnCard(name));
        files.AddPaths(paths);
        RecordingPlatform running;
        int renames = 0;
        running.beforeRename = [&](const std::string&) {
            if (++renames == crashAt) throw Crash{};
        };
        JournalStore store(journals.PathOf("morvane"));
        try {
            ShownRenameBatch(files, TitleLines(titles), running, kNativeNameCase, &store);
        } catch (const Crash&) {
        }
        ASSERT_TRUE(running.alerts.empty()) << "the batch never reached its report";
    }

    // The next start, its question answered with choice.
    RenameRecord Restart(RecoveryChoice choice) {
        ForgetFiles();
        next = RecordingPlatform();
        next.answer = [choice](const Question&) { return static_cast<std::size_t>(choice); };
        JournalStore store(journals.PathOf("morvane"));
        return ShownRecoverAtStart(store, next);
    }

    std::string Asked() const { return next.questions.empty() ? "" : next.questions[0].text; }
    std::string Told() const { return next.alerts.empty() ? "" : next.alerts[0].text; }

    void SetUp() override {
        REQUIRE_CARD_IMAGE(GetParam());
        card.emplace(GetParam());
        ASSERT_TRUE(card->Mounted());
    }

    std::optional<CardImage> card;
    TempFolder journals;
    RecordingPlatform next;
};

TEST_P(CardRecovery, FoldersSwappedAreNeverTakenForEachOther) {
    std::vector<RecoveryChoice> choices = {RecoveryChoice::PutBack, RecoveryChoice::FinishBatch};
    // fusefat renames no folder over another, even an empty one: there a folder cannot be renamed
    // without the risk of replacing one, and the batch says so.
    if (GetParam() == CardSystem::Fat32) choices.pop_back();
    for (const RecoveryChoice choice : choices) {
        const bool putBack = choice == RecoveryChoice::PutBack;
        SCOPED_TRACE(putBack ? "put back" : "finished");
        std::filesystem::remove_all(OnCard("Disc A"));
        std::filesystem::remove_all(OnCard("Disc B"));
        // Two discs of one album: the same track names, each its own songs.
        std::filesystem::create_directory(OnCard("Disc A"));
        std::filesystem::create_directory(OnCard("Disc B"));
        Write(OnCard("Disc A/01.mp3"), "first disc's song");
        Write(OnCard("Disc B/01.mp3"), "second disc's longer song");

        RunBatch({"Disc A", "Disc B"}, "Disc B\nDisc A", 1);
        Restart(choice);

        EXPECT_NE(Asked().find("0 of 2 files were renamed"), std::string::npos) << Asked();
        EXPECT_EQ(Told(), kAllDone);
        const std::string a = putBack ? "Disc A" : "Disc B";
        const std::string b = putBack ? "Disc B" : "Disc A";
        EXPECT_EQ(TreeOf(card->Root()), (Tree{{a, "<folder>"},
                                              {a + "/01.mp3", "first disc's song"},
                                              {b, "<folder>"},
                                              {b + "/01.mp3", "second disc's longer song"}}));
    }
}

TEST_P(CardRecovery, FilesAlikeInSizeAndTimeAreNeverTakenForEachOther) {
    struct Case {
        int crashAt;
        const char* renamed;  // as the question says
    };
    for (const Case& each : {Case{1, "0 of 2"}, Case{2, "1 of 2"}}) {
        for (const RecoveryChoice choice : {RecoveryChoice::PutBack, RecoveryChoice::FinishBatch}) {
            const bool putBack = choice == RecoveryChoice::PutBack;
            SCOPED_TRACE(std::string(putBack ? "put back" : "finished") + ", crash at " +
                         std::to_string(each.crashAt));
            for (const auto& entry : std::filesystem::directory_iterator(card->Root()))
                std::filesystem::remove(entry.path());
            Write(OnCard("Track 001.mp3"), "song one");
            Write(OnCard("Track 002.mp3"), "song two");
            SetTime(OnCard("Track 001.mp3"), 1'600'000'000);
            SetTime(OnCard("Track 002.mp3"), 1'600'000'000);

            RunBatch({"Track 001.mp3", "Track 002.mp3"}, "Track 000\nTrack 001", each.crashAt);
            Restart(choice);

            EXPECT_NE(Asked().find(std::string(each.renamed) + " files were renamed"),
                      std::string::npos)
                << Asked();
            EXPECT_EQ(Told(), kAllDone);
            EXPECT_EQ(TreeOf(card->Root()),
                      putBack
                          ? (Tree{{"Track 001.mp3", "song one"}, {"Track 002.mp3", "song two"}})
                          : (Tree{{"Track 000.mp3", "song one"}, {"Track 001.mp3", "song two"}}));
        }
    }
}

// Without a no-replace rename the target is first created empty; a kill before the file is
// renamed over it leaves that reservation, and a ring's file stepping aside leaves one at its
// temporary name.
TEST_P(CardRecovery, AReservationLeftByAKillIsRemovedAndNothingElse) {
    struct Case {
        std::vector<std::string> names;
        std::string titles;
        std::string reserved;  // what the kill left
        Tree before;
        Tree after;
    };
    const std::vector<Case> cases = {
        {{"a.txt"}, "b", "b.txt", {{"a.txt", "a"}}, {{"b.txt", "a"}}},
        {{"a.txt", "b.txt"},
         "b\na",
         ".morvane-swap-0",
         {{"a.txt", "a"}, {"b.txt", "b"}},
         {{"a.txt", "b"}, {"b.txt", "a"}}},
    };
    for (const Case& each : cases) {
        for (const RecoveryChoice choice : {RecoveryChoice::PutBack, RecoveryChoice::FinishBatch}) {
            const bool putBack = choice == RecoveryChoice::PutBack;
            SCOPED_TRACE(each.reserved + (putBack ? ", put back" : ", finished"));
            for (const auto& entry : std::filesystem::directory_iterator(card->Root()))
                std::filesystem::remove(entry.path());
            for (const auto& [name, content] : each.before) Write(OnCard(name), content);

            RunBatch(each.names, each.titles, 1);
            Write(OnCard(each.reserved), "");
            Restart(choice);

            EXPECT_EQ(Told(), kAllDone);
            EXPECT_EQ(TreeOf(card->Root()), putBack ? each.before : each.after);
        }
    }
}

TEST_P(CardRecovery, AFileAnotherProgramPutAtATargetIsKept) {
    Write(OnCard("a.txt"), "a");
    RunBatch({"a.txt"}, "b", 1);
    Write(OnCard("b.txt"), "someone else's");

    Restart(RecoveryChoice::FinishBatch);

    EXPECT_EQ(TreeOf(card->Root()), (Tree{{"a.txt", "a"}, {"b.txt", "someone else's"}}));
    EXPECT_EQ(Told(),
              "Renamed 0 of 1 files.\n\rThese files could not be renamed:\n\ra.txt: Another file "
              "now has its new name.");
}

// fusefat gives a file renamed over its reservation the reservation's time.
TEST_P(CardRecovery, ARenamedFileKeepsItsTimeAndIsUndone) {
    BatchScene scene;
    Write(OnCard("a.txt"), "a");
    Write(OnCard("b.txt"), "b");
    SetTime(OnCard("a.txt"), 1'600'000'000);
    SetTime(OnCard("b.txt"), 1'500'000'000);
    scene.files.AddPaths({OnCard("a.txt"), OnCard("b.txt")});
    JournalStore store(journals.PathOf("morvane"));
    const RenameRecord record =
        ShownRenameBatch(scene.files, TitleLines("c\na"), scene.platform, kNativeNameCase, &store)
            .renamed;
    ASSERT_EQ(scene.platform.alerts.at(0).text, kAllDone);
    ForgetFiles();
    EXPECT_EQ(TimeOf(OnCard("c.txt")), 1'600'000'000);
    EXPECT_EQ(TimeOf(OnCard("a.txt")), 1'500'000'000);
    scene.platform.alerts.clear();

    ShownUndoRenames(scene.files, record, scene.platform, kNativeNameCase, &store);

    EXPECT_EQ(scene.platform.alerts.at(0).text, "All files have their old names again.");
    EXPECT_EQ(TreeOf(card->Root()), (Tree{{"a.txt", "a"}, {"b.txt", "b"}}));
}

// FUSE says nothing of how names compare, so the folder is asked: a kill while it is asked leaves
// nothing behind, since nothing is created to ask it.
TEST_P(CardRecovery, AskingHowAFolderComparesNamesCreatesNothing) {
    std::filesystem::create_directory(OnCard("Photos"));
    Write(OnCard("Photos/IMG_0001.JPG"), "photo");
    SetTime(OnCard("Photos"), 1'600'000'000);
    ForgetFiles();

    const NameCase names = DescribeFolder(OnCard("Photos"), NameCase::Exact).names;

    // ntfs-3g tells names apart by case, as Linux does; the cards do not.
    EXPECT_EQ(names, GetParam() == CardSystem::Ntfs ? NameCase::Exact : NameCase::Folded);
    EXPECT_EQ(TimeOf(OnCard("Photos")), 1'600'000'000) << "a name was created there";
    EXPECT_EQ(TreeOf(OnCard("Photos")), (Tree{{"IMG_0001.JPG", "photo"}}));
}

// A kill just after a rename over a reservation, before the file's own time is given back: the
// file carries the time of the rename, as fusefat stamps it. It is still taken for itself, in
// whichever way the batch is recovered, and gets its time back.
TEST_P(CardRecovery, AFileKilledBeforeItsTimeIsGivenBackIsStillTakenForItself) {
    for (const RecoveryChoice choice : {RecoveryChoice::PutBack, RecoveryChoice::FinishBatch}) {
        const bool putBack = choice == RecoveryChoice::PutBack;
        SCOPED_TRACE(putBack ? "put back" : "finished");
        for (const auto& entry : std::filesystem::directory_iterator(card->Root()))
            std::filesystem::remove_all(entry.path());
        // Alike in size and time, so that only their first bytes tell them apart.
        for (const char* name : {"f0", "f1", "f2"}) {
            Write(OnCard(std::string(name) + ".txt"), std::string(name) + " song");
            SetTime(OnCard(std::string(name) + ".txt"), 1'600'000'000);
        }
        RunBatch({"f0.txt", "f1.txt", "f2.txt"}, "g0\ng1\ng2", 2);
        // The second rename, cut short as a kill cuts it.
        Write(OnCard("g1.txt"), "");
        ASSERT_EQ(std::rename(OnCard("f1.txt").c_str(), OnCard("g1.txt").c_str()), 0);
        const timespec now[2] = {{0, UTIME_NOW}, {0, UTIME_NOW}};
        ASSERT_EQ(utimensat(AT_FDCWD, OnCard("g1.txt").c_str(), now, 0), 0);

        Restart(choice);

        EXPECT_NE(Asked().find("2 of 3 files were renamed"), std::string::npos) << Asked();
        EXPECT_EQ(Told(), kAllDone);
        const std::string prefix = putBack ? "f" : "g";
        EXPECT_EQ(TreeOf(card->Root()), (Tree{{prefix + "0.txt", "f0 song"},
                                              {prefix + "1.txt", "f1 song"},
                                              {prefix + "2.txt", "f2 song"}}));
        for (const char* number : {"0", "1", "2"}) {
            EXPECT_EQ(TimeOf(OnCard(prefix + number + ".txt")), 1'600'000'000) << number;
        }
    }
}

// Killed at random times, reservations, files aside and times given back included: every file
// ends under its old name or its new one, with its own content, and nothing else is left.
TEST_P(CardRecovery, AProgramKilledAtRandomTimesIsRecoveredBothWays) {
    constexpr int kFilesInRing = 40;
    std::mt19937 random(std::random_device{}());
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (const auto& entry : std::filesystem::directory_iterator(card->Root()))
            std::filesystem::remove_all(entry.path());
        std::vector<std::string> names;
        std::string titles;
        Tree before;
        Tree after;
        for (int i = 0; i < kFilesInRing; ++i) {
            const std::string name = "f" + std::to_string(i);
            const std::string next = "f" + std::to_string((i + 1) % kFilesInRing);
            Write(OnCard(name + ".txt"), name);
            names.push_back(name + ".txt");
            titles += next + "\n";
            before[name + ".txt"] = name;
            after[next + ".txt"] = name;
        }
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        const pid_t child = fork();
        if (child == 0) {
            FileList list;
            std::vector<std::string> paths;
            for (const std::string& name : names) paths.push_back(OnCard(name));
            list.AddPaths(paths);
            RecordingPlatform running;
            bool first = true;
            running.beforeRename = [&](const std::string&) {
                if (std::exchange(first, false)) (void)!write(started[1], "!", 1);
            };
            JournalStore store(journals.PathOf("morvane"));
            ShownRenameBatch(list, TitleLines(titles), running, kNativeNameCase, &store);
            _exit(0);
        }
        char byte = 0;
        ASSERT_EQ(read(started[0], &byte, 1), 1);
        close(started[0]);
        close(started[1]);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(random)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        const RecoveryChoice choice =
            round % 2 == 0 ? RecoveryChoice::PutBack : RecoveryChoice::FinishBatch;
        Restart(choice);
        // A batch that finished before the kill leaves nothing to ask about.
        const bool finished = next.questions.empty() || choice == RecoveryChoice::FinishBatch;
        EXPECT_EQ(TreeOf(card->Root()), finished ? after : before);
        if (!next.questions.empty()) {
            EXPECT_EQ(Told(), kAllDone);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachCard, CardRecovery,
                         ::testing::Values(CardSystem::Exfat, CardSystem::Fat32, CardSystem::Ntfs),
                         [](const ::testing::TestParamInfo<CardSystem>& info) {
                             return NameOf(info.param);
                         });

}  // namespace
}  // namespace morvane

#endif
