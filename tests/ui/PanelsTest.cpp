// The two panels kept in step, their context menus and the commands behind them, driven with the
// mouse and the keyboard as the user drives them.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "tests/ui/MainWindowHarness.h"

namespace {

// Sends mouse and key events to the two panels and compares the selected rows, the status text and
// the order of the stored files. Both sides are tied together by number: a line of the titles
// belongs to the row with the same index, so tests list their files before they click or type in
// the editor. The Panels fixture turns line and row numbers into points to click. Menu commands
// are triggered through their actions, usually after a right click, because mouse-downs refresh
// which items are enabled and Qt ignores a trigger on a disabled action.
QString LocationText(const std::string& path) {
    return " File Location: " + QFile::decodeName(QByteArray::fromStdString(path));
}

QString ClipboardText() {
    return QGuiApplication::clipboard()->text();
}

class Panels : public MainWindowFixture {
protected:
    // Five files give rows 0 to 4, so a test can also use a line beyond the last file.
    std::vector<std::string> ListFiveFiles() {
        return ListFiles({"f0.jpg", "f1.jpg", "f2.jpg", "f3.jpg", "f4.jpg"});
    }

    // The start of a line of the titles, in the editor's viewport.
    QPoint LinePoint(int line) const {
        const QTextBlock block = RichEdit1(form1)->document()->findBlockByNumber(line);
        EXPECT_TRUE(block.isValid()) << line;
        // The caret's rectangle at the start of the block, so a click there puts the caret in
        // column 0. The point is relative to the viewport and useful only while the line is in
        // view.
        return RichEdit1(form1)->cursorRect(QTextCursor(block)).center();
    }

    void ClickLine(int line, Qt::KeyboardModifiers keys = {},
                   Qt::MouseButton button = Qt::LeftButton) {
        // The viewport, not the editor itself, receives mouse events in a scroll area, so that is
        // where the click must go.
        QTest::mouseClick(RichEdit1(form1)->viewport(), button, keys, LinePoint(line));
    }

    void RightClickEditor() {
        // A fixed point near the corner works without any text, when there is no line to aim at.
        QTest::mouseClick(RichEdit1(form1)->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    }

    QPoint RowPoint(int row) const {
        return ListBox1(form1)->visualItemRect(ListBox1(form1)->item(row)).center();
    }

    void ClickRow(int row, Qt::KeyboardModifiers keys = {},
                  Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(ListBox1(form1)->viewport(), button, keys, RowPoint(row));
    }

    // Below the last row when there is one; anywhere on an empty list.
    void RightClickList() {
        // Rows are 16 pixels high, so with 3 files this is y = 56, eight pixels below the end of
        // the last row at 48. With no files it is y = 8.
        const QPoint below(10, 16 * ListBox1(form1)->count() + 8);
        QTest::mouseClick(ListBox1(form1)->viewport(), Qt::RightButton, {}, below);
    }

    // Selects exactly these rows with a click and Ctrl+clicks.
    void SelectRows(const std::vector<int>& rows) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            ClickRow(rows[i], i == 0 ? Qt::NoModifier : Qt::ControlModifier);
    }

    std::vector<int> SelectedRows() const {
        std::vector<int> rows;
        for (const QModelIndex& index : ListBox1(form1)->selectionModel()->selectedRows())
            rows.push_back(index.row());
        // The selection model lists rows in the order of its ranges, not from top to bottom, so
        // they are sorted to compare with a plain list.
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    // The paths behind the rows in stored order. Comparing them along with Rows() catches a list
    // whose names and files have drifted apart.
    std::vector<std::string> ListedPaths() const {
        std::vector<std::string> paths;
        for (const morvane::FileEntry& entry : form1.Files().Entries()) paths.push_back(entry.path);
        return paths;
    }

    int CaretLine() const { return RichEdit1(form1)->textCursor().block().blockNumber(); }

    // Moves the caret from code, without a key or mouse event, so the list's selection stays as it
    // was until the test sends its own event.
    void PlaceCaret(int line, int column) {
        QTextCursor caret(RichEdit1(form1)->document()->findBlockByNumber(line));
        caret.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
        RichEdit1(form1)->setTextCursor(caret);
    }

    void MakeActive() {
        // Needed before tests that rely on keyboard focus, since a widget has focus only in the
        // active window.
        form1.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form1));
    }
};

// ---- The caret selects the file of its line

struct CaretPress {
    const char* name;
    Qt::MouseButton button;
    Qt::KeyboardModifiers keys;
    // Sends the double click event in place of an ordinary click.
    bool secondPressOfDoubleClick;
    int line;
    int selectedRow;  // row 1 is selected before the press
};

// GoogleTest finds this by its argument type and shows the case's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const CaretPress& c, std::ostream* out) {
    *out << c.name;
}

class CaretPresses : public Panels, public testing::WithParamInterface<CaretPress> {};

