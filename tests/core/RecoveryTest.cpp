// A batch cut short at any point, by a crash or a kill, is put back or finished at the next start:
// every file ends at its old name or at its new one, with its own contents, none under a
// temporary name and none replaced. Undo Last Rename then takes the recovery back.

#include "core/Recovery.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/BatchJournal.h"
#include "core/RenameUndo.h"
#include "core/StopSignals.h"
#include "tests/core/BatchFixture.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>
#endif

namespace morvane {
namespace {

// A ring of three, a chain of two and a file on its own, in the order the batch runs them.
const Names kFiles = {"r0.txt", "r1.txt", "r2.txt", "c0.txt", "c1.txt", "x.txt"};
const std::string kTitles = "r1\nr2\nr0\nc1\nc2\ny";
const Contents kBefore = {{"r0.txt", "r0.txt"}, {"r1.txt", "r1.txt"}, {"r2.txt", "r2.txt"},
                          {"c0.txt", "c0.txt"}, {"c1.txt", "c1.txt"}, {"x.txt", "x.txt"}};
const Contents kAfter = {{"r1.txt", "r0.txt"}, {"r2.txt", "r1.txt"}, {"r0.txt", "r2.txt"},
                         {"c1.txt", "c0.txt"}, {"c2.txt", "c1.txt"}, {"y.txt", "x.txt"}};
// The ring's file steps aside and comes back: one rename more than the files.
constexpr int kRenames = 7;

const std::string kGone = "It has been moved or deleted since.";

// Thrown by the platform at a chosen rename: the batch stops there, as a crash would stop it.
struct Crash {};

std::size_t Answer(RecoveryChoice choice) {
    return static_cast<std::size_t>(choice);
}

// A folder of files renamed by a batch with a journal, and a program started again afterwards.
struct CrashScene : BatchScene<> {
    std::string Journals() const { return state.PathOf("morvane"); }

    // Runs the batch with its journal; the batch's rename number crashAt (from 1) does not happen.
    void RunBatch(const std::string& titles, int crashAt) {
        int renames = 0;
        platform.beforeRename = [&](const std::string&) {
            if (++renames == crashAt) throw Crash{};
        };
        JournalStore store(Journals());
        try {
            ShownRenameBatch(files, TitleLines(titles), platform, kNativeNameCase, &store);
        } catch (const Crash&) {
        }
        platform.beforeRename = nullptr;
    }
    void CrashAtRename(int crashAt) {
        ListFiles(kFiles);
        RunBatch(kTitles, crashAt);
    }

    // The next start of the program, the question answered with choice.
    RenameRecord Restart(RecoveryChoice choice) {
        next = RecordingPlatform();
        next.answer = [choice](const Question&) { return Answer(choice); };
        JournalStore store(Journals());
        return ShownRecoverAtStart(store, next);
    }

    // The window's Undo Last Rename after that start, in a program started once more.
    void UndoAfterRestart(const RenameRecord& record) {
        RecordingPlatform undoing;
        FileList unlisted;
        JournalStore store(Journals());
        std::vector<SetAside> setAside;
        store.TakeLastBatch(setAside);
        ShownUndoRenames(unlisted, record, undoing, kNativeNameCase, &store);
    }

    bool AnyJournalLeft() const {
        for (const std::string& name : FolderNames(Journals())) {
            if (name.starts_with("window-")) return true;
        }
        return false;
    }

