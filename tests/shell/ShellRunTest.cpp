/*
 * Runs shell commands from argument list to exit status on real files in temporary folders, with
 * string streams in place of standard input, output and error. The fixture points the journals at
 * a folder of its own, and its Shell helper parses and runs one command at a time. What a batch
 * leaves on the disk is what a later call in the same test undoes or recovers, so the order of
 * calls inside a test matters.
 */
#include "shell/ShellRun.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/BatchChecks.h"
#include "core/BatchJournal.h"
#include "core/NativeRename.h"
#include "tests/core/TempFolder.h"

#ifdef _WIN32
#include "core/WideText.h"
#endif

namespace morvane {
namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Files in a folder of their own, and the journals of this test alone.
class ShellRun : public ::testing::Test {
protected:
    // The variable belongs to the whole process, so it is set before each test to name that test's
    // new state_ folder. It has to be in place before the first Shell call, or the journals would
    // go elsewhere.
    void SetUp() override {
#ifdef _WIN32
        _wputenv_s(L"LOCALAPPDATA", WideFromUtf8(state_.Root())->c_str());
#else
        setenv("XDG_STATE_HOME", state_.Root().c_str(), 1);
#endif
    }

    // The program run with these arguments after its name, standard input holding input.
    Outcome Shell(const std::vector<std::string>& arguments, const std::string& input = "") {
        const ShellOptions options = ReadShellOptions(arguments);
        // This marks the test as failed but does not stop it: the command still runs with whatever
        // was read.
        EXPECT_TRUE(options.mistakes.empty());
        std::istringstream in(input);
        std::ostringstream out;
        std::ostringstream err;
        Outcome run;
        run.status = RunShellCommand(options, in, out, err);
        run.out = out.str();
        run.err = err.str();
        return run;
    }

    // Each file holds its own first name, so its content tells where it came from after a rename.
    // The paths come back in the order of the names, which is the order titles are matched in.
    std::vector<std::string> Make(const std::vector<std::string>& names) {
        std::vector<std::string> paths;
        for (const std::string& name : names) paths.push_back(files_.CreateFile(name, name));
        return paths;
    }

    // Has to agree with the folder the program picks. Checks that no journal exists would also
    // pass on a wrong path; the first test, which expects one here, guards against that.
    std::string JournalFolderHere() const {
        return state_.PathOf(kJournalFolderName);
    }

#ifdef _WIN32
    static constexpr const char* kJournalFolderName = "Morvane";
#else
    static constexpr const char* kJournalFolderName = "morvane";
#endif