TEST_P(CaretPresses, OnlyAPlainLeftClickOnAListedLineSelectsItsFile) {
    const CaretPress& c = GetParam();
    const std::vector<std::string> paths = ListFiveFiles();
    RichEdit1(form1)->setPlainText("T0\nT1\nT2\nT3\nT4\nT5\nT6\nT7");
    // Puts row 1 in place as the starting selection. A press that must be ignored then shows as
    // row 1 still selected, not as an empty selection that could have other causes.
    ClickLine(1);
    ASSERT_EQ(SelectedRows(), std::vector<int>{1});
    ASSERT_EQ(form1.StatusText(), LocationText(paths[1]));

    if (c.secondPressOfDoubleClick) {
        // Only the second press goes to this line. A full click there first would select its row
        // by itself and hide what the double click does.
        QTest::mouseDClick(RichEdit1(form1)->viewport(), c.button, c.keys, LinePoint(c.line));
        QTest::mouseRelease(RichEdit1(form1)->viewport(), c.button, c.keys, LinePoint(c.line));
    } else {
        ClickLine(c.line, c.keys, c.button);
    }

    EXPECT_EQ(SelectedRows(), std::vector<int>{c.selectedRow});
    EXPECT_EQ(form1.StatusText(), LocationText(paths[static_cast<std::size_t>(c.selectedRow)]));
}

INSTANTIATE_TEST_SUITE_P(
    Editor, CaretPresses,
    testing::Values(CaretPress{"LeftClickIntoLine3Of5", Qt::LeftButton, {}, false, 3, 3},
                    CaretPress{"LeftClickIntoLine0", Qt::LeftButton, {}, false, 0, 0},
                    CaretPress{"LeftClickIntoLine7Of5", Qt::LeftButton, {}, false, 7, 1},
                    CaretPress{"ShiftClick", Qt::LeftButton, Qt::ShiftModifier, false, 3, 1},
                    CaretPress{"CtrlClick", Qt::LeftButton, Qt::ControlModifier, false, 3, 1},
                    CaretPress{"AltClick", Qt::LeftButton, Qt::AltModifier, false, 3, 1},
                    CaretPress{"RightClick", Qt::RightButton, {}, false, 3, 1},
                    CaretPress{"MiddleClick", Qt::MiddleButton, {}, false, 3, 1},
                    CaretPress{"SecondPressOfADoubleClick", Qt::LeftButton, {}, true, 3, 1}),
    [](const testing::TestParamInfo<CaretPress>& info) { return info.param.name; });

TEST_F(Panels, ShiftClickExtendsTheTextSelectionAndLeavesTheList) {
    ListFiveFiles();
    RichEdit1(form1)->setPlainText("T0\nT1\nT2\nT3\nT4");
    ClickLine(1);

    ClickLine(3, Qt::ShiftModifier);

    const QTextCursor caret = RichEdit1(form1)->textCursor();
    EXPECT_EQ(caret.selectedText(),
              QString("T1") + QChar::ParagraphSeparator + "T2" + QChar::ParagraphSeparator);
    EXPECT_EQ(SelectedRows(), std::vector<int>{1});
}

struct CaretKey {
    const char* name;
    int line;  // where the caret stands before the key
    int column;
    Qt::Key key;
    Qt::KeyboardModifiers keys;
    int selectedRow;  // row 0 is selected before the key
};

void PrintTo(const CaretKey& c, std::ostream* out) {
    *out << c.name;
}

class CaretKeys : public Panels, public testing::WithParamInterface<CaretKey> {};

// Each case starts with row 0 selected and the caret placed elsewhere from code. Row 0 afterwards
// means that the key was ignored; any other row was chosen by the key's release.
TEST_P(CaretKeys, TheReleaseOfACaretKeySelectsTheFileOfTheCaretsLine) {
    const CaretKey& c = GetParam();
    const std::vector<std::string> paths = ListFiveFiles();
    RichEdit1(form1)->setPlainText("T0\nT1\nT2\nT3\nT4");
    ClickLine(0);
    ASSERT_EQ(SelectedRows(), std::vector<int>{0});
    PlaceCaret(c.line, c.column);

    QTest::keyClick(RichEdit1(form1), c.key, c.keys);

    EXPECT_EQ(SelectedRows(), std::vector<int>{c.selectedRow});
    EXPECT_EQ(form1.StatusText(), LocationText(paths[static_cast<std::size_t>(c.selectedRow)]));
}