    TempFolder state;
    RecordingPlatform next;
};

class Recovery : public ::testing::Test, protected CrashScene {};

TEST(RecoveryAtStart, ABatchCutShortAtAnyRenameIsPutBackOrFinishedAndUndoneAgain) {
    for (int crashAt = 1; crashAt <= kRenames; ++crashAt) {
        for (const RecoveryChoice choice : {RecoveryChoice::PutBack, RecoveryChoice::FinishBatch}) {
            SCOPED_TRACE("crash at rename " + std::to_string(crashAt) +
                         (choice == RecoveryChoice::PutBack ? ", put back" : ", finished"));
            CrashScene scene;
            scene.CrashAtRename(crashAt);
            ASSERT_TRUE(scene.platform.alerts.empty()) << "the batch never reached its report";
            ASSERT_TRUE(scene.AnyJournalLeft());

            const RenameRecord undo = scene.Restart(choice);

            ASSERT_EQ(scene.next.questions.size(), 1u);
            const bool putBack = choice == RecoveryChoice::PutBack;
            EXPECT_EQ(scene.FolderContents(), putBack ? kBefore : kAfter);
            ASSERT_EQ(scene.next.alerts.size(), 1u);
            EXPECT_EQ(scene.next.alerts[0].text, kAllDone);
            EXPECT_FALSE(scene.AnyJournalLeft());

            // Undo Last Rename, even after another restart, gives the other choice.
            scene.UndoAfterRestart(undo);
            EXPECT_EQ(scene.FolderContents(), putBack ? kAfter : kBefore);
        }
    }
}

TEST_F(Recovery, TheQuestionSaysHowManyFilesWereRenamedAndWhere) {
    const TempFolder other;
    ListFiles({"a.txt", "b.txt", "c.txt", "d.txt"});
    files.AddPaths({other.CreateFile("e.txt", "e.txt")});
    // a, b and c go to new names; the third rename does not happen.
    RunBatch("a1\nb1\nc1\nd1\ne1", 3);

    Restart(RecoveryChoice::NotNow);

    ASSERT_EQ(next.questions.size(), 1u);
    const Question& question = next.questions[0];
    EXPECT_EQ(question.caption, "Unfinished Batch");
    EXPECT_EQ(question.text, "Renaming files in \"" + folder.Root() +
                                 "\" and 1 other folder stopped before it was finished: 2 of 5 "
                                 "files were renamed.\n\rPut Back gives them the names they had "
                                 "before; Finish Batch renames the rest; Not Now touches nothing "
                                 "until the next start.");
    EXPECT_EQ(question.buttons, (std::vector<std::string>{"Put Back", "Finish Batch", "Not Now"}));
    EXPECT_EQ(question.defaultButton, Answer(RecoveryChoice::PutBack));
    EXPECT_EQ(question.escapeButton, Answer(RecoveryChoice::NotNow));
    // Not now: nothing is touched, and the next start asks again.
    EXPECT_TRUE(next.renames.empty());
    EXPECT_TRUE(next.alerts.empty());
    EXPECT_EQ(
        FolderContents(),
        (Contents{
            {"a1.txt", "a.txt"}, {"b1.txt", "b.txt"}, {"c.txt", "c.txt"}, {"d.txt", "d.txt"}}));
    Restart(RecoveryChoice::FinishBatch);
    EXPECT_EQ(next.questions.size(), 1u);
    EXPECT_EQ(other.Read("e1.txt"), "e.txt");
}

TEST_F(Recovery, FilesMovedOrReplacedSinceAreReportedAndNeverReplaced) {
    // The ring's first file is aside, the last has its new name, the middle one is waiting.
    CrashAtRename(3);
    ASSERT_EQ(folder.Read(".morvane-swap-0"), "r0.txt");
    // Since the crash, by hand: one file moved away, one replaced by another file.
    ASSERT_FALSE(RenameNoReplace(folder.PathOf("x.txt"), folder.PathOf("elsewhere.txt")));
    // An editor saves a new file and renames it over the old one. (A file deleted and created
    // again may get its number back: its birth time tells it from the first, see IdentityTest.)
    folder.CreateFile("c0.new", "someone else's");
    std::filesystem::rename(FsPath(folder.PathOf("c0.new")), FsPath(folder.PathOf("c0.txt")));

    Restart(RecoveryChoice::FinishBatch);

    EXPECT_EQ(FolderContents(), (Contents{{"r1.txt", "r0.txt"},
                                          {"r2.txt", "r1.txt"},
                                          {"r0.txt", "r2.txt"},
                                          {"c0.txt", "someone else's"},
                                          {"c2.txt", "c1.txt"},
                                          {"elsewhere.txt", "x.txt"}}));
    ASSERT_EQ(next.alerts.size(), 1u);
    EXPECT_EQ(next.alerts[0].kind, AlertKind::Error);
    EXPECT_EQ(next.alerts[0].text,
              "Renamed 4 of 6 files.\n\rThese files could not be renamed:\n\rc0.txt: " + kGone +
                  "\n\rx.txt: " + kGone);
}

TEST_F(Recovery, AFileAsideAlwaysEndsUnderARealName) {
    CrashAtRename(3);
    // The ring's file aside has its name taken by a file that cannot go back, whose own old
    // name someone has taken since; the aside file's other name is held by a file still waiting.
    folder.CreateFile("r2.txt", "someone else's");

    Restart(RecoveryChoice::PutBack);

    const Contents contents = FolderContents();
    EXPECT_EQ(contents, (Contents{{"r0 (recovered).txt", "r0.txt"},
                                  {"r0.txt", "r2.txt"},
                                  {"r1.txt", "r1.txt"},
                                  {"r2.txt", "someone else's"},
                                  {"c0.txt", "c0.txt"},
                                  {"c1.txt", "c1.txt"},
                                  {"x.txt", "x.txt"}}));
    ASSERT_EQ(next.alerts.size(), 1u);
    EXPECT_EQ(next.alerts[0].text,
              "Renamed 4 of 6 files.\n\rThese files could not be renamed:\n\rr0.txt: It could "
              "not take its name and is now named \"r0 (recovered).txt\": Its old name is held by "
              "a file that could not be renamed back.\n\rr2.txt: Another file now has its old "
              "name.");
}

TEST_F(Recovery, AFileUnderAnotherTemporaryNameIsFoundInItsFolder) {
    CrashAtRename(3);
    // The batch found its planned temporary name taken and took another.
    ASSERT_FALSE(
        RenameNoReplace(folder.PathOf(".morvane-swap-0"), folder.PathOf(".morvane-swap-17")));

    Restart(RecoveryChoice::PutBack);

    EXPECT_EQ(FolderContents(), kBefore);
    EXPECT_EQ(next.alerts.at(0).text, kAllDone);
}

TEST_F(Recovery, AnUndoCutShortIsOfferedToo) {
    ListFiles(kFiles);
    RunBatch(kTitles, 0);
    ASSERT_EQ(FolderContents(), kAfter);
    RenameRecord record;
    {
        JournalStore store(Journals());
        std::vector<SetAside> setAside;
        record = *store.TakeLastBatch(setAside);
        int renames = 0;
        platform.beforeRename = [&](const std::string&) {
            if (++renames == 3) throw Crash{};
        };
        try {
            ShownUndoRenames(files, record, platform, kNativeNameCase, &store);
        } catch (const Crash&) {
        }
    }

    Restart(RecoveryChoice::FinishBatch);

    ASSERT_EQ(next.questions.size(), 1u);
    EXPECT_TRUE(next.questions[0].text.starts_with("Undoing a rename in \"" + folder.Root() + "\""))
        << next.questions[0].text;
    EXPECT_EQ(FolderContents(), kBefore);
}

TEST_F(Recovery, AJournalCutInItsLastRecordIsNeverActedOnBlindly) {
    ListFiles(kFiles);
    RunBatch(kTitles, 0);
    ASSERT_EQ(FolderContents(), kAfter);
    const std::string lastBatch = Journals() + kPathSeparator + "last-batch.journal";
    std::string whole;
    {
        std::ifstream in(FsPath(lastBatch), std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::filesystem::remove(FsPath(lastBatch));
    // The completion is the last record; cut anywhere in it, the journal is a batch that may not
    // have finished: offered, never acted on unasked.
    const std::string completion = EncodeCompletion({});
    const std::string cutJournal = Journals() + kPathSeparator + "window-cut.journal";
    for (std::size_t size = whole.size() - completion.size(); size < whole.size(); ++size) {
        SCOPED_TRACE(size);
        std::ofstream(FsPath(cutJournal), std::ios::binary) << whole.substr(0, size);
        Restart(RecoveryChoice::NotNow);
        ASSERT_EQ(next.questions.size(), 1u);
        EXPECT_NE(next.questions[0].text.find("6 of 6 files were renamed"), std::string::npos);
        EXPECT_TRUE(next.renames.empty());
        EXPECT_EQ(FolderContents(), kAfter);
    }
    Restart(RecoveryChoice::PutBack);
    EXPECT_EQ(FolderContents(), kBefore);
}

TEST_F(Recovery, ABatchWhoseJournalCannotBeWrittenRenamesNothing) {
    ListFiles(kFiles);
    // Where the journal's folder should be, a file.
    const std::string blocked = state.CreateFile("blocked", "");
    JournalStore store(blocked + kPathSeparator + "morvane");

    const BatchResult result =
        ShownRenameBatch(files, TitleLines(kTitles), platform, kNativeNameCase, &store);

    EXPECT_TRUE(result.renamed.empty());
    EXPECT_TRUE(platform.renames.empty());
    EXPECT_EQ(FolderContents(), kBefore);
    ASSERT_EQ(platform.alerts.size(), 1u);
    EXPECT_EQ(platform.alerts[0].kind, AlertKind::Error);
    EXPECT_TRUE(platform.alerts[0].text.starts_with(
        "\"" + blocked + kPathSeparator +
        "morvane\"\n\rNothing was renamed: the journal that lets "
        "a batch be put back after a crash cannot be written in this folder ("))
        << platform.alerts[0].text;
}

#ifndef _WIN32

// Runs work in a child process and returns its wait status.
int InChild(const std::function<void()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        work();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

TEST_F(Recovery, AProgramKilledAtAnyRenameIsRecoveredBothWays) {
    for (int killAt = 1; killAt <= kRenames + 1; ++killAt) {
        for (const RecoveryChoice choice : {RecoveryChoice::PutBack, RecoveryChoice::FinishBatch}) {
            SCOPED_TRACE("killed at rename " + std::to_string(killAt));
            const TempFolder place;
            const TempFolder journals;
            std::vector<std::string> paths;
            for (const std::string& name : kFiles) paths.push_back(place.CreateFile(name, name));
            const int status = InChild([&] {
                FileList list;
                list.AddPaths(paths);
                RecordingPlatform killed;
                int renames = 0;
                killed.beforeRename = [&](const std::string&) {
                    if (++renames == killAt) raise(SIGKILL);
                };
                // Past the last rename it dies as the folders are flushed.
                JournalStore store(journals.Root());
                ShownRenameBatch(list, TitleLines(kTitles), killed, kNativeNameCase, &store);
                if (killAt > kRenames) raise(SIGKILL);
            });
            ASSERT_TRUE(WIFSIGNALED(status));

            RecordingPlatform started;
            started.answer = [choice](const Question&) { return Answer(choice); };
            JournalStore store(journals.Root());
            ShownRecoverAtStart(store, started);
            const bool finished = killAt > kRenames || choice == RecoveryChoice::FinishBatch;
            EXPECT_EQ(ContentsOf(place), finished ? kAfter : kBefore);
            EXPECT_EQ(started.questions.size(), killAt > kRenames ? 0u : 1u);
        }
    }
}

TEST_F(Recovery, AProgramKilledAtRandomTimesIsRecoveredBothWays) {
    constexpr int kFilesInRing = 2000;
    std::mt19937 random(std::random_device{}());
    for (int round = 0; round < 8; ++round) {
        const TempFolder place;
        const TempFolder journals;
        std::vector<std::string> paths;
        std::string titles;
        Contents before;
        Contents after;
        for (int i = 0; i < kFilesInRing; ++i) {
            const std::string name = "f" + std::to_string(i);
            paths.push_back(place.CreateFile(name + ".txt", name));
            titles += "f" + std::to_string((i + 1) % kFilesInRing) + "\n";
            before[name + ".txt"] = name;
            after["f" + std::to_string((i + 1) % kFilesInRing) + ".txt"] = name;
        }
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        const pid_t child = fork();
        if (child == 0) {
            FileList list;
            list.AddPaths(paths);
            RecordingPlatform running;
            bool first = true;
            running.beforeRename = [&](const std::string&) {
                if (std::exchange(first, false)) write(started[1], "!", 1);
            };
            JournalStore store(journals.Root());
            ShownRenameBatch(list, TitleLines(titles), running, kNativeNameCase, &store);
            _exit(0);
        }
        char byte = 0;
        ASSERT_EQ(read(started[0], &byte, 1), 1);
        close(started[0]);
        close(started[1]);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        const RecoveryChoice choice =
            round % 2 == 0 ? RecoveryChoice::PutBack : RecoveryChoice::FinishBatch;
        RecordingPlatform next;
        next.answer = [choice](const Question&) { return Answer(choice); };
        JournalStore store(journals.Root());
        ShownRecoverAtStart(store, next);
        // A batch that finished before the kill leaves nothing to ask about.
        const bool finished = next.questions.empty() || choice == RecoveryChoice::FinishBatch;
        EXPECT_EQ(ContentsOf(place), finished ? after : before) << "round " << round;
    }
}

TEST_F(Recovery, ASignalStopsTheBatchWhereNoFileIsAsideAndTheRestIsOffered) {
    for (const RecoveryChoice choice : {RecoveryChoice::PutBack, RecoveryChoice::FinishBatch}) {
        const TempFolder place;
        const TempFolder journals;
        std::vector<std::string> paths;
        for (const std::string& name : kFiles) paths.push_back(place.CreateFile(name, name));
        const int status = InChild([&] {
            CatchStopSignals();
            FileList list;
            list.AddPaths(paths);
            RecordingPlatform asked;
            int renames = 0;
            // In the middle of the ring, whose first file is aside.
            asked.beforeRename = [&](const std::string&) {
                if (++renames == 2) raise(SIGTERM);
            };
            JournalStore store(journals.Root());
            ShownRenameBatch(list, TitleLines(kTitles), asked, kNativeNameCase, &store);
            _exit(asked.alerts.empty() && StopSignal() == SIGTERM ? 0 : 1);
        });
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "no report, and the signal was seen";
        // The ring was finished, and nothing after it ran.
        EXPECT_EQ(ContentsOf(place), (Contents{{"r1.txt", "r0.txt"},
                                               {"r2.txt", "r1.txt"},
                                               {"r0.txt", "r2.txt"},
                                               {"c0.txt", "c0.txt"},
                                               {"c1.txt", "c1.txt"},
                                               {"x.txt", "x.txt"}}));

        RecordingPlatform next;
        next.answer = [choice](const Question&) { return Answer(choice); };
        JournalStore store(journals.Root());
        ShownRecoverAtStart(store, next);
        ASSERT_EQ(next.questions.size(), 1u);
        EXPECT_NE(next.questions[0].text.find("3 of 6 files were renamed"), std::string::npos);
        EXPECT_EQ(ContentsOf(place), choice == RecoveryChoice::PutBack ? kBefore : kAfter);
    }
}

TEST_F(Recovery, AJournalIsNotOfferedWhileItsProgramLives) {
    ListFiles(kFiles);
    int ready[2];
    int release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    if (child == 0) {
        RecordingPlatform running;
        running.beforeRename = [&](const std::string&) {
            // Halfway through its batch, the program waits.
            write(ready[1], "!", 1);
            char byte = 0;
            read(release[0], &byte, 1);
        };
        JournalStore store(Journals());
        ShownRenameBatch(files, TitleLines(kTitles), running, kNativeNameCase, &store);
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);

    Restart(RecoveryChoice::PutBack);
    EXPECT_TRUE(next.questions.empty()) << "the running program's journal is its own";
    EXPECT_TRUE(next.renames.empty());

    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    Restart(RecoveryChoice::PutBack);
    EXPECT_EQ(next.questions.size(), 1u);
    EXPECT_EQ(FolderContents(), kBefore);
    for (const int end : {ready[0], ready[1], release[0], release[1]}) close(end);
}

#endif

}  // namespace
}  // namespace morvane