    // Three folders, so that files_.Names() lists the batch's files alone: journals go to state_,
    // title files and lists to place_.
    TempFolder state_;
    TempFolder place_;
    TempFolder files_;
};

// Takes the first list by value and appends to that copy, so options come before the paths.
std::vector<std::string> With(std::vector<std::string> first,
                              const std::vector<std::string>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

TEST_F(ShellRun, ABatchRenamesWithItsJournalAndTheUndoPutsTheNamesBack) {
    // One line ends in CR LF and the other in LF: the CR must not enter a name, and the last line
    // break must not count as a third title. Titles go by the order given, not sorted, so "Beach"
    // falls to b.jpg.
    const std::string titles = place_.CreateFile("titles.txt", "Beach\r\nSea\n");
    const Outcome batch = Shell(With({"--titles", titles}, Make({"b.jpg", "a.png"})));
    EXPECT_EQ(batch.status, kExitDone) << batch.err;
    EXPECT_EQ(batch.out, "All Done\n");
    EXPECT_EQ(batch.err, "");
    EXPECT_EQ(files_.Names(), (std::set<std::string>{"Beach.jpg", "Sea.png"}));
    EXPECT_TRUE(std::filesystem::exists(FsPath(JournalFolderHere() + "/last-batch.journal")));

    const Outcome undo = Shell({"--undo"});
    EXPECT_EQ(undo.status, kExitDone) << undo.err;
    EXPECT_EQ(undo.out, "All files have their old names again.\n");
    EXPECT_EQ(files_.Names(), (std::set<std::string>{"b.jpg", "a.png"}));

    // The undo has used up the batch. Having nothing to undo is a refusal, unlike having nothing
    // to recover, which ends with kExitDone.
    const Outcome again = Shell({"--undo"});
    EXPECT_EQ(again.status, kExitRefused);
    EXPECT_EQ(again.out, "");
    EXPECT_TRUE(again.err.starts_with("morvane: no batch to undo")) << again.err;
}

// A refusal prints the alert's words without the label's accelerator marks, and the line it names.
TEST_F(ShellRun, ARefusalNamesItsLineAndTouchesNothing) {
    struct Case {
        std::string titles;
        std::string err;
    };
    const Case cases[] = {
        {"One\nR&B: hits\n",
         "morvane: line 2: \"R&B: hits\"\nContains a restricted character.\n\nCharacters \\ / : "
         "* ? < > | are not allowed in filenames.\n"},
        {"One\n",
         "morvane: Cannot rename files. Panel entries are not equal to one another.\nEach "
         "filename on the left panel must have a corresponding new filename on the right "
         "panel.\n"},
        {"Same\nSame\n", ""},
        {"One\nc&d\n",
         "morvane: line 2: \"c&d.jpg\"\nA file of this name already exists in that folder.\n\n"
         "Choose another title, or move that file away first.\n"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> paths = {files_.PathOf("a.jpg"), files_.PathOf("b.jpg")};
        Make({"a.jpg", "b.jpg", "c&d.jpg"});
        const Outcome run = Shell(With({"--titles", "-"}, paths), c.titles);
        EXPECT_EQ(run.status, kExitRefused) << c.titles;
        EXPECT_EQ(run.out, "");
        if (!c.err.empty()) {
            EXPECT_EQ(run.err, c.err);
        }
        EXPECT_TRUE(run.err.starts_with(c.err.empty() ? "morvane: line 2: " : "morvane: "))
            << run.err;
        EXPECT_EQ(files_.Names(), (std::set<std::string>{"a.jpg", "b.jpg", "c&d.jpg"}));
    }
    // The rows share one state folder, so this single check covers all four refusals.
    EXPECT_FALSE(std::filesystem::exists(FsPath(JournalFolderHere() + "/last-batch.journal")));
}

TEST_F(ShellRun, ADryRunPrintsEachMoveAndTheWarningsAndTouchesNothing) {
    // The first title gives a.jpg the name b.jpg, which is accepted because b.jpg is itself moved,
    // to " c.jpg".
    const std::vector<std::string> paths = Make({"a.jpg", "b.jpg", "c.jpg"});
    // A space at the start is kept on every system; Windows refuses one at the end.
    const Outcome run = Shell(With({"--titles", "-", "--dry-run"}, paths), "b\n c\nd\n");
    EXPECT_EQ(run.status, kExitDone) << run.err;
    const std::string folder = FolderOf(paths[0]);
    // The moves come first, in list order, then the warnings, all on standard output: a warning
    // does not change the status.
    EXPECT_EQ(run.out, paths[0] + " -> " + folder + kPathSeparator + "b.jpg\n" + paths[1] + " -> " +
                           folder + kPathSeparator + " c.jpg\n" + paths[2] + " -> " + folder +
                           kPathSeparator + "d.jpg\n" +
                           "line 2: warning: \" c.jpg\"\nThis title starts or ends with a "
                           "space, which the new name keeps.\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(files_.Names(), (std::set<std::string>{"a.jpg", "b.jpg", "c.jpg"}));
    // Not even the journal's folder may be made.
    EXPECT_FALSE(std::filesystem::exists(FsPath(JournalFolderHere())));

    // Two titles for three files: a dry run refuses as a batch does, and prints none of the moves.
    const Outcome refused = Shell(With({"--titles", "-", "--dry-run"}, paths), "b\nc\n");
    EXPECT_EQ(refused.status, kExitRefused);
    EXPECT_EQ(refused.out, "");
}

// The list of files, one a line or each ended by a zero byte, follows the files named; a name may
// hold a line break only in the second form, where the system allows one.
TEST_F(ShellRun, TheFilesMayComeFromAList) {
#ifdef _WIN32
    const std::vector<std::string> paths = Make({"a.jpg", "b c.jpg", "d.jpg"});
#else
    const std::vector<std::string> paths = Make({"a.jpg", "b\nc.jpg", "d.jpg"});
#endif
    // The zero bytes are added as characters; a "\0" literal would add nothing, as it reads as an
    // empty string.
    const std::string list = place_.CreateFile("list", paths[1] + '\0' + paths[2] + '\0');
    // paths[0] stands last on the command line yet gets "First". The third title counts although
    // no line break ends it.
    const Outcome run =
        Shell({"--titles", "-", "--files-from", list, "-0", paths[0]}, "First\nSecond\nThird");
    EXPECT_EQ(run.status, kExitDone) << run.err;
    EXPECT_EQ(files_.Names(), (std::set<std::string>{"First.jpg", "Second.jpg", "Third.jpg"}));

    // The empty line after the path is no file, or one title would not be enough.
    const std::string lines = place_.CreateFile("lines", files_.PathOf("First.jpg") + "\n\n");
    const Outcome byLines = Shell({"--titles", "-", "--files-from", lines}, "One\n");
    EXPECT_EQ(byLines.status, kExitDone) << byLines.err;
    EXPECT_TRUE(files_.Exists("One.jpg"));
}

// A folder that cannot be reached or a URL of another computer is a mistake of the command line;
// a file that is not there is the batch's own refusal.
TEST_F(ShellRun, FilesThatCannotBeListedAreEachNamed) {
    const std::string a = files_.CreateFile("a.jpg", "a");
    // Both bad operands are reported in one run, in the order given.
    const Outcome run =
        Shell({"--titles", "-", files_.PathOf("gone/b.jpg"), "file://elsewhere/a"}, "a\nb");
    EXPECT_EQ(run.status, kExitUsage);
    EXPECT_EQ(run.err, "morvane: cannot list '" + files_.PathOf("gone/b.jpg") +
                           "': No such file or directory\nmorvane: cannot list "
                           "'file://elsewhere/a': not a file of this computer\n");
    // The folder of b.jpg exists, so the path can be listed and the batch itself finds the file
    // gone. a.jpg, though present, keeps its name too.
    const Outcome missing = Shell({"--titles", "-", a, files_.PathOf("b.jpg")}, "c\nd");
    EXPECT_EQ(missing.status, kExitRefused);
    EXPECT_TRUE(missing.err.starts_with("morvane: ")) << missing.err;
    EXPECT_NE(missing.err.find(files_.PathOf("b.jpg")), std::string::npos) << missing.err;
    EXPECT_TRUE(files_.Exists("a.jpg"));
    const Outcome noTitles = Shell({"--titles", place_.PathOf("none.txt"), a});
    EXPECT_EQ(noTitles.status, kExitUsage);
    EXPECT_TRUE(noTitles.err.starts_with("morvane: cannot read '")) << noTitles.err;
}

// A batch cut short, as a crash leaves it: the plan on the disk and one file renamed.
TEST_F(ShellRun, ABatchCutShortWaitsForItsAnswerAndIsPutBack) {
    const std::vector<std::string> paths = Make({"a.jpg", "b.jpg"});
    {
        // Files are identified while they still have their old names, so the plan must be built
        // before the rename below. The title for a.jpg is "New a", which gives "New a.jpg".
        std::vector<PlannedMove> moves;
        for (const std::string& path : paths)
            moves.push_back({path,
                             RenamedPath(path, "New " + ExtractFileName(path).substr(0, 1)),
                             *IdentifyFile(path),
                             {},
                             false});
        // Begin writes the plan and nothing marks it finished. The block ends the store's life
        // before the shell looks at the folder.
        JournalStore crashed(JournalFolderHere());
        ASSERT_FALSE(
            crashed.Begin(JournalKind::Batch, moves, ScheduleMoves(moves, kNativeNameCase)));
        // One of the two moves is made by hand, which is where "1 of 2 files" below comes from.
        ASSERT_FALSE(RenameNoReplace(moves[0].from, moves[0].to));
    }
    // b.jpg has not been renamed yet, but a new batch on it is still held back until the old one
    // is answered, and so is an undo.
    const Outcome waiting = Shell(With({"--titles", "-"}, {files_.PathOf("b.jpg")}), "c\n");
    EXPECT_EQ(waiting.status, kExitRecoveryPending);
    EXPECT_NE(waiting.err.find("stopped before it was finished: 1 of 2 files were renamed."),
              std::string::npos)
        << waiting.err;
    EXPECT_NE(waiting.err.find("--recover put-back or --recover finish"), std::string::npos);
    EXPECT_EQ(Shell({"--undo"}).status, kExitRecoveryPending);
    EXPECT_EQ(files_.Names(), (std::set<std::string>{"New a.jpg", "b.jpg"}));

    const Outcome recovered = Shell({"--recover", "put-back"});
    EXPECT_EQ(recovered.status, kExitDone) << recovered.err;
    EXPECT_EQ(recovered.out, "All Done\n");
    EXPECT_EQ(files_.Names(), (std::set<std::string>{"a.jpg", "b.jpg"}));

    // The put-back settled the batch, so the other answer finds nothing left and renames nothing.
    const Outcome nothing = Shell({"--recover", "finish"});
    EXPECT_EQ(nothing.status, kExitDone);
    EXPECT_EQ(nothing.out, "No batch was cut short: nothing to recover.\n");
}

}  // namespace
}  // namespace morvane