INSTANTIATE_TEST_SUITE_P(
    Editor, CaretKeys,
    testing::Values(CaretKey{"Down", 1, 0, Qt::Key_Down, {}, 2},
                    CaretKey{"Up", 2, 0, Qt::Key_Up, {}, 1},
                    CaretKey{"RightAtTheEndOfALine", 1, 2, Qt::Key_Right, {}, 2},
                    CaretKey{"LeftAtTheStartOfALine", 2, 0, Qt::Key_Left, {}, 1},
                    CaretKey{"Return", 2, 1, Qt::Key_Return, {}, 3},
                    CaretKey{"KeypadEnter", 3, 2, Qt::Key_Enter, Qt::KeypadModifier, 4},
                    CaretKey{"ShiftReturnBreaksTheLineAsReturnDoes", 2, 1, Qt::Key_Return,
                             Qt::ShiftModifier, 3},
                    CaretKey{"BackspaceJoiningTwoLines", 2, 0, Qt::Key_Backspace, {}, 1},
                    CaretKey{"DeleteOnTheSameLine", 2, 0, Qt::Key_Delete, {}, 2},
                    CaretKey{"ShiftDownKeepsTheSelectionsStartLine", 1, 0, Qt::Key_Down,
                             Qt::ShiftModifier, 1},
                    CaretKey{"CtrlEndIsNoCaretKey", 1, 0, Qt::Key_End, Qt::ControlModifier, 0},
                    CaretKey{"PageDownIsNoCaretKey", 1, 0, Qt::Key_PageDown, {}, 0},
                    CaretKey{"ALetterIsNoCaretKey", 3, 0, Qt::Key_A, {}, 0}),
    [](const testing::TestParamInfo<CaretKey>& info) { return info.param.name; });

TEST_F(Panels, TypingTitlesEachEnterSelectsTheNextFile) {
    const std::vector<std::string> paths = ListFiles({"a.jpg", "b.jpg", "c.jpg"});
    ClickLine(0);
    ASSERT_EQ(SelectedRows(), std::vector<int>{0});

    for (int row : {1, 2}) {
        QTest::keyClicks(RichEdit1(form1), "Title");
        QTest::keyClick(RichEdit1(form1), Qt::Key_Return);
        EXPECT_EQ(SelectedRows(), std::vector<int>{row});
        EXPECT_EQ(form1.StatusText(), LocationText(paths[static_cast<std::size_t>(row)]));
    }
    // A third Enter puts the caret on a line that has no file: the last file stays selected.
    QTest::keyClicks(RichEdit1(form1), "Title");
    QTest::keyClick(RichEdit1(form1), Qt::Key_Return);
    EXPECT_EQ(SelectedRows(), std::vector<int>{2});
}

TEST_F(Panels, AHeldKeySelectsOnlyWhenItComesUp) {
    ListFiveFiles();
    RichEdit1(form1)->setPlainText("T0\nT1\nT2\nT3\nT4");
    ClickLine(0);
    // The platform sends a held key as repeated presses, each with a release marked as repeated.
    for (int repeat = 0; repeat < 2; ++repeat) {
        // The last argument marks the event as an automatic repeat, which QTest's own key
        // functions do not do.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(RichEdit1(form1), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(RichEdit1(form1), &release);
    }
    // The caret has already moved two lines, so the unchanged row below is down to the repeated
    // releases being ignored, not to lost presses.
    ASSERT_EQ(CaretLine(), 2);
    EXPECT_EQ(SelectedRows(), std::vector<int>{0});

    // This release is not marked as a repeat, so it stands for the key really coming up.
    QTest::keyRelease(RichEdit1(form1), Qt::Key_Down);
    EXPECT_EQ(SelectedRows(), std::vector<int>{2});
}

// The panels' own mouse handling stays whole under the mouse-down handlers.
TEST_F(Panels, DraggingAndDoubleClickingStillSelectInBothPanels) {
    ListFiveFiles();
    RichEdit1(form1)->setPlainText("T0\nT1 word\nT2\nT3\nT4");
    QWidget* editor = RichEdit1(form1)->viewport();
    // Press, move and release are sent one by one, because a single click event would have no way
    // to drag.
    QTest::mousePress(editor, Qt::LeftButton, {}, LinePoint(0));
    QTest::mouseMove(editor, LinePoint(2));
    QTest::mouseRelease(editor, Qt::LeftButton, {}, LinePoint(2));
    EXPECT_EQ(RichEdit1(form1)->textCursor().selectedText(),
              QString("T0") + QChar::ParagraphSeparator + "T1 word" + QChar::ParagraphSeparator);

    QTextCursor insideWord(RichEdit1(form1)->document()->findBlockByNumber(1));
    insideWord.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 4);  // "T1 w|ord"
    const QPoint word = RichEdit1(form1)->cursorRect(insideWord).center();
    // The double click event stands for the second press alone, so the first click is sent before
    // it, as a real mouse would.
    QTest::mouseClick(editor, Qt::LeftButton, {}, word);
    QTest::mouseDClick(editor, Qt::LeftButton, {}, word);
    QTest::mouseRelease(editor, Qt::LeftButton, {}, word);
    EXPECT_EQ(RichEdit1(form1)->textCursor().selectedText(), "word");

    // From a row not selected yet: a press on a selected row drags the selection instead.
    ListBox1(form1)->clearSelection();
    QWidget* list = ListBox1(form1)->viewport();
    QTest::mousePress(list, Qt::LeftButton, {}, RowPoint(0));
    QTest::mouseMove(list, RowPoint(2));
    QTest::mouseRelease(list, Qt::LeftButton, {}, RowPoint(2));
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 1, 2}));
    // Three rows are selected, and the status bar shows a location for exactly one.
    EXPECT_EQ(form1.StatusText(), "");
}

// ---- The list's selection and the status text

