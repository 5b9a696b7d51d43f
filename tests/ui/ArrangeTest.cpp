// Putting the pairing right in the window: rows and title lines moved from the keyboard, rows
// dragged within the list, Sort Naturally, Tidy Titles, and what the panels tell of it, on real
// files and real widgets.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextBlock>
#include <QToolButton>
#include <QToolTip>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/TidyTitles.h"
#include "tests/ui/MainWindowHarness.h"
#include "ui/FileRows.h"
#include "ui/TitleEditor.h"

namespace {

using RowNumbers = std::vector<int>;

// Tests here act on the real main window through key, mouse, clipboard and drag events, then
// compare what the list, the title editor, the status bar and the form's own entries say. Row i
// and title line i are a pair, so moving either one changes which title a file gets. The fixture
// supplies both halves: helpers that list files, select rows, paste titles and press keys, and
// readers that turn widget state into plain lists and numbers. The helpers that list, paste or
// press keys finish by draining the event queue, because the panels may catch up only through
// queued events; a test that triggers an action itself calls Settle where it needs that.
class Arrange : public ActiveWindowFixture {
protected:
    // Lists files by a drop, and lets the rows settle.
    std::vector<std::string> ListFiles(const std::vector<std::string>& names) {
        // The qualified name reaches the base fixture's function, which this one hides; without it
        // the call would recurse without end.
        std::vector<std::string> paths = ActiveWindowFixture::ListFiles(names);
        Settle();
        return paths;
    }

    static void Settle() {
        // A handler run in the first pass may leave work for the event loop, such as a zero timer;
        // the second pass gives that work its turn before a test reads the widgets.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    RowNumbers SelectedRows() const {
        RowNumbers rows;
        for (const QModelIndex& index : ListBox1(form1)->selectionModel()->selectedRows())
            rows.push_back(index.row());
        // The selection model promises no order for its rows, so they are sorted to compare equal
        // to an ascending list.
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    // Rows must not be empty and must exist in the list, since the first one is read and each item
    // is used without a check.
    void SelectRows(const RowNumbers& rows) {
        ListBox1(form1)->clearSelection();
        for (const int row : rows) ListBox1(form1)->item(row)->setSelected(true);
        // NoUpdate moves the current row without touching the selection; a plain setCurrentRow()
        // could replace the rows just selected with this one.
        ListBox1(form1)->setCurrentRow(rows.front(), QItemSelectionModel::NoUpdate);
    }

    // Reads the form's entries and not the list widget, so a test that compares both notices when
    // the shown rows and the files behind them drift apart.
    QStringList EntryNames() const {
        QStringList names;
        for (const morvane::FileEntry& entry : form1.Files().Entries())
            names << QString::fromStdString(entry.name);
        return names;
    }

    void Key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        // The widget gets the focus first, as it has when a user types into it, so that anything
        // depending on the focus widget behaves the same.
        widget->setFocus();
        QTest::keyClick(widget, key, modifiers);
        Settle();
    }

    // Replaces the titles as a paste does, from the clipboard.
    void PasteTitles(const QString& text) {
        QApplication::clipboard()->setText(text);
        RichEdit1(form1)->setFocus();
        // With everything selected, the paste replaces the whole text as one undoable edit.
        // Setting the text with setPlainText() would clear the undo history that several tests
        // step back through.
        RichEdit1(form1)->selectAll();
        QTest::keyClick(RichEdit1(form1), Qt::Key_V, Qt::ControlModifier);
        Settle();
    }

    // Line and column count from 0. A column beyond the end of the line would carry the caret on
    // into the next one, since the paragraph break counts as one step.
    void PlaceCaret(int line, int column) {
        QTextCursor caret(RichEdit1(form1)->document()->findBlockByNumber(line));
        caret.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
        RichEdit1(form1)->setTextCursor(caret);
    }

