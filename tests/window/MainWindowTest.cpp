/*
 * Drives the main window's logic without a real window and checks what it asks of its view, in
 * order. The view writes each request to a log as a short text, and renames on disk are written to
 * the same log, so one list shows how the two interleave. Edits the logic makes in the title
 * editor come back to it through the view's callback, which keeps its review in step with the
 * text. Most expectations therefore compare the whole log since it was last taken, and a changed
 * order of calls fails them as surely as a missing call.
 */
#include "window/MainWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/core/TempFolder.h"
#include "tests/support/RecordingPlatform.h"
#include "tests/support/RecordingView.h"
#include "window/AboutText.h"
#include "window/DropTarget.h"
#include "window/StatusBar.h"
#include "window/TitleFile.h"
#include "window/TitleLineMarks.h"

namespace morvane {
namespace {

// A folder of files, the journals beside it, and the window over them, its rows settled.
struct Window {
    TempFolder place;
    TempFolder state;
    RecordingPlatform platform;
    RecordingView view;
    // Declared last because it is built from the members above: they exist before it and are
    // destroyed after it. The one platform object fills two of its parameters.
    MainWindow logic{state.PathOf("morvane"), platform, platform, view};

    Window() {
        logic.TitleEditorMade();  // as each front-end's editor starts, with one empty line
        // Drops what the editor's start wrote, so that a test begins with an empty log.
        view.log.clear();
        platform.beforeRename = [this](const std::string&) { view.log.push_back("rename"); };
        // Passes edits back to the logic as a real editor would. Without this the review would go
        // on describing the old lines.
        view.edited = [this](std::size_t first, std::size_t removed,
                             std::vector<std::string> lines) {
            logic.TitlesEdited(first, removed, std::move(lines));
        };
    }
    // Each file holds its own name as its contents. The review is run at once instead of waiting
    // for the rows to settle, so later log entries belong to the step under test.
    void List(const std::vector<std::string>& names) {
        std::vector<std::string> paths;
        for (const std::string& name : names) paths.push_back(place.CreateFile(name, name));
        logic.Drop(paths);
        logic.ReviewFiles();
    }
    void Titles(const std::vector<std::string>& lines) {
        view.Replace(0, view.lines.size(), lines);
    }
    // Hands over the log and leaves it empty, so each check covers just what happened since the
    // one before.
    Log TakeLog() { return std::exchange(view.log, {}); }
};

// The first change asks for a review once the rows settle, and further changes before it do not
// ask again. After ReviewFiles has run, the next change has to ask anew, which the last two drops
// check.
TEST(MainWindow, ChangedRowsAreReviewedOnceTheySettleAndTheirFoldersWatched) {
    Window w;
    w.logic.Drop({w.place.CreateFile("a.jpg", "")});
    w.logic.Drop({w.place.CreateFile("b.jpg", "")});
    w.logic.RemoveSelected({0});
    EXPECT_EQ(w.TakeLog(), (Log{"reset rows", "review when settled", "reset rows", "remove rows 0",
                                "status \"\""}));
    w.logic.ReviewFiles();
    EXPECT_EQ(w.TakeLog(), (Log{"watch 1", "show review"}));
    w.logic.Drop({w.place.CreateFile("c.jpg", "")});
    w.logic.Drop({w.place.CreateFile("d.jpg", "")});
    EXPECT_EQ(w.TakeLog(), (Log{"reset rows", "review when settled", "reset rows"}));
}

// Each rename on disk is followed by its row, and the marks are shown once, after both rows have
// settled. The log has no new watch and no request for a later review. Undo is off while files are
// moving and comes on at the end.
TEST(MainWindow, ABatchsRenamedRowsAreFollowedWithoutReadingTheFoldersAgain) {
    Window w;
    w.List({"a.jpg", "b.jpg"});
    w.Titles({"Beach", "Sea"});
    w.TakeLog();
    w.logic.Rename("Beach\nSea");
    EXPECT_EQ(w.place.Names(), (std::set<std::string>{"Beach.jpg", "Sea.jpg"}));
    EXPECT_EQ(w.TakeLog(), (Log{"undo off", "status \"\"", "rename", "rename row 0", "rename",
                                "rename row 1", "settle rows 0,1", "show review", "undo on"}));
    // The titles are the files' names now, so they are no longer taken by other files.
    EXPECT_EQ(TitleLineLookOf(w.logic.Review(), 0).mark, LineMark::None);
}

TEST(MainWindow, RowsChangedBeforeTheReviewLeaveTheRenamesToThatReview) {
    Window w;
    w.List({"a.jpg"});
    // Dropped without a review, so one is still waiting when the batch runs. The log below
    // therefore has no "show review" after the rows settle.
    w.logic.Drop({w.place.CreateFile("b.jpg", "")});
    w.TakeLog();
    w.logic.Rename("One\nTwo");
    EXPECT_EQ(w.TakeLog(), (Log{"undo off", "status \"\"", "rename", "rename row 0", "rename",
                                "rename row 1", "settle rows 0,1", "undo on"}));
}

TEST(MainWindow, TheWatchTellsOfTheBatchsOwnRenamesOnlyOnceItIsDone) {
    Window w;
    w.List({"a.jpg"});
    // Replaces the hook set by the fixture, so it has to write "rename" itself. It reports a
    // folder change in the middle of the batch, when the files are not yet all in their final
    // places.
    w.platform.beforeRename = [&w](const std::string&) {
        w.logic.Folders().Watching({w.place.Root()});
        w.logic.Folders().Changed(0);
        w.view.log.push_back("rename");
    };
    w.TakeLog();
    w.logic.Rename("Beach");
    const Log log = w.TakeLog();
    ASSERT_FALSE(log.empty());
    // The change reported during the rename is held back and passed on once, as the last step, so
    // the folder is not read while the batch is still at work.
    EXPECT_EQ(log.back(), "settle folders");
    EXPECT_EQ(std::count(log.begin(), log.end(), "settle folders"), 1);
}

TEST(MainWindow, ANameTakenByAnotherProgramIsMarkedOnceTheFolderSettles) {
    Window w;
    w.List({"a.jpg"});
    w.Titles({"b"});
    EXPECT_EQ(TitleLineLookOf(w.logic.Review(), 0).mark, LineMark::None);
    w.logic.Folders().Watching({w.place.Root()});
    // The title "b" gives the row a.jpg the new name b.jpg, which this file now occupies.
    w.place.CreateFile("b.jpg", "");
    w.logic.Folders().Changed(0);
    w.TakeLog();
    // The mark comes from Settled, not from Changed, which merely tells that folder 0 has
    // something new. Taking the log in between leaves just what settling does.
    w.logic.Folders().Settled();
    EXPECT_EQ(w.TakeLog(), (Log{"show review"}));
    EXPECT_EQ(TitleLineLookOf(w.logic.Review(), 0).mark, LineMark::Refusal);
}

TEST(MainWindow, ATitleFileOverTheEditorReplacesTheTitlesAndAnUnreadableOneEmptiesThem) {
    Window w;
    const std::string titles = w.place.CreateFile("titles.txt", "One\nTwo\n");
    // Where the pointer last was decides what a drop means: over the editor a text file is read as
    // titles, and over the file list the same file becomes a row.
    w.logic.PointerOver(PointerPlace::TitleEditor);
    w.logic.Drop({titles});
    EXPECT_EQ(w.TakeLog(), (Log{"titles One\nTwo\n"}));
    EXPECT_TRUE(w.logic.Files().Empty());

    w.logic.Drop({w.place.PathOf("gone.txt")});
    const Log log = w.TakeLog();
    // The old titles are removed before the failure is told, so the user is not left with titles
    // that seem to come from the file just dropped.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "erase titles");
    EXPECT_TRUE(log[1].starts_with("failure ")) << log[1];

    w.logic.PointerOver(PointerPlace::FileList);
    w.logic.Drop({titles});
    EXPECT_EQ(w.logic.Files().Count(), 1u);
}

// A table dropped as a title file says in the status that Keep One Column keeps one column; a
// title file of many lines is loaded only where the user agrees, and otherwise leaves the titles.
TEST(MainWindow, ATitleFileWithColumnsSaysSoAndALargeOneAsksFirst) {
    Window w;
    w.logic.PointerOver(PointerPlace::TitleEditor);
    // The file's CRLF line ends reach the editor as plain line feeds, and the columns are reported
    // after the titles are in.
    w.logic.Drop({w.place.CreateFile("table.txt", "1\tPilot\r\n2\tRiver\r\n")});
    EXPECT_EQ(w.TakeLog(),
              (Log{"titles 1\tPilot\n2\tRiver\n",
                   "status \"The titles hold 2 columns, parted by tabs: Keep One Column keeps "
                   "one.\""}));

    std::string many;
    // The loop includes its upper bound, so the file has one line more than kManyTitleLines: the
    // 100001 in the question.
    for (std::size_t i = 0; i <= kManyTitleLines; ++i) many += "Title\n";
    const std::string large = w.place.CreateFile("many.txt", many);
    w.platform.answer = [](const Question& question) { return question.escapeButton; };
    w.logic.Drop({large});
    // Cancelling touches neither the titles nor the status.
    EXPECT_EQ(w.TakeLog(), Log{});
    ASSERT_EQ(w.platform.questions.size(), 1u);
    EXPECT_EQ(w.platform.questions[0].text,
              "\"" + large + "\" holds 100001 lines. Load them all as titles?");
    EXPECT_EQ(w.platform.questions[0].buttons, (std::vector<std::string>{"Load", "Cancel"}));

    w.platform.answer = nullptr;  // the default button, "Load"
    w.logic.Drop({large});
    EXPECT_EQ(w.TakeLog(), Log{"titles " + many});
}

// Keep One Column asks with its dialog where the lines hold columns and makes one edit of the
// column chosen; Number Titles numbers the selected lines; the caret's line, gone with a footer,
// stays within the titles.
TEST(MainWindow, KeepOneColumnAndNumberTitlesAskThenMakeOneEdit) {
    Window w;
    w.view.lines = {"No.\tTitle\tDirected by",
                    "1\t\"Pilot\"\tJane Doe",
                    "2\t\"Tabula Rasa\"\tJack Bender",
                    "3\t\"Walkabout\"\tJack Bender",
                    "Season 2",
                    ""};
    w.view.selection = {{4, 6}, {4, 6}};
    w.view.columnChoice = KeepColumnChoice{1, true};
    w.logic.Run(CommandId::KeepColumn);
    EXPECT_EQ(w.view.lines,
              (std::vector<std::string>{"\"Pilot\"", "\"Tabula Rasa\"", "\"Walkabout\"", ""}));
    // One edit replaces five lines and leaves the empty sixth alone. The status comes last, after
    // the selection is set, so that it is what stays on view.
    EXPECT_EQ(w.TakeLog(),
              (Log{"ask column", "edit lines 0+5", "show review", "select titles 3:0-3:0",
                   "status \"Kept column 2 of 3. Left out 2 lines that looked like a header or "
                   "footer.\""}));
    ASSERT_EQ(w.view.columnDialogs.size(), 1u);
    EXPECT_EQ(w.view.columnDialogs[0].chosen, 1u);

    // The titles no longer hold columns, so no dialog is asked for and the status alone gives the
    // reason.
    w.logic.Run(CommandId::KeepColumn);
    EXPECT_EQ(w.TakeLog(), (Log{"select titles 3:0-3:0",
                                "status \"The titles hold no columns to keep one of.\""}));

    // A selection that ends at column 0 does not take in that line. The numbered line is
    // afterwards selected whole, to column 16: three characters for "2. " and thirteen for the
    // quoted title.
    w.view.selection = {{1, 1}, {2, 0}};  // line 1 alone
    w.view.numberingChoice = NumberingChoice{NumberStyle::Dot, 2, 1, 1};
    w.logic.Run(CommandId::NumberTitles);
    EXPECT_EQ(w.view.lines,
              (std::vector<std::string>{"\"Pilot\"", "2. \"Tabula Rasa\"", "\"Walkabout\"", ""}));
    EXPECT_EQ(w.view.numberingDialogs.at(0).scope, "Numbers the selected title.");
    EXPECT_EQ(w.TakeLog(), (Log{"ask numbering", "edit lines 1+1", "show review",
                                "select titles 1:0-1:16", "status \"Numbered 1 title.\""}));

    w.view.numberingChoice = std::nullopt;
    w.logic.Run(CommandId::NumberTitles);
    EXPECT_EQ(w.view.lines[1], "2. \"Tabula Rasa\"");
    // Cancelling the dialog makes no edit and leaves the status alone, but the selection is still
    // set again.
    EXPECT_EQ(w.TakeLog(), (Log{"ask numbering", "select titles 1:0-1:16"}));
}

// Pasted text that is no list of titles is refused with the error box, and a long one comes in
// only where the user agrees; a pasted table says in the status that it holds columns.
TEST(MainWindow, PastedTextIsCheckedBeforeItComesIn) {
    Window w;
    EXPECT_TRUE(w.logic.MayPasteTitles("Pilot\nRiver\n"));
    // Four of these six characters are control characters. The refusal needs no answer from the
    // user, so it is told at once and no question is recorded.
    EXPECT_FALSE(w.logic.MayPasteTitles("\x01\x02\x03\x04 a"));
    EXPECT_EQ(w.TakeLog(), (Log{"failure The pasted text is not a list of titles: it is mostly "
                                "control characters."}));
    // A single line one byte over the limit, so it is the size and not the number of lines that
    // brings up the question.
    const std::string many(kLargeTitleBytes + 1, 'x');
    w.platform.answer = [](const Question& question) { return question.escapeButton; };
    EXPECT_FALSE(w.logic.MayPasteTitles(many));
    w.platform.answer = nullptr;
    EXPECT_TRUE(w.logic.MayPasteTitles(many));
    ASSERT_EQ(w.platform.questions.size(), 2u);
    EXPECT_EQ(w.platform.questions[1].buttons, (std::vector<std::string>{"Paste", "Cancel"}));
    EXPECT_EQ(w.TakeLog(), Log{});

    // This second step comes after the text is in and just reports on it: a plain list writes
    // nothing, and a table leads to the column status.
    w.logic.TitlesPasted("Pilot\nRiver\n");
    EXPECT_EQ(w.TakeLog(), Log{});
    w.logic.TitlesPasted("| 1 | Pilot |\r\n| 2 | River |");
    EXPECT_EQ(w.TakeLog(), (Log{"status \"The titles hold 2 columns, parted by |: Keep One Column "
                                "keeps one.\""}));
}

// After Paste from the menu the status still tells of the columns pasted, not of the file that
// the caret's line selects.
TEST(MainWindow, PasteFromTheMenuKeepsTheColumnsStatus) {
    Window w;
    w.List({"a.jpg", "b.jpg"});
    w.view.clipboard = {"1\tPilot", "2\tRiver"};
    w.TakeLog();
    // Replaces the fixture's callback to act as an editor that reports a paste right after the
    // edit. The lines are passed on as a copy because the text is still to be built from them.
    w.view.edited = [&w](std::size_t first, std::size_t removed, std::vector<std::string> lines) {
        w.logic.TitlesEdited(first, removed, lines);
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        w.logic.TitlesPasted(text);
    };
    w.logic.Run(CommandId::Paste);
    const Log log = w.TakeLog();
    ASSERT_FALSE(log.empty());
    // The last entry is what the user is left reading, so the column status must be written after
    // the one for the file of the caret's line.
    EXPECT_EQ(log.back(),
              "status \"The titles hold 2 columns, parted by tabs: Keep One Column keeps one.\"");
}

TEST(MainWindow, TheBottomBarsHintIsShownAsThePointerPasses) {
    Window w;
    w.logic.PointerOver(PointerPlace::FileList);
    w.logic.PointerOver(PointerPlace::BottomBar);
    EXPECT_EQ(w.TakeLog(), (Log{"status \"" + std::string(kExtensionHint) + "\""}));
    // Passing over the bottom bar changes the status but not the region, which still tells of the
    // side the pointer was on before.
    EXPECT_EQ(w.logic.Region(), PointerRegion::FileSide);
}

TEST(MainWindow, NewClearsThePanelsChosenAndNothingWhenCancelled) {
    struct Case {
        std::optional<ClearOption> choice;
        Log shown;
        bool filesLeft;
    };
    const Case cases[] = {
        {std::nullopt, {}, true},
        {ClearOption::BothPanels, {"reset rows", "status \"\"", "titles afresh"}, false},
        {ClearOption::LeftPanelOnly, {"reset rows", "status \"\""}, false},
        {ClearOption::RightPanelOnly, {"titles afresh"}, true},
    };
    for (const Case& c : cases) {
        Window w;
        w.List({"a.jpg"});
        w.TakeLog();
        w.logic.New(c.choice);
        Log shown = w.TakeLog();
        // Whether a later review is asked for is left out here, so the table lists just what
        // becomes visible. Cancelled is the empty choice, which must leave the log empty.
        std::erase(shown, "review when settled");
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(!w.logic.Files().Empty(), c.filesLeft);
    }
}

// Removing a row normally clears the status, but with nothing removed the message on show has to
// stay.
TEST(MainWindow, RemovingFromAnEmptyListLeavesTheStatusAlone) {
    Window w;
    w.logic.RemoveSelected({});
    EXPECT_EQ(w.TakeLog(), Log{});
}

TEST(MainWindow, MovedRowsStaySelectedAndTheCurrentRowGoesWithItsFile) {
    struct Case {
        std::vector<std::size_t> selected;
        std::size_t current;
        std::string shown;
    };
    // Rows 1 and 3 move up to 0 and 2. A current row of 3 moves with its file to 2; a current row
    // of 4 is not among those moved, so the first moved row, 0, becomes current.
    const Case cases[] = {
        {{1, 3}, 3, "select 0,2 current 2"},
        {{1, 3}, 4, "select 0,2 current 0"},  // the current row was not among them
    };
    for (const Case& c : cases) {
        Window w;
        w.List({"a", "b", "c", "d", "e"});
        w.TakeLog();
        w.logic.MoveRowsOnePlace(c.selected, c.current, Step::Up);
        EXPECT_EQ(w.TakeLog().back(), c.shown);
    }
    Window w;
    w.List({"a", "b", "c"});
    w.TakeLog();
    w.logic.MoveRowsOnePlace({0}, 0, Step::Up);  // at the top already: nothing moves
    // The 3 is a place between rows, here after the last of three. Rows 0 and 1 land at 1 and 2,
    // and the current row, 1, ends at 2 with its file.
    w.logic.MoveRowsTo({0, 1}, 1, 3);
    EXPECT_EQ(w.TakeLog().back(), "select 1,2 current 2");
}

TEST(MainWindow, TheFilesNamedAtStartComeAfterTheRecoveryAndTellOfDuplicates) {
    Window w;
    const std::string a = w.place.CreateFile("a.jpg", "");
    // The same path with a separator at its end counts as the same file, so one row is listed and
    // the duplicate is told of.
    w.logic.ListAtStart({a, a + kPathSeparator});
    EXPECT_EQ(w.TakeLog(), (Log{"undo off", "reset rows", "review when settled"}));
    EXPECT_EQ(w.logic.Files().Count(), 1u);
    ASSERT_EQ(w.platform.alerts.size(), 1u);
    EXPECT_EQ(w.platform.alerts[0].text, kDuplicateAlert);
    w.logic.ListAtStart({});
    EXPECT_EQ(w.TakeLog(), Log{});  // offered once
}

TEST(MainWindow, CopiedNamesAreTheFlaggedRowsNames) {
    Window w;
    w.List({"a.jpg", "b.jpg", "c.jpg"});
    // One flag for each row, not a list of row numbers. The names are copied without their
    // extensions, joined by CRLF, with none after the last.
    w.logic.CopySelected({true, false, true});
    EXPECT_EQ(w.platform.clipboardTexts, std::vector<std::string>{"a\r\nc"});
}

TEST(MainWindow, MovedTitleLinesTakeTheSelectionWithThemAsOneEdit) {
    Window w;
    w.Titles({"a", "b", "c", "d"});
    w.view.selection = {{1, 1}, {2, 0}};  // line 1 selected whole, the caret at line 2's start
    w.TakeLog();
    w.logic.MoveTitleLines(Step::Down);
    EXPECT_EQ(w.view.lines, (std::vector<std::string>{"a", "c", "b", "d"}));
    EXPECT_EQ(w.TakeLog(), (Log{"edit lines 1+2", "show review", "select titles 2:1-3:0"}));
    EXPECT_EQ(w.logic.Review().LineCount(), 4u);

    w.view.selection = {{0, 5}, {0, 5}};
    w.logic.MoveTitleLines(Step::Up);  // at the top already
    EXPECT_EQ(w.TakeLog(), Log{});
}

TEST(MainWindow, TidyTitlesEditsTheLinesItChangesAndSelectsTheLinesItWorkedOn) {
    struct Case {
        const char* what;
        TitleSelection selection;
        Log shown;
    };
    const Case cases[] = {
        {"no selection: every title, the caret kept",
         {{2, 2}, {2, 2}},
         {"edit lines 0+3", "show review", "select titles 2:2-2:2",
          "status \"Tidied 2 of 3 titles.\""}},
        {"a selection: its lines, selected whole",
         {{1, 1}, {2, 1}},
         {"edit lines 2+1", "show review", "select titles 1:0-2:2",
          "status \"Tidied 1 of 2 titles.\""}},
    };
    for (const Case& c : cases) {
        Window w;
        w.List({"1.txt", "2.txt", "3.txt"});
        w.Titles({"a?b", "Fine", "c*d", ""});
        w.view.selection = c.selection;
        w.TakeLog();
        w.logic.TidyTitles();
        EXPECT_EQ(w.TakeLog(), c.shown) << c.what;
    }
}

TEST(MainWindow, PastedTitlesLeaveTheCaretAtTheFirstLinesEndWithItsFileSelected) {
    Window w;
    w.List({"a.jpg", "b.jpg"});
    w.view.clipboard = {"Beach", "Sea"};
    w.TakeLog();
    w.logic.PasteTitles();
    EXPECT_EQ(w.view.lines, (std::vector<std::string>{"Beach", "Sea", ""}));
    // The caret goes to 0:5, the end of "Beach". The row for that line is then selected by itself,
    // which also writes its status.
    EXPECT_EQ(w.TakeLog(),
              (Log{"paste", "show review", "draw", "select titles 0:5-0:5", "focus titles",
                   "sole row 0", "status \"" + SelectionStatus(w.logic.Files(), 0) + "\""}));
}

TEST(MainWindow, TheCaretsLineSelectsItsFileWhereThereIsOne) {
    Window w;
    w.List({"a.jpg", "b.jpg"});
    w.Titles({"One", "Two", "Three"});
    w.TakeLog();
    w.view.selection = {{2, 1}, {1, 0}};  // selected upwards: the selection starts on line 1
    w.logic.SyncListToCaretLine();
    EXPECT_EQ(w.TakeLog().front(), "sole row 1");
    // The third title has no file to go with it, so the list's selection and the status are left
    // as they are.
    w.view.selection = {{2, 1}, {2, 1}};
    w.logic.SyncListToCaretLine();
    EXPECT_EQ(w.TakeLog(), Log{});
}

TEST(MainWindow, TheEditorMadeIsReviewedAsItsOneEmptyLine) {
    // Built by hand because the fixture calls TitleEditorMade itself and then clears the log this
    // test has to read.
    TempFolder state;
    RecordingPlatform platform;
    RecordingView view;
    MainWindow logic{state.PathOf("morvane"), platform, platform, view};
    logic.TitleEditorMade();
    EXPECT_EQ(view.log, Log{"show review"});
    EXPECT_EQ(logic.Review().LineCount(), 1u);
    // An empty line counts as a line of the editor but not as a title.
    EXPECT_EQ(logic.Review().TitleCount(), 0u);
}

TEST(MainWindow, TheWindowFirstShownStartsEmptyWithItsVersionAndTheHint) {
    Window w;
    w.List({"a.jpg"});
    w.TakeLog();
    w.logic.FirstShown();
    // Both panels are cleared first, which blanks the status, so the hint has to be written last
    // to remain visible.
    EXPECT_EQ(w.TakeLog(), (Log{"reset rows", "review when settled", "status \"\"", "titles afresh",
                                std::string("caption ") + kCaptionPrefix + kVersionText,
                                "status \"" + std::string(kStartHint) + "\""}));
    EXPECT_TRUE(w.logic.Files().Empty());
}

TEST(MainWindow, EachCommandRunsItsStep) {
    struct Case {
        CommandId command;
        Log shown;
    };
    const Case cases[] = {
        {CommandId::New, {"ask clear option", "titles afresh"}},
        {CommandId::Exit, {"close"}},
        {CommandId::Help, {"help"}},
        {CommandId::About, {"about"}},
        {CommandId::ClearLeftPanel, {"reset rows", "review when settled", "status \"\""}},
        {CommandId::SortList, {"reset rows", "review when settled"}},
        {CommandId::RemoveSelected, {"remove rows 0,2", "review when settled", "status \"\""}},
        {CommandId::SelectAllRows, {"select all rows"}},
        {CommandId::ClearRightPanel, {"erase titles"}},
        {CommandId::Undo, {"undo in titles"}},
        {CommandId::Cut, {"cut titles"}},
        {CommandId::Copy, {"copy titles"}},
        {CommandId::SelectAll, {"select all titles"}},
    };
    for (const Case& c : cases) {
        Window w;
        w.List({"a.jpg", "b.jpg", "c.jpg"});
        // The answer and the selected rows are set up for every command, though few use them. New
        // asks and then clears the titles alone, because that is the choice given here.
        w.view.clearChoice = ClearOption::RightPanelOnly;
        w.view.selectedRows = {0, 2};
        w.TakeLog();
        w.logic.Run(c.command);
        EXPECT_EQ(w.TakeLog(), c.shown) << CommandOf(c.command).name;
    }

    // These two are apart from the table because the copied names show up on the clipboard rather
    // than in the log, and staying on top has to be run twice to see it switch both ways.
    Window w;
    w.List({"a.jpg", "b.jpg", "c.jpg"});
    w.view.selectedRows = {0, 2};
    w.logic.Run(CommandId::CopySelected);
    EXPECT_EQ(w.platform.clipboardTexts, std::vector<std::string>{"a\r\nc"});
    w.TakeLog();
    w.logic.Run(CommandId::StayOnTop);
    w.logic.Run(CommandId::StayOnTop);
    EXPECT_EQ(w.TakeLog(), (Log{"on top", "not on top"}));
}

// Companions follow their files when the window opens; the command turns them off and on, and
// the rows follow at once.
TEST(MainWindow, CompanionsFollowTheirFilesUntilTheCommandTurnsThemOff) {
    Window w;
    // Created beside the others but never dropped. It is found as a companion of a.mkv, and with
    // the dropped b.srt that makes two.
    w.place.CreateFile("a.en.srt", "a.en.srt");
    w.List({"a.mkv", "b.mkv", "b.srt"});
    ASSERT_EQ(w.logic.Files().Count(), 2u);
    EXPECT_EQ(w.logic.Files().CompanionCount(), 2u);
    w.TakeLog();

    w.logic.Run(CommandId::CompanionsFollow);
    EXPECT_EQ(w.TakeLog(), (Log{"reset rows", "review when settled", "companions stay"}));
    // With companions off, b.srt gets its own row because it was dropped, while a.en.srt, which
    // was not, gets none: three rows.
    EXPECT_EQ(w.logic.Files().Count(), 3u);
    EXPECT_EQ(w.logic.Files().CompanionCount(), 0u);

    w.logic.Run(CommandId::CompanionsFollow);
    // The review asked for by the first switch is still waiting, so the second does not ask again.
    EXPECT_EQ(w.TakeLog(), (Log{"reset rows", "companions follow"}));
    EXPECT_EQ(w.logic.Files().Count(), 2u);
    EXPECT_EQ(w.logic.Files().CompanionCount(), 2u);
}

TEST(MainWindow, RowRunsGatherNeighbouringRows) {
    EXPECT_EQ(RowRuns({}), std::vector<RowRun>{});
    // Both ends of a run are part of it, so a lone row 5 is the run from 5 to 5.
    EXPECT_EQ(RowRuns({0, 1, 2, 5, 7, 8}), (std::vector<RowRun>{{0, 2}, {5, 5}, {7, 8}}));
}

TEST(MainWindow, RemovedRowsGoFromTheLastRunUnlessSoManyChangesAreOneRebuild) {
    // Runs go from the bottom up, so that removing one does not shift the row numbers of those
    // still to go.
    EXPECT_EQ(RunsRemovedInPlace({0, 1, 5}, true), (std::vector<RowRun>{{5, 5}, {0, 1}}));
    EXPECT_EQ(RunsRemovedInPlace({0, 1, 5}, false), (std::vector<RowRun>{{5, 5}, {0, 1}}));
    std::vector<std::size_t> block(kListChangesBeforeRebuild + 1);
    std::iota(block.begin(), block.end(), 10);
    // One row more than the limit, but all adjacent. Counted as one change for the run they are
    // removed in place; counted row by row, as below, they pass the limit and no runs are
    // returned.
    EXPECT_EQ(RunsRemovedInPlace(block, true), (std::vector<RowRun>{{10, 10 + block.size() - 1}}));
    EXPECT_EQ(RunsRemovedInPlace(block, false), std::nullopt);  // a change a row
    std::vector<std::size_t> scattered;
    // Every second row, so no two are adjacent. That gives one run more than the limit, too many
    // even when a whole run counts as one change.
    for (std::size_t row = 0; row <= 2 * kListChangesBeforeRebuild; row += 2)
        scattered.push_back(row);
    EXPECT_EQ(RunsRemovedInPlace(scattered, true), std::nullopt);
}

}  // namespace
}  // namespace morvane