TEST_F(Panels, OneSelectedRowShowsItsLocationAndAnyOtherSelectionNone) {
    const std::vector<std::string> paths = ListFiveFiles();
    struct Step {
        const char* what;
        std::function<void()> act;
        QString status;
    };
    // The steps build on one another: the selected rows go from {1} to {1, 3}, {3}, {2} and then
    // {1, 2}. Ctrl+click on row 1 deselects it but leaves it the current row, so the Down key goes
    // to row 2 and not to row 4. Reordering the steps would change the expected texts.
    const Step steps[] = {
        {"click row 1", [&] { ClickRow(1); }, LocationText(paths[1])},
        {"Ctrl+click row 3", [&] { ClickRow(3, Qt::ControlModifier); }, ""},
        {"Ctrl+click row 1 off", [&] { ClickRow(1, Qt::ControlModifier); }, LocationText(paths[3])},
        {"Down key from row 1", [&] { QTest::keyClick(ListBox1(form1), Qt::Key_Down); },
         LocationText(paths[2])},
        {"Shift+Up key", [&] { QTest::keyClick(ListBox1(form1), Qt::Key_Up, Qt::ShiftModifier); },
         ""},
    };
    for (const Step& step : steps) {
        // The marker proves that each step writes the status itself, also when the expected text
        // is empty.
        form1.SetStatusText("before");
        step.act();
        EXPECT_EQ(form1.StatusText(), step.status) << step.what;
    }
}

TEST_F(Panels, RebuildingTheRowsKeepsTheStatusText) {
    const std::vector<std::string> paths = ListFiles({"c.jpg", "a.jpg"});
    ClickRow(0);
    ASSERT_EQ(form1.StatusText(), LocationText(paths[0]));

    // Adding a file rebuilds the rows and so loses the selection. Unlike deselecting by hand, this
    // must not wipe the location that is on display.
    ListFiles({"b.jpg"});
    EXPECT_TRUE(SelectedRows().empty());
    EXPECT_EQ(form1.StatusText(), LocationText(paths[0]));

    // The rows are now c, a, b in the order they were dropped, so row 1 is a.jpg, the second path
    // of the first drop.
    ClickRow(1);
    RightClickList();
    ItemNamed(form1, "SortList1")->trigger();
    EXPECT_TRUE(SelectedRows().empty());
    EXPECT_EQ(form1.StatusText(), LocationText(paths[1]));
}

// ---- The context menus

struct MenuEntry {
    const char* name;     // empty for an unnamed separator
    const char* caption;  // nullptr for a separator
    bool enabled;
};

// The assertions on the pointer and the size return from this helper before anything is indexed.
// They do not stop the calling test.
void ExpectMenu(const QMenu* menu, const std::vector<MenuEntry>& expected) {
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const QAction* action = actions[static_cast<qsizetype>(i)];
        const MenuEntry& entry = expected[i];
        // Separators are compared by name as well: "Delete1" is one with a name, the others have
        // an empty one.
        EXPECT_EQ(action->objectName(), entry.name) << i;
        EXPECT_EQ(action->isSeparator(), entry.caption == nullptr) << i;
        // A separator has no caption or useful enabled state, so the entry's last field is ignored
        // for it.
        if (!entry.caption) continue;
        EXPECT_EQ(action->text(), entry.caption) << entry.name;
        EXPECT_EQ(action->isEnabled(), entry.enabled) << entry.name;
    }
}

