// A journal that cannot be trusted or kept up to date is never dropped or acted on in silence:
// cut or damaged, in a folder that can no longer be written, or whose completion never reached
// the disk, it is kept and told of, with where its files are now.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/BatchChecks.h"
#include "core/BatchJournal.h"
#include "core/Recovery.h"
#include "tests/core/BatchFixture.h"
#include "tests/support/SystemRights.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#endif

namespace morvane {
namespace {

// Thrown by the platform at a chosen rename: the batch stops there, as a crash would stop it.
struct Crash {};

// A swap of a.txt and b.txt, then c.txt on its own: the journal lists a first, which steps aside.
const Names kFiles = {"a.txt", "b.txt", "c.txt"};
const std::string kTitles = "b\na\nd";

// Files renamed by a batch whose journal lives in journals, and the program started again.
struct JournalScene : BatchScene<> {
    explicit JournalScene(std::string journals) : journals(std::move(journals)) {}

    // Runs the batch; its rename number crashAt (from 1) does not happen, and none after it.
    void RunBatch(int crashAt) {
        int renames = 0;
        platform.beforeRename = [&](const std::string&) {
            if (++renames == crashAt) throw Crash{};
        };
        JournalStore store(journals);
        try {
            ShownRenameBatch(files, TitleLines(kTitles), platform, kNativeNameCase, &store);
        } catch (const Crash&) {
        }
        platform.beforeRename = nullptr;
    }
    // The next start, any question answered with choice.
    void Restart(RecoveryChoice choice) {
        next = RecordingPlatform();
        next.answer = [choice](const Question&) { return static_cast<std::size_t>(choice); };
        JournalStore store(journals);
        ShownRecoverAtStart(store, next);
    }
    std::string OnlyJournal() const {
        for (const std::string& name : FolderNames(journals)) {
            if (name.starts_with("window-")) return journals + kPathSeparator + name;
        }
        return {};
    }
    std::string Read(const std::string& path) const {
        std::ifstream in(FsPath(path), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(const std::string& path, const std::string& bytes) const {
        std::ofstream(FsPath(path), std::ios::binary | std::ios::trunc) << bytes;
    }

    std::string journals;
    RecordingPlatform next;
};

// Where the record after the one at start begins: each record's length leads to the next.
std::size_t NextRecord(const std::string& bytes, std::size_t start) {
    std::uint32_t length = 0;
    for (int i = 3; i >= 0; --i)
        length = length << 8 | static_cast<unsigned char>(bytes[start + i]);
    return start + 4 + 1 + length + 4;
}

constexpr std::size_t kPreamble = 16;

TEST(JournalTrust, AJournalCutOrDamagedAfterItsFilesMovedIsKeptAndTellsWhereTheyAre) {
    struct Case {
        const char* name;
        // The journal as the disk gives it back, from the whole one.
        std::string (*damage)(const std::string& whole);
        const char* opening;
        // What the records still found tell: a damaged record hides only itself.
        const char* state;
    };
    const Case cases[] = {
        {"the length of the second move's record changed",
         [](const std::string& whole) {
             std::string bytes = whole;
             bytes[NextRecord(whole, NextRecord(whole, kPreamble)) + 2] ^= 0x40;
             return bytes;
         },
         "The journal of an unfinished batch was cut short and cannot be trusted",
         "Of the 2 files it names, 1 under its old name and 1 under a temporary name."},
        {"a byte of the second move flipped",
         [](const std::string& whole) {
             std::string bytes = whole;
             bytes[NextRecord(whole, NextRecord(whole, kPreamble)) + 12] ^= 0x01;
             return bytes;
         },
         "The journal of an unfinished batch is damaged and cannot be trusted",
         "Of the 2 files it names, 1 under its old name and 1 under a temporary name."},
        {"the tail lost after the first move",
         [](const std::string& whole) {
             return whole.substr(0, NextRecord(whole, NextRecord(whole, kPreamble)) + 7);
         },
         "The journal of an unfinished batch was cut short and cannot be trusted",
         "Of the 1 file it names, 1 under a temporary name."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder state;
        JournalScene scene(state.PathOf("morvane"));
        scene.ListFiles(kFiles);
        // a.txt stepped aside; b.txt has not taken its name yet.
        scene.RunBatch(2);
        ASSERT_EQ(scene.folder.Read(".morvane-swap-0"), "a.txt");
        const std::string journal = scene.OnlyJournal();
        scene.Write(journal, c.damage(scene.Read(journal)));

        scene.Restart(RecoveryChoice::PutBack);

        EXPECT_TRUE(scene.next.questions.empty());
        EXPECT_TRUE(scene.next.renames.empty());
        ASSERT_EQ(scene.next.alerts.size(), 1u);
        const std::string& text = scene.next.alerts[0].text;
        EXPECT_TRUE(text.starts_with(c.opening)) << text;
        EXPECT_NE(text.find("No file was touched; it is kept as \"" + journal + ".set-aside\"."),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find(std::string(c.state) +
                            "\n\rThese files are hidden under temporary names; give each its "
                            "name back by hand:\n\r" +
                            scene.folder.PathOf(".morvane-swap-0")),
                  std::string::npos)
            << text;
        EXPECT_TRUE(std::filesystem::exists(FsPath(journal + ".set-aside")));
        // Told once: the next start has nothing to say.
        scene.Restart(RecoveryChoice::PutBack);
        EXPECT_TRUE(scene.next.alerts.empty());
    }
}

TEST(JournalTrust, AJournalWhoseFirstMoveIsDamagedStillTellsOfTheFileItHid) {
    TempFolder state;
    JournalScene scene(state.PathOf("morvane"));
    scene.ListFiles(kFiles);
    scene.RunBatch(2);
    const std::string journal = scene.OnlyJournal();
    // The length of a.txt's record changed: the records after it are found by their checksums,
    // and their folder by them.
    std::string bytes = scene.Read(journal);
    bytes[NextRecord(bytes, kPreamble) + 3] ^= 0x10;
    scene.Write(journal, bytes);

    scene.Restart(RecoveryChoice::PutBack);

    EXPECT_TRUE(scene.next.questions.empty());
    ASSERT_EQ(scene.next.alerts.size(), 1u);
    EXPECT_EQ(scene.next.alerts[0].text,
              "The journal of an unfinished batch was cut short and cannot be trusted: the batch "
              "may have stopped before its first rename, or the disk lost part of the journal. No "
              "file was touched; it is kept as \"" +
                  journal +
                  ".set-aside\".\n\rOf the 2 files it names, 2 under their old names.\n\rThese "
                  "files are hidden under temporary names; give each its name back by hand:\n\r" +
                  scene.folder.PathOf(".morvane-swap-0"));
    EXPECT_EQ(scene.folder.Read(".morvane-swap-0"), "a.txt");
}

#ifndef _WIN32

// What a restart did, for a child process to tell.
std::string RestartOutcome(const JournalScene& scene) {
    std::string outcome = "questions: " + std::to_string(scene.next.questions.size()) +
                          ", renames: " + std::to_string(scene.next.renames.size());
    for (const RecordedAlert& alert : scene.next.alerts) outcome += "\n" + alert.text;
    return outcome;
}

const std::string kUnchangeableOpening =
    "The journal of an unfinished batch cannot be changed in \"";
TEST(JournalTrust, AJournalOnADriveMadeReadOnlyAfterTheCrashIsToldAndNothingIsTouched) {
    MORVANE_SKIP_UNLESS(RootMissing());
    TempFolder place;
    TmpfsMount state(place.CreateFolder("state"), "1m");
    MORVANE_SKIP_UNLESS(state.Error());
    JournalScene scene(state.Folder() + "/morvane");
    scene.ListFiles(kFiles);
    scene.RunBatch(2);
    ASSERT_TRUE(state.RemountReadOnly());

    scene.Restart(RecoveryChoice::PutBack);

    EXPECT_EQ(RestartOutcome(scene),
              "questions: 0, renames: 0\n" + kUnchangeableOpening + scene.journals + "\" (" +
                  SystemReason(EROFS) +
                  "), so the batch can be neither put back nor finished now. No file was touched. "
                  "Make that folder writable and start Morvane again.\n\rOf the 3 files it "
                  "names, 2 under their old names and 1 under a temporary name.\n\rThese files "
                  "are hidden under temporary names; give each its name back by hand:\n\r" +
                  scene.folder.PathOf(".morvane-swap-0"));
    EXPECT_EQ(scene.folder.Read(".morvane-swap-0"), "a.txt");
}

TEST(JournalTrust, AJournalInAFolderThatCannotBeWrittenIsToldAndNothingIsTouched) {
    const std::string outcome = AsAnotherUser([] {
        TempFolder state;
        JournalScene scene(state.PathOf("morvane"));
        scene.ListFiles(kFiles);
        scene.RunBatch(2);
        chmod(scene.journals.c_str(), 0500);
        scene.Restart(RecoveryChoice::PutBack);
        std::string told = RestartOutcome(scene);
        told += "\nleft: " + scene.folder.Read(".morvane-swap-0");
        chmod(scene.journals.c_str(), 0700);
        return told + "\nfolder: " + scene.journals + "\nfiles: " + scene.folder.Root();
    });
    const std::string folder = outcome.substr(
        outcome.find("\nfolder: ") + 9, outcome.find("\nfiles: ") - outcome.find("\nfolder: ") - 9);
    const std::string files = outcome.substr(outcome.find("\nfiles: ") + 8);
    EXPECT_EQ(outcome.substr(0, outcome.find("\nfolder: ")),
              "questions: 0, renames: 0\n" + kUnchangeableOpening + folder + "\" (" +
                  SystemReason(EACCES) +
                  "), so the batch can be neither put back nor finished now. No file was touched. "
                  "Make that folder writable and start Morvane again.\n\rOf the 3 files it "
                  "names, 2 under their old names and 1 under a temporary name.\n\rThese files "
                  "are hidden under temporary names; give each its name back by hand:\n\r" +
                  files + "/.morvane-swap-0\nleft: a.txt");
}

// At the first rename the journal may grow no more: the completion record cannot be written, as
// on a disk that has filled up.
TEST(JournalTrust, ABatchWhoseCompletionCannotBeWrittenSaysUndoEndsWithTheProgram) {
    TempFolder state;
    const std::string journals = state.PathOf("morvane");
    // The batch before, kept for Undo Last Rename after a restart.
    JournalScene before(journals);
    before.ListFiles({"old.txt"});
    {
        JournalStore store(journals);
        ASSERT_FALSE(ShownRenameBatch(before.files, TitleLines("oldest"), before.platform,
                                      kNativeNameCase, &store)
                         .renamed.empty());
    }

    JournalScene scene(journals);
    scene.ListFiles(kFiles);
    const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
    scene.platform.beforeRename = [&](const std::string&) {
        if (scene.platform.renames.size() != 1) return;
        struct stat status {};
        ASSERT_EQ(stat(scene.OnlyJournal().c_str(), &status), 0);
        const rlimit full{static_cast<rlim_t>(status.st_size), RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &full);
    };
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    BatchResult result;
    {
        JournalStore store(journals);
        result = ShownRenameBatch(scene.files, TitleLines(kTitles), scene.platform, kNativeNameCase,
                                  &store);
    }
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(result.renamed.size(), 3u);
    ASSERT_EQ(scene.platform.alerts.size(), 1u);
    EXPECT_EQ(scene.platform.alerts[0].kind, AlertKind::Error);
    EXPECT_EQ(scene.platform.alerts[0].text,
              "All files were renamed.\n\rUndo Last Rename can take this batch back only until "
              "Morvane is closed: its record could not be written in \"" +
                  journals + "\" (" + SystemReason(EFBIG) + ").");
    // After a restart nothing is offered to undo: the batch before is not this one.
    JournalStore restarted(journals);
    std::vector<SetAside> setAside;
    EXPECT_FALSE(restarted.TakeLastBatch(setAside));
    EXPECT_TRUE(restarted.TakeLeftJournals(setAside).empty());
    EXPECT_TRUE(setAside.empty());
}

// The recovery's own record, for Undo Last Rename after a restart, cannot be written either.
TEST(JournalTrust, ARecoveryWhoseRecordCannotBeWrittenSaysUndoEndsWithTheProgram) {
    TempFolder state;
    JournalScene scene(state.PathOf("morvane"));
    scene.ListFiles(kFiles);
    scene.RunBatch(3);
    const rlimit none{0, RLIM_INFINITY};
    const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &none);
    scene.Restart(RecoveryChoice::PutBack);
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(scene.FolderContents(),
              (Contents{{"a.txt", "a.txt"}, {"b.txt", "b.txt"}, {"c.txt", "c.txt"}}));
    ASSERT_EQ(scene.next.alerts.size(), 1u);
    EXPECT_EQ(scene.next.alerts[0].text,
              "All files were renamed.\n\rUndo Last Rename can take this batch back only until "
              "Morvane is closed: its record could not be written in \"" +
                  scene.journals + "\" (" + SystemReason(EFBIG) + ").");
    JournalStore restarted(scene.journals);
    std::vector<SetAside> setAside;
    EXPECT_FALSE(restarted.TakeLastBatch(setAside));
}

#endif

}  // namespace
}  // namespace morvane
