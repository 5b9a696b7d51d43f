/*
 * Feeds plain argument lists to ReadShellOptions and checks the command, values, operands and
 * mistakes it returns, without running a command or touching a file. The tests share no state and
 * may run in any order. HelpText is checked separately, by the pieces of text it has to contain.
 */
#include "shell/ShellOptions.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

using Arguments = std::vector<std::string>;

TEST(ShellOptions, EachCommandAndItsValuesAreRead) {
    struct Case {
        Arguments arguments;
        ShellCommand command;
    };
    // After "--" even "--titles" is an operand, so the second row stays Window. A --version beside
    // --titles gives Version, and -h after -v gives Help.
    const Case cases[] = {
        {{}, ShellCommand::Window},
        {{"a.jpg", "-", "--", "--titles"}, ShellCommand::Window},
        {{"--titles", "t.txt", "a.jpg"}, ShellCommand::Batch},
        {{"--titles=-", "--files-from", "list", "-0", "--dry-run"}, ShellCommand::Batch},
        {{"--undo"}, ShellCommand::Undo},
        {{"--recover", "finish"}, ShellCommand::Recover},
        {{"--titles", "t.txt", "--version"}, ShellCommand::Version},
        {{"-v", "-h"}, ShellCommand::Help},
    };
    for (const Case& c : cases) {
        const ShellOptions options = ReadShellOptions(c.arguments);
        // The message may index mistakes[0] because gtest evaluates it only on failure, when the
        // list has an element.
        EXPECT_TRUE(options.mistakes.empty()) << c.arguments.size() << ": " << options.mistakes[0];
        EXPECT_EQ(options.command, c.command) << c.arguments.size();
    }
    // Operands are gathered from both sides of the "--": "b" stands between options, and "-c"
    // counts as a file only because it comes after the mark.
    const ShellOptions batch = ReadShellOptions(
        {"--titles=-", "b", "--files-from", "list", "-0", "--dry-run", "--", "-c"});
    EXPECT_EQ(batch.titles, "-");
    EXPECT_EQ(batch.filesFrom, "list");
    EXPECT_TRUE(batch.nulSeparated);
    EXPECT_TRUE(batch.dryRun);
    EXPECT_EQ(batch.operands, (Arguments{"b", "-c"}));
    EXPECT_EQ(ReadShellOptions({"--recover=put-back"}).recover, RecoveryChoice::PutBack);
}

// The toolkit's own options and their values are left to it: neither is a file.
TEST(ShellOptions, QtOptionsAndTheirValuesAreNoFiles) {
    // -platform and -stylesheet take the next argument with them, -style=fusion carries its own
    // value and -reverse has none, so of seven arguments one operand is left.
    const ShellOptions options = ReadShellOptions(
        {"-platform", "offscreen", "-style=fusion", "a.jpg", "-reverse", "-stylesheet", "s.qss"});
    EXPECT_TRUE(options.mistakes.empty());
    EXPECT_EQ(options.command, ShellCommand::Window);
    EXPECT_EQ(options.operands, (Arguments{"a.jpg"}));
}

TEST(ShellOptions, EachMistakeIsNamed) {
    struct Case {
        Arguments arguments;
        std::string mistake;
    };
    const Case cases[] = {
        {{"--frobnicate"}, "Unknown option 'frobnicate'."},
        {{"-x"}, "Unknown option 'x'."},
        {{"--titles"}, "Missing value after '--titles'."},
        {{"--undo=yes"}, "The option '--undo' takes no value."},
        {{"--recover", "later"}, "Unknown answer 'later' to --recover: put-back or finish."},
        {{"--titles", "t", "--undo"}, "Only one of --titles, --undo and --recover at a time."},
        {{"--dry-run", "a"}, "--dry-run goes with --titles."},
        {{"--files-from", "l"}, "--files-from goes with --titles."},
        {{"--titles", "t", "-0", "a"}, "-0 goes with --files-from."},
        {{"--titles", "-", "--files-from", "-"},
         "--titles and --files-from cannot both read standard input."},
        {{"--undo", "a.jpg"}, "--undo and --recover take no files."},
    };
    for (const Case& c : cases) {
        const ShellOptions options = ReadShellOptions(c.arguments);
        // An assertion that ends the test, as front() on an empty list is undefined. Only the
        // first mistake is compared, so a row may give rise to more.
        ASSERT_FALSE(options.mistakes.empty()) << c.mistake;
        EXPECT_EQ(options.mistakes.front(), c.mistake);
    }
}

TEST(ShellOptions, TheHelpNamesTheProgramTheOptionsAndTheStatuses) {
    const std::string help = HelpText();
    EXPECT_TRUE(help.starts_with("Usage: morvane [options] [FILE|FOLDER]...\n"));
    // Beginnings of entries, not whole lines: the explanations after them can be reworded without
    // breaking this test.
    for (const char* line :
         {"  --titles TITLES ", "  --dry-run ", "  --files-from LIST ", "  -0, --null ",
          "  --undo ", "  --recover put-back|finish ", "-platform NAME", "-style NAME", "  0  done",
          "  1  refused", "  2  a mistake", "  3  partly renamed", "  4  a batch cut short",
          "  5  the window needs a graphical display"}) {
        EXPECT_NE(help.find(line), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace morvane