TEST_F(Panels, ContextMenusCarryTheirItemsInTheirStartingStates) {
    EXPECT_EQ(ListBox1(form1)->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_EQ(RichEdit1(form1)->contextMenuPolicy(), Qt::CustomContextMenu);
    // These are the states before any mouse-down. The sort items start enabled on an empty list,
    // and the first right click there turns them off, as the EmptyList case shows.
    ExpectMenu(form1.findChild<QMenu*>("PopupMenu1"),
               {
                   {"ClearLeftPanel1", "Clear Left Panel", true},
                   {"", nullptr, false},
                   {"SortList1", "Sort List", true},
                   {"SortNaturally1", "Sort Naturally", true},
                   {"SortByDate1", "Sort by Date", true},
                   {"", nullptr, false},
                   {"CopySelected1", "Copy", false},
                   {"RemoveSelected1", "Remove", false},
                   {"ListFilesInside1", "List Files Inside", false},
                   {"", nullptr, false},
                   {"SelectAll2", "Select All", false},
                   {"", nullptr, false},
                   {"CompanionsFollow1", "Companions Follow Their Files", true},
               });
    ExpectMenu(form1.findChild<QMenu*>("PopupMenu2"),
               {
                   {"ClearRightPanel1", "Clear Right Panel", true},
                   {"", nullptr, false},
                   {"Undo1", "Undo", false},
                   {"", nullptr, false},
                   {"Cut1", "Cut", true},
                   {"Copy1", "Copy", true},
                   {"Paste1", "Paste       ", true},
                   {"Delete1", nullptr, false},
                   {"SelectAll1", "Select All", true},
                   {"", nullptr, false},
                   {"TidyTitles1", "Tidy Titles", true},
                   {"KeepColumn1", "Keep One Column...", true},
                   {"NumberTitles1", "Number Titles...", true},
               });
}

struct ListMenuStates {
    bool clear;
    bool sort;
    bool copy;
    bool remove;
    bool selectAll;
    // Compares all fields, so a field added to the struct is covered without further work here.
    // PrintTo has to be extended by hand.
    bool operator==(const ListMenuStates&) const = default;
};

void PrintTo(const ListMenuStates& s, std::ostream* out) {
    *out << "clear " << s.clear << ", sort " << s.sort << ", copy " << s.copy << ", remove "
         << s.remove << ", select all " << s.selectAll;
}

// The values are assigned by position and must follow the order of the fields in ListMenuStates.
// All are bool, so a swapped pair would still compile.
ListMenuStates StatesOf(const TForm1& form) {
    return {ItemNamed(form, "ClearLeftPanel1")->isEnabled(),
            ItemNamed(form, "SortList1")->isEnabled(),
            ItemNamed(form, "CopySelected1")->isEnabled(),
            ItemNamed(form, "RemoveSelected1")->isEnabled(),
            ItemNamed(form, "SelectAll2")->isEnabled()};
}

struct ListRightClick {
    const char* name;
    int files;
    std::vector<int> selected;
    int clickedRow;  // -1: below the rows
    ListMenuStates states;
};

void PrintTo(const ListRightClick& c, std::ostream* out) {
    *out << c.name;
}

class ListRightClicks : public Panels, public testing::WithParamInterface<ListRightClick> {};

TEST_P(ListRightClicks, EnableWhatFitsTheRowsAndKeepTheSelection) {
    const ListRightClick& c = GetParam();
    std::vector<std::string> names;
    for (int i = 0; i < c.files; ++i) names.push_back("file" + std::to_string(i) + ".jpg");
    // An empty drop is avoided, so the case without files tests a list that nothing was ever
    // dropped on.
    if (c.files > 0) ListFiles(names);
    SelectRows(c.selected);
    form1.SetStatusText("before");

    if (c.clickedRow < 0)
        RightClickList();
    else
        ClickRow(c.clickedRow, {}, Qt::RightButton);

    EXPECT_EQ(StatesOf(form1), c.states);
    // The three sort items share one state, and listing the files inside goes with Remove, so
    // neither needs a field of its own.
    EXPECT_EQ(ItemNamed(form1, "SortNaturally1")->isEnabled(), c.states.sort);
    EXPECT_EQ(ItemNamed(form1, "SortByDate1")->isEnabled(), c.states.sort);
    EXPECT_EQ(ItemNamed(form1, "ListFilesInside1")->isEnabled(), c.states.remove);
    // Holds for a click on an unselected row too: a right click on row 1 leaves rows 0 and 2
    // selected, although many lists would move the selection.
    EXPECT_EQ(SelectedRows(), c.selected);
    EXPECT_EQ(form1.StatusText(), "before");
}

// Sort and Select All depend on whether there are rows, Copy and Remove on whether any are
// selected, and Clear is enabled in all five cases. Where the click lands makes no difference: a
// row that is not selected, a selected one and the space below give the same states once something
// is selected.
INSTANTIATE_TEST_SUITE_P(
    FileList, ListRightClicks,
    testing::Values(ListRightClick{"EmptyList", 0, {}, -1, {true, false, false, false, false}},
                    ListRightClick{"NoRowSelected", 3, {}, 1, {true, true, false, false, true}},
                    ListRightClick{
                        "OnAnUnselectedRow", 3, {0, 2}, 1, {true, true, true, true, true}},
                    ListRightClick{"OnASelectedRow", 3, {1}, 1, {true, true, true, true, true}},
                    ListRightClick{"BelowTheRows", 3, {2}, -1, {true, true, true, true, true}}),
    [](const testing::TestParamInfo<ListRightClick>& info) { return info.param.name; });

TEST_F(Panels, AMenuOpenedFromTheKeyboardShowsWhatTheLastMouseDownLeft) {
    // The mouse-down on an empty list fixes the states that the menu must still show at the end.
    RightClickList();
    ASSERT_EQ(StatesOf(form1), (ListMenuStates{true, false, false, false, false}));
    ListFiles({"a.jpg", "b.jpg"});
    MakeActive();
    ListBox1(form1)->setFocus();
    // Selects without the mouse, so both rows are selected while the menu's states still describe
    // the empty list.
    QTest::keyClick(ListBox1(form1), Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(SelectedRows(), (std::vector<int>{0, 1}));

    QTest::keyClick(ListBox1(form1), Qt::Key_F10, Qt::ShiftModifier);

    EXPECT_TRUE(PopupMenu1(form1)->isVisible());
    EXPECT_EQ(StatesOf(form1), (ListMenuStates{true, false, false, false, false}));
    // An open popup takes the mouse and keyboard, so it is closed before the window goes away.
    PopupMenu1(form1)->close();
}

TEST_F(Panels, ShiftF10OpensTheEditorsMenu) {
    MakeActive();
    RichEdit1(form1)->setFocus();
    QTest::keyClick(RichEdit1(form1), Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(PopupMenu2(form1)->isVisible());
    PopupMenu2(form1)->close();
}

struct EditorMenuStates {
    bool undo;
    bool cut;
    bool copy;
    bool selectAll;
    bool operator==(const EditorMenuStates&) const = default;
};

void PrintTo(const EditorMenuStates& s, std::ostream* out) {
    *out << "undo " << s.undo << ", cut " << s.cut << ", copy " << s.copy << ", select all "
         << s.selectAll;
}

TEST_F(Panels, EditorMouseDownsEnableWhatFitsTheText) {
    const auto states = [this] {
        return EditorMenuStates{
            ItemNamed(form1, "Undo1")->isEnabled(), ItemNamed(form1, "Cut1")->isEnabled(),
            ItemNamed(form1, "Copy1")->isEnabled(), ItemNamed(form1, "SelectAll1")->isEnabled()};
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        EditorMenuStates states;
    };
    // Each step continues with the text and selection the one before it left. Undo stays enabled
    // once something was typed, even after the text is cleared. Cut and Copy follow the selection,
    // and Select All needs text, for which a lone line break is enough.
    const Step steps[] = {
        {"right click on no text", [&] { RightClickEditor(); }, {false, false, false, false}},
        {"typed text",
         [&] {
             QTest::keyClicks(RichEdit1(form1), "One");
             QTest::keyClick(RichEdit1(form1), Qt::Key_Return);
             QTest::keyClicks(RichEdit1(form1), "Two");
             RightClickEditor();
         },
         {true, false, false, true}},
        {"a selection",
         [&] {
             // Selects from the caret after "Two" back to the start of its line. The right click
             // that follows must leave this selection standing for Cut and Copy to be enabled.
             QTest::keyClick(RichEdit1(form1), Qt::Key_Home, Qt::ShiftModifier);
             RightClickEditor();
         },
         {true, true, true, true}},
        {"a left click off the selection", [&] { ClickLine(0); }, {true, false, false, true}},
        {"cleared text",
         [&] {
             RightClickEditor();
             ItemNamed(form1, "ClearRightPanel1")->trigger();
             RightClickEditor();
         },
         {true, false, false, false}},
        {"a lone line break",
         [&] {
             QTest::keyClick(RichEdit1(form1), Qt::Key_Return);
             RightClickEditor();
         },
         {true, false, false, true}},
    };
    for (const Step& step : steps) {
        step.act();
        // The states are read right after the mouse-down and no menu command runs in between, so
        // they are what the menu would offer.
        EXPECT_EQ(states(), step.states) << step.what;
    }
    EXPECT_TRUE(ItemNamed(form1, "ClearRightPanel1")->isEnabled());
    EXPECT_TRUE(ItemNamed(form1, "Paste1")->isEnabled());
}

// ---- The list's commands

TEST_F(Panels, RemoveDeletesTheSelectedRowsWithTheirFiles) {
    const std::vector<std::string> paths = ListFiveFiles();
    SelectRows({1, 3});
    // Lands on a row that is not selected, so the checks also show that Remove goes by the
    // selection and not by the row under the pointer.
    ClickRow(2, {}, Qt::RightButton);

    ItemNamed(form1, "RemoveSelected1")->trigger();

    EXPECT_EQ(Rows(), QStringList({"f0.jpg", "f2.jpg", "f4.jpg"}));
    EXPECT_EQ(ListedPaths(), (std::vector<std::string>{paths[0], paths[2], paths[4]}));
    EXPECT_EQ(form1.StatusText(), "");
    // Row 1 now holds f2.jpg. Its location proves that rows and stored paths still match after the
    // removal, not just that both lists have the right length.
    ClickRow(1);
    EXPECT_EQ(form1.StatusText(), LocationText(paths[2]));
}

TEST_F(Panels, RemovingManyScatteredRowsKeepsRowsAndFilesAligned) {
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i) names.push_back("f" + std::to_string(i) + ".jpg");
    const std::vector<std::string> paths = ListFiles(names);
    // Selecting every second row splits the selection into 150 separate ranges, and each removal
    // moves the rows below it. Working with row numbers that had gone stale would take out the
    // wrong files.
    for (int row = 0; row < 300; row += 2) ListBox1(form1)->item(row)->setSelected(true);
    RightClickList();

    ItemNamed(form1, "RemoveSelected1")->trigger();

    QStringList rowsLeft;
    std::vector<std::string> pathsLeft;
    // The odd numbers from 1 to 299 are the 150 files that must remain, in their old order.
    for (int i = 1; i < 300; i += 2) {
        rowsLeft << QString::fromStdString(names[i]);
        pathsLeft.push_back(paths[i]);
    }
    EXPECT_EQ(Rows(), rowsLeft);
    EXPECT_EQ(ListedPaths(), pathsLeft);
    EXPECT_TRUE(SelectedRows().empty());
}

// A menu opened from the keyboard may still offer Remove after the rows have changed.
TEST_F(Panels, RemoveOnAnEmptyListLeavesTheStatusAndWithNothingSelectedEmptiesIt) {
    ListFiles({"a.jpg"});
    ClickRow(0);
    // Enables Remove while row 0 is selected. No mouse-down follows, so it stays enabled after the
    // list is cleared and can still be triggered.
    RightClickList();
    ItemNamed(form1, "ClearLeftPanel1")->trigger();
    form1.SetStatusText("before");
    ItemNamed(form1, "RemoveSelected1")->trigger();
    EXPECT_EQ(form1.StatusText(), "before");

    // The second half has files but no selection. Here Remove deletes nothing, yet it does clear
    // the status text, unlike on the empty list.
    ListFiles({"a.jpg", "b.jpg"});
    ASSERT_TRUE(SelectedRows().empty());
    ItemNamed(form1, "RemoveSelected1")->trigger();
    EXPECT_EQ(Rows(), QStringList({"a.jpg", "b.jpg"}));
    EXPECT_EQ(form1.StatusText(), "");
}

TEST_F(Panels, SortOrdersTheRowsByNameAndEachPathTravelsWithItsName) {
    namespace fs = std::filesystem;
    // MakeFile does not create folders, so these must exist before the files are written.
    for (const char* sub : {"x", "y", "z"}) fs::create_directory(PathIn(sub));
    // The folders run in the opposite direction to what a sort by whole path should not give away:
    // x/zeta.txt would stay first by path but comes last by name.
    const std::vector<std::string> paths = ListFiles({"x/zeta.txt", "y/Alpha.txt", "z/beta.txt"});
    RightClickList();

    ItemNamed(form1, "SortList1")->trigger();

    EXPECT_EQ(Rows(), QStringList({"Alpha.txt", "beta.txt", "zeta.txt"}));
    EXPECT_EQ(ListedPaths(), (std::vector<std::string>{paths[1], paths[2], paths[0]}));
}

TEST_F(Panels, CopyPutsTheSelectedNamesWithoutExtensionsOnTheClipboard) {
    ListFiles({"IMG_001.JPG", "skipped.png", "notes.txt", "README", "archive.tar.gz"});
    SelectRows({0, 2, 3, 4});
    QGuiApplication::clipboard()->setText("before");
    RightClickList();

    ItemNamed(form1, "CopySelected1")->trigger();

    // Only the last extension is dropped, so archive.tar.gz becomes archive.tar, and README has
    // none to lose. The names are joined by CR LF with no break after the last one.
    EXPECT_EQ(ClipboardText(), "IMG_001\r\nnotes\r\nREADME\r\narchive.tar");
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 2, 3, 4}));
}