    // The titles exactly as typed: toPlainText() would show a no-break space as a space.
    QString Text() const {
        // The raw text parts its lines with paragraph separators, so they are turned into newlines
        // to compare with the text that was pasted.
        return RichEdit1(form1)->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
    }
    // An empty text gives one empty line, and a newline at the end gives an empty last entry.
    QStringList Lines() const { return Text().split(u'\n'); }

    // What a pointer resting on a line shows: why it is marked.
    QString MarkReason(int line) const {
        // The cast is unchecked, so the form's editor must be a TitleEditor. An empty reason means
        // that the line is not marked.
        return static_cast<const TitleEditor*>(RichEdit1(form1))->ReasonAt(line);
    }

    // Gives tests the list's own class, whose RowsDragData() makes the data of a row drag; this
    // cast is unchecked too.
    FileRows& FileRowsOf() { return static_cast<FileRows&>(*ListBox1(form1)); }

    // A point of a row in the window, in its upper or lower half.
    QPoint RowPoint(int row, bool lowerHalf) const {
        const QRect rect = ListBox1(form1)->visualItemRect(ListBox1(form1)->item(row));
        // Two pixels inside the edge is clearly within the wanted half: a row covering y 0 to 15
        // gives y 2 for the upper half and y 13 for the lower.
        const QPoint inRow(rect.center().x(), lowerHalf ? rect.bottom() - 2 : rect.top() + 2);
        // DragOver() takes points in the window's coordinates, while the item's rectangle is in
        // the viewport's.
        return ListBox1(form1)->viewport()->mapTo(&form1, inRow);
    }