TEST_F(Panels, CopyWithNoRowSelectedEmptiesTheClipboard) {
    ListFiles({"a.jpg"});
    ClickRow(0);
    RightClickList();
    // Deselected from the keyboard, which leaves Copy offered.
    QTest::keyClick(ListBox1(form1), Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(SelectedRows().empty());
    // Starting from a filled clipboard shows that Copy overwrites it with nothing instead of
    // leaving it alone.
    QGuiApplication::clipboard()->setText("before");

    ItemNamed(form1, "CopySelected1")->trigger();

    EXPECT_EQ(ClipboardText(), "");
}

TEST_F(Panels, SelectAllThenCopyPutsTenThousandNamesOnTheClipboard) {
    std::vector<std::string> paths;
    QStringList names;
    for (int i = 0; i < 10000; ++i) {
        // Pads the number to five digits, so 7 becomes "holiday photo 00007" and all names have
        // the same length.
        const QString name = QStringLiteral("holiday photo %1").arg(i, 5, 10, QChar('0'));
        names << name;
        // Only the path is made up; ten thousand files on disk are not needed for listing or
        // copying names.
        paths.push_back(PathIn((name + ".jpg").toStdString()));
    }
    ASSERT_EQ(DragAndDrop(form1, *FileDrag(paths), {ListBox1(form1)}), Qt::CopyAction);
    form1.SetStatusText("before");
    // Two right clicks are needed in this test: this one enables Select All now that there are
    // rows, and the later one enables Copy now that rows are selected.
    RightClickList();

    ItemNamed(form1, "SelectAll2")->trigger();
    EXPECT_EQ(ListBox1(form1)->selectionModel()->selectedRows().size(), 10000);
    EXPECT_EQ(form1.StatusText(), "before");
    RightClickList();
    ItemNamed(form1, "CopySelected1")->trigger();

    EXPECT_EQ(ClipboardText().split("\r\n"), names);
}

TEST_F(Panels, ClearLeftPanelEmptiesTheListAndTheStatus) {
    ListFiles({"a.jpg", "b.jpg"});
    // Selecting a row puts its location in the status bar, so there is something for the command
    // to clear.
    ClickRow(1);
    RightClickList();

    ItemNamed(form1, "ClearLeftPanel1")->trigger();

    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_TRUE(form1.Files().Empty());
    EXPECT_EQ(form1.StatusText(), "");
}

// ---- The editor's commands

TEST_F(Panels, PasteLeavesTheCaretAtTheEndOfTheFirstLineAndSelectsTheFirstFile) {
    const std::vector<std::string> paths = ListFiveFiles();
    MakeActive();
    RichEdit1(form1)->setPlainText("first\nsecond");
    // Column 6 is the end of "second", which is where the pasted text must join on.
    PlaceCaret(1, 6);
    // Selects another row and moves the focus to the list, so the paste has to bring both the
    // selection and the focus back.
    ClickRow(3);
    QGuiApplication::clipboard()->setText("Alpha\nBeta\nGamma");

    ItemNamed(form1, "Paste1")->trigger();

    EXPECT_EQ(RichEdit1(form1)->toPlainText(), "first\nsecondAlpha\nBeta\nGamma");
    const QTextCursor caret = RichEdit1(form1)->textCursor();
    // Position 5 is the end of "first": the caret goes to the first line of the whole text, not of
    // the pasted part.
    EXPECT_EQ(caret.position(), 5);
    EXPECT_FALSE(caret.hasSelection());
    EXPECT_TRUE(RichEdit1(form1)->hasFocus());
    EXPECT_EQ(SelectedRows(), std::vector<int>{0});
    EXPECT_EQ(form1.StatusText(), LocationText(paths[0]));
}

TEST_F(Panels, PasteReplacesTheSelectionAndWithNoFilesLeavesTheStatus) {
    RichEdit1(form1)->setPlainText("keep REPLACED keep");
    QTextCursor selection(RichEdit1(form1)->document());
    // Positions 5 to 13 cover the eight letters of "REPLACED" and neither of the spaces around it.
    selection.setPosition(5);
    selection.setPosition(13, QTextCursor::KeepAnchor);
    RichEdit1(form1)->setTextCursor(selection);
    QGuiApplication::clipboard()->setText("one\ntwo");
    form1.SetStatusText("before");

    ItemNamed(form1, "Paste1")->trigger();

    EXPECT_EQ(RichEdit1(form1)->toPlainText(), "keep one\ntwo keep");
    // Position 8 is the end of "keep one", the first line after the paste. With no files listed
    // there is no row to select, so the status text stays.
    EXPECT_EQ(RichEdit1(form1)->textCursor().position(), 8);
    EXPECT_EQ(form1.StatusText(), "before");
}

struct EditorCommand {
    const char* name;
    const char* item;       // the menu item's name
    const char* text;       // the editor's text afterwards
    const char* selected;   // the editor's selected text afterwards
    const char* clipboard;  // the clipboard afterwards
};

void PrintTo(const EditorCommand& c, std::ostream* out) {
    *out << c.name;
}

class EditorCommands : public Panels, public testing::WithParamInterface<EditorCommand> {};

TEST_P(EditorCommands, ActOnTheEditorAndTheClipboardAlone) {
    const EditorCommand& c = GetParam();
    const std::vector<std::string> paths = ListFiles({"a.jpg", "b.jpg"});
    // setPlainText() clears the undo history, so the only thing to undo is the typing that
    // follows. That is why Undo ends at "One".
    RichEdit1(form1)->setPlainText("One");
    QTest::keyClick(RichEdit1(form1), Qt::Key_End);
    QTest::keyClicks(RichEdit1(form1), " Two");
    // Selects the word "Two" without the space before it, which is why Cut leaves "One " with the
    // space at its end.
    QTest::keyClick(RichEdit1(form1), Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
    ClickRow(1);
    QGuiApplication::clipboard()->setText("before");
    // Enables the items that fit the selected text and must come after the selection is made; a
    // disabled item would ignore the trigger.
    RightClickEditor();

    ItemNamed(form1, c.item)->trigger();

    EXPECT_EQ(RichEdit1(form1)->toPlainText(), c.text);
    EXPECT_EQ(RichEdit1(form1)->textCursor().selectedText(), c.selected);
    EXPECT_EQ(ClipboardText(), c.clipboard);
    // Row 1 and its location were set before the command, so any effect on the list would show
    // here.
    EXPECT_EQ(SelectedRows(), std::vector<int>{1});
    EXPECT_EQ(form1.StatusText(), LocationText(paths[1]));
}

// Only Cut and Copy may touch the clipboard; the other three leave "before" in it. Select All
// keeps the text as it is, and Undo and Clear Right Panel leave nothing selected.
INSTANTIATE_TEST_SUITE_P(
    Editor, EditorCommands,
    testing::Values(EditorCommand{"Cut", "Cut1", "One ", "", "Two"},
                    EditorCommand{"Copy", "Copy1", "One Two", "Two", "Two"},
                    EditorCommand{"SelectAll", "SelectAll1", "One Two", "One Two", "before"},
                    EditorCommand{"Undo", "Undo1", "One", "", "before"},
                    EditorCommand{"ClearRightPanel", "ClearRightPanel1", "", "", "before"}),
    [](const testing::TestParamInfo<EditorCommand>& info) { return info.param.name; });

}  // namespace