    // Probes one pixel inside the viewport's corner; with no row there the index is invalid and
    // the result is -1.
    int FirstVisibleRow() const { return ListBox1(form1)->indexAt(QPoint(1, 1)).row(); }
    int FirstVisibleLine() const {
        return RichEdit1(form1)->cursorForPosition(QPoint(1, 1)).blockNumber();
    }
    // Measured in the window's coordinates, so that it can be compared with LineTop(), which
    // starts from a different viewport.
    int RowTop(int row) const {
        const QRect rect = ListBox1(form1)->visualItemRect(ListBox1(form1)->item(row));
        return ListBox1(form1)->viewport()->mapTo(&form1, rect.topLeft()).y();
    }
    int LineTop(int line) const {
        const QTextBlock block = RichEdit1(form1)->document()->findBlockByNumber(line);
        // A cursor made from a block stands at its start, so this rectangle's top is the top of
        // the line's text.
        const QRect caret = RichEdit1(form1)->cursorRect(QTextCursor(block));
        return RichEdit1(form1)->viewport()->mapTo(&form1, caret.topLeft()).y();
    }
};

// ---- Alt+Up and Alt+Down on the file list

struct RowKeyMove {
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // letters, digits or underscores.
    const char* name;
    // In ascending order: SelectRows() makes the first one current, and the test expects the
    // current row to be the first of selectedAfter.
    RowNumbers selected;
    Qt::Key key;
    // The whole order expected after the key, not just the rows that moved.
    QStringList names;
    RowNumbers selectedAfter;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// without it a failure would print the parameter as raw bytes.
void PrintTo(const RowKeyMove& c, std::ostream* out) {
    *out << c.name;
}

// The fixture does not come from testing::TestWithParam, so the parameter is mixed in through its
// interface class.
class RowKeyMoves : public Arrange, public testing::WithParamInterface<RowKeyMove> {};

TEST_P(RowKeyMoves, MoveTheSelectedRowsWithTheirFilesAndKeepThemSelected) {
    const RowKeyMove& c = GetParam();
    ListFiles({"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"});
    SelectRows(c.selected);
    // A marker text: finding it unchanged at the end shows that the move wrote nothing to the
    // status bar.
    form1.SetStatusText("before");

    Key(ListBox1(form1), c.key, Qt::AltModifier);

    EXPECT_EQ(Rows(), c.names);
    EXPECT_EQ(EntryNames(), c.names);
    EXPECT_EQ(SelectedRows(), c.selectedAfter);
    // The current row travels with the block, so a further key press starts from the rows that
    // were just moved.
    EXPECT_EQ(ListBox1(form1)->currentRow(), c.selectedAfter.front());
    EXPECT_EQ(form1.StatusText(), "before");
}

// A block at the edge stays as it is and does not wrap round. Scattered rows each pass their own
// neighbour: with b and d selected in a b c d e, Up moves b past a and d past c, which gives b a d
// c e with rows 0 and 2 selected.
INSTANTIATE_TEST_SUITE_P(FileList, RowKeyMoves,
                         testing::Values(RowKeyMove{"BlockUp",
                                                    {2, 3},
                                                    Qt::Key_Up,
                                                    {"a.jpg", "c.jpg", "d.jpg", "b.jpg", "e.jpg"},
                                                    {1, 2}},
                                         RowKeyMove{"BlockDown",
                                                    {1, 2},
                                                    Qt::Key_Down,
                                                    {"a.jpg", "d.jpg", "b.jpg", "c.jpg", "e.jpg"},
                                                    {2, 3}},
                                         RowKeyMove{"BlockUpToTheTop",
                                                    {1, 2},
                                                    Qt::Key_Up,
                                                    {"b.jpg", "c.jpg", "a.jpg", "d.jpg", "e.jpg"},
                                                    {0, 1}},
                                         RowKeyMove{"BlockDownToTheEnd",
                                                    {2, 3},
                                                    Qt::Key_Down,
                                                    {"a.jpg", "b.jpg", "e.jpg", "c.jpg", "d.jpg"},
                                                    {3, 4}},
                                         RowKeyMove{"TopBlockUpStays",
                                                    {0, 1},
                                                    Qt::Key_Up,
                                                    {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"},
                                                    {0, 1}},
                                         RowKeyMove{"EndBlockDownStays",
                                                    {3, 4},
                                                    Qt::Key_Down,
                                                    {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"},
                                                    {3, 4}},
                                         RowKeyMove{"ScatteredRowsUp",
                                                    {1, 3},
                                                    Qt::Key_Up,
                                                    {"b.jpg", "a.jpg", "d.jpg", "c.jpg", "e.jpg"},
                                                    {0, 2}}),
                         [](const testing::TestParamInfo<RowKeyMove>& info) {
                             return info.param.name;
                         });

// The marks go with the file: a title is refused beside a file whose new name is taken.
TEST_F(Arrange, MarksAndCountsFollowAMovedRowAtOnce) {
    // This file is on disk but not listed. The title Beach is fine beside a.jpg, as Beach.jpg is
    // free, but once b.png moves up to row 0 the same title would make Beach.png, which is taken.
    MakeFile("Beach.png");
    ListFiles({"a.jpg", "b.png", "c.jpg"});
    PasteTitles("Beach\nSea");
    ASSERT_EQ(MarkReason(0), "");
    SelectRows({1});

    Key(ListBox1(form1), Qt::Key_Up, Qt::AltModifier);

    EXPECT_NE(MarkReason(0), "");
    // Sea now stands beside a.jpg, and Sea.jpg is free.
    EXPECT_EQ(MarkReason(1), "");
    // Three files less two titles leaves one, so the message uses the singular.
    EXPECT_EQ(StatusBar1(form1)->findChild<QLabel*>("Counts1")->text(),
              "3 files, 2 titles: 1 file has no title");
}

TEST_F(Arrange, TheMovedRowsStayInViewWithTheirTitlesBesideThem) {
    std::vector<std::string> names;
    QStringList titles;
    for (int i = 0; i < 60; ++i) {
        // Counting from 100 gives all the names three digits, so they stand in the same order
        // whether compared as text or by number.
        names.push_back("file " + std::to_string(100 + i) + ".jpg");
        titles << "title " + QString::number(i);
    }
    ListFiles(names);
    PasteTitles(titles.join(u'\n'));
    // The paste leaves the caret at the end of the text, so it goes back to the first line before
    // the list is scrolled to the top; the test must start with both panels there.
    PlaceCaret(0, 0);
    ListBox1(form1)->scrollToTop();
    Settle();
    ASSERT_EQ(FirstVisibleRow(), 0);
    // Takes a row to be 16 pixels high: a viewport of 320 pixels shows rows 0 to 19, and 320 / 16
    // - 1 is 19.
    const int lastShown = ListBox1(form1)->viewport()->height() / 16 - 1;
    SelectRows({lastShown - 1, lastShown});

    // Five steps carry the pair from the bottom edge of the view to rows lastShown + 4 and
    // lastShown + 5, so the list has to scroll to keep them in sight.
    for (int i = 0; i < 5; ++i) Key(ListBox1(form1), Qt::Key_Down, Qt::AltModifier);

    EXPECT_EQ(SelectedRows(), (RowNumbers{lastShown + 4, lastShown + 5}));
    // The whole rectangle of the lower moved row must lie inside the viewport; a row cut off at
    // the edge fails.
    EXPECT_TRUE(ListBox1(form1)->viewport()->rect().contains(
        ListBox1(form1)->visualItemRect(ListBox1(form1)->item(lastShown + 5))));
    // Shows that the list really scrolled; if both panels had stayed at the top, the two checks
    // below would prove nothing.
    EXPECT_GT(FirstVisibleRow(), 0);
    EXPECT_EQ(FirstVisibleRow(), FirstVisibleLine());
    // The same first index is not enough: the row and its title must also start at the same height
    // in the window.
    EXPECT_EQ(RowTop(FirstVisibleRow()), LineTop(FirstVisibleLine()));
}

// ---- Dragging rows within the list

TEST_F(Arrange, DraggedRowsShowWhereTheyWillGoAndMoveThereWhenDropped) {
    ListFiles({"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"});
    SelectRows({0, 2});
    const std::unique_ptr<QMimeData> rows = FileRowsOf().RowsDragData();

    // Over the lower half of row 3: the line stands between rows 3 and 4.
    ASSERT_EQ(DragOver(form1, *rows, {RowPoint(1, false), RowPoint(3, true)}), Qt::MoveAction);
    const QImage shown = ListBox1(form1)->viewport()->grab().toImage();
    // The gap between rows 3 and 4 lies at the top of row 4, and the insertion line is looked for
    // there.
    const int gapY = ListBox1(form1)->visualItemRect(ListBox1(form1)->item(4)).top();
    int darkAcross = 0;
    // value() is the brightness from 0 to 255. Every pixel across must be dark, which text alone
    // would not achieve.
    for (int x = 0; x < shown.width(); ++x) darkAcross += shown.pixelColor(x, gapY).value() < 80;
    EXPECT_EQ(darkAcross, shown.width()) << "no insertion line at the gap";
    // DragOver() leaves the drag hovering over the window, so the test itself has to send the
    // leave that takes the line away.
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(form1.windowHandle(), &leave);
    const QImage left = ListBox1(form1)->viewport()->grab().toImage();
    // Looks two pixels in from the right edge, away from the short file names, where a light pixel
    // means that the background is back.
    EXPECT_GT(left.pixelColor(left.width() - 2, gapY).value(), 200) << "the line stayed";

    // Dropped on the last row, lower half: the rows go to the end.
    EXPECT_EQ(DragAndDropAt(form1, *rows, {RowPoint(1, false), RowPoint(4, true)}), Qt::MoveAction);
    // Without a and c the list is b d e; put in after its last row, they give b d e a c, in the
    // order they had.
    const QStringList moved = {"b.jpg", "d.jpg", "e.jpg", "a.jpg", "c.jpg"};
    EXPECT_EQ(Rows(), moved);
    EXPECT_EQ(EntryNames(), moved);
    EXPECT_EQ(SelectedRows(), (RowNumbers{3, 4}));

    // Dropped on the upper half of the first row: to the top.
    EXPECT_EQ(DragAndDropAt(form1, *rows, {RowPoint(0, false)}), Qt::MoveAction);
    EXPECT_EQ(Rows(), (QStringList{"a.jpg", "c.jpg", "b.jpg", "d.jpg", "e.jpg"}));
    EXPECT_EQ(SelectedRows(), (RowNumbers{0, 1}));
}

TEST_F(Arrange, RowsDraggedOutOfTheListOrFromElsewhereMoveNothing) {
    ListFiles({"a.jpg", "b.jpg", "c.jpg"});
    SelectRows({0});
    const std::unique_ptr<QMimeData> rows = FileRowsOf().RowsDragData();
    // The drag crosses the list first and ends over the editor. The last point decides, so the
    // result is a refusal and no drop is sent.
    EXPECT_EQ(DragAndDrop(form1, *rows, {ListBox1(form1), RichEdit1(form1)}), Qt::IgnoreAction);

    // Another list's rows (another window of the program) carry another mark.
    ForeignDragData otherList("application/x-morvane-rows", "1:beef");
    EXPECT_EQ(DragAndDrop(form1, otherList, {ListBox1(form1)}), Qt::IgnoreAction);
    // A refused drag returns before DragAndDropAt() drains the event queue, so that is done here
    // before the rows are read.
    Settle();
    EXPECT_EQ(Rows(), (QStringList{"a.jpg", "b.jpg", "c.jpg"}));
    EXPECT_TRUE(platform.alerts.empty());
}

TEST_F(Arrange, FilesDroppedFromOutsideStillJoinTheListWhileRowsCanBeDragged) {
    ListFiles({"a.jpg"});
    SelectRows({0});
    const std::string more = MakeFile("b.jpg");
    // The action tells the two kinds of drag apart: files from outside are taken as a copy, the
    // list's own rows as a move.
    EXPECT_EQ(DragAndDropAt(form1, *FileDrag({more}), {RowPoint(0, true)}), Qt::CopyAction);
    Settle();
    EXPECT_EQ(Rows(), (QStringList{"a.jpg", "b.jpg"}));
}

// A press on a selected row keeps the selection, and moving on with the button down drags it; a
// drag that ends nowhere moves nothing and takes no row out of the list.
TEST_F(Arrange, APressOnASelectedRowKeepsTheSelectionForADrag) {
    ListFiles({"a.jpg", "b.jpg", "c.jpg"});
    SelectRows({0, 1});
    QWidget* viewport = ListBox1(form1)->viewport();
    const QPoint from = ListBox1(form1)->visualItemRect(ListBox1(form1)->item(0)).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    EXPECT_EQ(SelectedRows(), (RowNumbers{0, 1})) << "the press kept the selection";
    // Steps of one, two and three times the start distance take the pointer from just reaching the
    // threshold to well past it.
    for (const int step : {1, 2, 3})
        QTest::mouseMove(viewport, from + QPoint(0, step * QApplication::startDragDistance()));
    // The button is let go where it was pressed, over the first row, so the gesture ends with no
    // new place for the rows.
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, from);
    Settle();
    EXPECT_EQ(Rows(), (QStringList{"a.jpg", "b.jpg", "c.jpg"}));
    EXPECT_EQ(EntryNames(), Rows());
}

// ---- Alt+Up and Alt+Down in the titles

TEST_F(Arrange, TheCaretsLineOrTheSelectedLinesMoveAsOneEditThatUndoTakesBack) {
    ListFiles({"a.jpg", "b.jpg", "c.jpg", "d.jpg"});
    PasteTitles("one\ntwo\nthree\nfour");
    // The caret stands in "three" after its third letter; the checks below expect it to keep that
    // column when the line moves.
    PlaceCaret(2, 3);

    Key(RichEdit1(form1), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(Lines(), (QStringList{"one", "three", "two", "four"}));
    EXPECT_EQ(RichEdit1(form1)->textCursor().blockNumber(), 1);
    EXPECT_EQ(RichEdit1(form1)->textCursor().positionInBlock(), 3);
    EXPECT_EQ(SelectedRows(), (RowNumbers{1})) << "the caret's line selects its file";

    // Lines 1 and 2 selected, from the start of line 1 to the start of line 3: two lines.
    QTextCursor two(RichEdit1(form1)->document()->findBlockByNumber(1));
    two.setPosition(RichEdit1(form1)->document()->findBlockByNumber(3).position(),
                    QTextCursor::KeepAnchor);
    RichEdit1(form1)->setTextCursor(two);
    Key(RichEdit1(form1), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(Lines(), (QStringList{"one", "four", "three", "two"}));
    // The moved lines stay selected. They are now the last in the text, so no paragraph break
    // follows "two" in the selection.
    EXPECT_EQ(RichEdit1(form1)->textCursor().selectedText(),
              QString("three") + QChar::ParagraphSeparator + "two");

    Key(RichEdit1(form1), Qt::Key_Down, Qt::AltModifier);  // the last line moves no further
    EXPECT_EQ(Lines(), (QStringList{"one", "four", "three", "two"}));

    // The move refused at the end left no undo step: this first undo already takes back the move
    // down, and the next one the move up.
    Key(RichEdit1(form1), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Lines(), (QStringList{"one", "three", "two", "four"}));
    Key(RichEdit1(form1), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Lines(), (QStringList{"one", "two", "three", "four"}));
}

// ---- Sort Naturally

TEST_F(Arrange, SortNaturallyPutsNumberedNamesInCountingOrderAndSortListKeepsItsOwn) {
    const std::vector<std::string> scrambled = {"Track10.flac", "Track2.flac", "Track1.flac",
                                                "Track01.flac"};
    ListFiles(scrambled);
    // A row is selected beforehand so that the check for an empty selection after the sort means
    // something.
    ListBox1(form1)->item(1)->setSelected(true);
    form1.SetStatusText("before");
    QTest::mouseClick(ListBox1(form1)->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    ASSERT_TRUE(ItemNamed(form1, "SortNaturally1")->isEnabled());

    ItemNamed(form1, "SortNaturally1")->trigger();
    // Numbers compare by value, so 2 comes before 10. Track1 and Track01 tie at 1, and the name
    // without the leading zero goes first.
    EXPECT_EQ(Rows(), (QStringList{"Track1.flac", "Track01.flac", "Track2.flac", "Track10.flac"}));
    EXPECT_EQ(EntryNames(), Rows());
    EXPECT_TRUE(SelectedRows().empty());
    EXPECT_EQ(form1.StatusText(), "before");

    ItemNamed(form1, "SortList1")->trigger();
    // This sort goes character by character: "01" comes before "1", and "Track1." before "Track10"
    // because the dot sorts before the zero.
    EXPECT_EQ(Rows(), (QStringList{"Track01.flac", "Track1.flac", "Track10.flac", "Track2.flac"}));
}

// ---- Tidy Titles

struct TidyWay {
    const char* name;
    // Takes the form as an argument because the cases are built before any window exists.
    std::function<void(TForm1&)> tidy;
};

void PrintTo(const TidyWay& way, std::ostream* out) {
    *out << way.name;
}

class TidyWays : public Arrange, public testing::WithParamInterface<TidyWay> {};

// A list pasted from a web page becomes titles the batch takes, in one edit that one Undo takes
// back; lines that need nothing keep every byte.
TEST_P(TidyWays, TidyEveryLineThenRenameTheFiles) {
    ListFiles({"t1.flac", "t2.flac", "t3.flac", "t4.flac"});
    // The bytes C2 A0 are a no-break space in UTF-8. The literal is split after them because the F
    // of "Freeloader" is a hex digit and would be read as part of the escape.
    const QString pasted = QString::fromUtf8(
        "01. So What? (9:22)\n02. Freddie\xC2\xA0"
        "Freeloader (9:46)\n03. Blue in Green (5:37)\n"
        "04. Part 1: Intro (3:45)\n");
    PasteTitles(pasted);
    PlaceCaret(1, 4);

    GetParam().tidy(form1);
    Settle();

    // The leading numbers, the times and the question mark go, the colon becomes " - ", and the
    // no-break space becomes a plain one; the 1 in "Part 1" stays, as it belongs to the title.
    EXPECT_EQ(Text(), "So What\nFreddie Freeloader\nBlue in Green\nPart 1 - Intro\n");
    // The empty line after the closing newline is not counted, so the total is 4.
    EXPECT_EQ(form1.StatusText(), "Tidied 4 of 4 titles.");
    EXPECT_EQ(RichEdit1(form1)->textCursor().blockNumber(), 1);
    for (int line = 0; line < 4; ++line) EXPECT_EQ(MarkReason(line), "") << line;

    // One undo must bring back all four lines, the no-break space included, which is why Text()
    // reads the raw text.
    Key(RichEdit1(form1), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(), pasted);
    // Brings the tidied titles back, since the renaming below works from them.
    RichEdit1(form1)->redo();

    SpeedButton1(form1)->click();
    Settle();
    for (const char* renamed :
         {"So What.flac", "Freddie Freeloader.flac", "Blue in Green.flac", "Part 1 - Intro.flac"})
        EXPECT_TRUE(std::filesystem::exists(PathIn(renamed))) << renamed;
}

INSTANTIATE_TEST_SUITE_P(
    FromTheMenuOrTheKeyboard, TidyWays,
    testing::Values(TidyWay{"ContextMenu",
                            [](TForm1& form) { ItemNamed(form, "TidyTitles1")->trigger(); }},
                    TidyWay{"CtrlShiftT",
                            [](TForm1& form) {
                                QTest::keyClick(RichEdit1(form), Qt::Key_T,
                                                Qt::ControlModifier | Qt::ShiftModifier);
                            }}),
    [](const testing::TestParamInfo<TidyWay>& info) { return info.param.name; });

// The core's rules through the editor: each line as the table has it, and the lines that need
// nothing exactly as typed.
TEST_F(Arrange, TidyTitlesLeavesTheLinesThatNeedNothingByteForByte) {
    const std::vector<std::string> lines = {"Mr. Smith",
                                            "  Spaces  around ",
                                            "2 Become 1",
                                            "Caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC",
                                            "AC/DC",
                                            "co\xC2\xAD"
                                            "op",
                                            "R&D notes",
                                            "Why?",
                                            "",
                                            "...And Justice for All"};
    QStringList typed;
    for (const std::string& line : lines) typed << QString::fromStdString(line);
    PasteTitles(typed.join(u'\n'));

    QTest::keyClick(RichEdit1(form1), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);

    // The core's result is the expected value, so this compares the editor with the core; the
    // literal checks below pin three lines independently of it.
    const morvane::TidiedLines expected = morvane::TidyTitles(lines);
    QStringList tidied;
    for (const std::string& line : expected.lines) tidied << QString::fromStdString(line);
    EXPECT_EQ(Lines(), tidied);
    EXPECT_EQ(Lines()[0].toStdString(), "Mr. Smith");
    EXPECT_EQ(Lines()[2].toStdString(), "2 Become 1");
    EXPECT_EQ(Lines()[3].toStdString(), lines[3]);
    // The empty line between two titles counts among the 10, unlike an empty line left by a
    // closing newline.
    EXPECT_EQ(form1.StatusText(), "Tidied 4 of 10 titles.");
}

TEST_F(Arrange, TidyTitlesOnASelectionTouchesOnlyItsLinesAndKeepsARefusalMarked) {
    ListFiles({"a.jpg", "b.jpg", "c.jpg", "d.jpg"});
    PasteTitles("1. Keep?\n2. ???\n3. Fine\n4. Also?");
    // Lines 1 and 2 selected, the selection ending inside line 2.
    QTextCursor selection(RichEdit1(form1)->document()->findBlockByNumber(1));
    // Two characters into "3. Fine": a line that is only partly selected is still tidied as a
    // whole.
    selection.setPosition(RichEdit1(form1)->document()->findBlockByNumber(2).position() + 2,
                          QTextCursor::KeepAnchor);
    RichEdit1(form1)->setTextCursor(selection);

    ItemNamed(form1, "TidyTitles1")->trigger();
    Settle();

    // Tidied whole, "2. ???" would be empty: it keeps its number.
    EXPECT_EQ(Lines(), (QStringList{"1. Keep?", "2", "Fine", "4. Also?"}));
    EXPECT_EQ(form1.StatusText(),
              "Tidied 2 of 2 titles. Line 2 was tidied only in part: tidied whole, it would be "
              "empty.");
    EXPECT_NE(MarkReason(0), "") << "a line outside the selection is still refused";
    // The selection had ended inside its last line; afterwards it covers both tidied lines in
    // full.
    EXPECT_EQ(RichEdit1(form1)->textCursor().selectedText(),
              QString("2") + QChar::ParagraphSeparator + "Fine");
}

TEST_F(Arrange, TidyTitlesWithNothingToDoMakesNoEdit) {
    PasteTitles("Beach\nSea");
    ItemNamed(form1, "TidyTitles1")->trigger();
    EXPECT_EQ(form1.StatusText(), "Tidied 0 of 2 titles.");
    // Had the tidying left even an empty step in the history, this undo would take that back and
    // the pasted titles would still be there.
    Key(RichEdit1(form1), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(RichEdit1(form1)->toPlainText(), "") << "the one Undo took back the paste";
}

// ---- What the rows and the counts tell

TEST_F(Arrange, ARowWithoutATitleSaysSoToThePointerAndToAScreenReader) {
    ListFiles({"a.jpg", "b.jpg"});
    PasteTitles("Beach");
    const auto tooltipOn = [this](int row) {
        // A tooltip hides only after a delay: one the list leaves standing shows nothing new.
        const QString standing = "standing";
        QToolTip::showText(ListBox1(form1)->mapToGlobal(QPoint(0, 0)), standing);
        const QPoint at = ListBox1(form1)->visualItemRect(ListBox1(form1)->item(row)).center();
        QHelpEvent help(QEvent::ToolTip, at, ListBox1(form1)->viewport()->mapToGlobal(at));
        // Item views receive their tooltip events through the viewport, so the event goes there
        // and not to the list itself.
        QCoreApplication::sendEvent(ListBox1(form1)->viewport(), &help);
        const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
        return shown == standing ? QString() : shown;
    };
    // Finds the row by its text, as a reader knows it by name, so the file names in the list must
    // differ from each other.
    const auto readerDescription = [this](int row) {
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(ListBox1(form1));
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface* cell = list->child(i);
            if (cell->text(QAccessible::Name) == ListBox1(form1)->item(row)->text())
                return cell->text(QAccessible::Description);
        }
        return QString("no such row");
    };
    EXPECT_EQ(tooltipOn(1), "No title for this file yet.");
    EXPECT_EQ(tooltipOn(0), "");

    // The description follows the current row, so each reading comes after the row in question has
    // been made current.
    ListBox1(form1)->setCurrentRow(1);
    EXPECT_EQ(readerDescription(1), "No title for this file yet.");
    ListBox1(form1)->setCurrentRow(0);
    EXPECT_EQ(readerDescription(0), "");
    EXPECT_EQ(readerDescription(1), "") << "only the row a reader stands on is described";

    // A second title: the row it pairs with is no longer without one.
    ListBox1(form1)->setCurrentRow(1);
    PasteTitles("Beach\nSea");
    EXPECT_EQ(tooltipOn(1), "");
    EXPECT_EQ(readerDescription(1), "");
}

// With no fixed accessible name, the label's text is its name, and each new text tells a screen
// reader so.
TEST_F(Arrange, TheCountsAreWhatAScreenReaderReadsInTheSingularForOne) {
    QLabel* counts = StatusBar1(form1)->findChild<QLabel*>("Counts1");
    ListFiles({"a.jpg"});
    PasteTitles("Beach");
    EXPECT_EQ(counts->text(), "1 file, 1 title");
    EXPECT_EQ(counts->accessibleName(), "");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(counts)->text(QAccessible::Name),
              "1 file, 1 title");
}

}  // namespace
