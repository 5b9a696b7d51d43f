// The main window used from the keyboard alone and read by a screen reader.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QToolButton>
#include <filesystem>

#include "tests/ui/MainWindowHarness.h"

namespace {

using Keyboard = ActiveWindowFixture;

// What a screen reader would say for the object. Without an accessible interface the result is
// empty, so such a control fails the tests in the same way as one without a name.
QString AccessibleName(QObject& object) {
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&object);
    return reader ? reader->text(QAccessible::Name) : QString();
}

// A plain text editor would take Tab as a character. Here it has to move the focus, forward to the
// rename button and back to the list, with the text left as typed.
TEST_F(Keyboard, TabAndShiftTabLeaveTheTitlesWithoutTypingATab) {
    RichEdit1(form1)->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(RichEdit1(form1), "Beach");
    QTest::keyClick(RichEdit1(form1), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), SpeedButton1(form1));
    EXPECT_EQ(RichEdit1(form1)->toPlainText(), "Beach");

    RichEdit1(form1)->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(RichEdit1(form1), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), ListBox1(form1));
    EXPECT_EQ(RichEdit1(form1)->toPlainText(), "Beach");
}

// Three presses go once around. Each is sent to the widget that has the focus at that moment, so a
// wrong stop also shows in the steps after it.
TEST_F(Keyboard, TabWalksFromTheFilesToTheTitlesToTheRenameButtonAndAround) {
    ListBox1(form1)->setFocus(Qt::TabFocusReason);
    for (QWidget* next :
         std::initializer_list<QWidget*>{RichEdit1(form1), SpeedButton1(form1), ListBox1(form1)}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
}

// The button can be reached with Tab but must not take the focus on a click, so that typing can go
// on in the titles.
TEST_F(Keyboard, AClickOnTheRenameButtonLeavesTheFocusInTheTitles) {
    RichEdit1(form1)->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(SpeedButton1(form1), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), RichEdit1(form1));
}

struct RenameKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool fromButton;  // pressed with the focus on the rename button
};

// The Enter key of the number pad arrives with KeypadModifier set as well, so a test for Ctrl
// alone would miss it.
const RenameKey kRenameKeys[] = {
    {"Ctrl+Return in the titles", Qt::Key_Return, Qt::ControlModifier, false},
    {"Ctrl+Enter in the titles", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, false},
    {"Space on the focused button", Qt::Key_Space, Qt::NoModifier, true},
};

TEST_F(Keyboard, RenameKeysRunTheBatchAsTheButtonDoes) {
    for (const RenameKey& press : kRenameKeys) {
        SCOPED_TRACE(press.name);
        // Starts each round with an empty list, so that the row left by the previous key is not
        // renamed along with the new one.
        ItemNamed(form1, "ClearLeftPanel1")->trigger();
        ListFiles({"a.jpg"});
        RichEdit1(form1)->setPlainText("Beach");
        QWidget* target = press.fromButton ? static_cast<QWidget*>(SpeedButton1(form1))
                                           : static_cast<QWidget*>(RichEdit1(form1));
        target->setFocus(Qt::TabFocusReason);
        // Drops the alerts of earlier rounds, so the count below shows that this key press ran one
        // batch and not two.
        platform.alerts.clear();
        QTest::keyClick(target, press.key, press.modifiers);
        EXPECT_TRUE(std::filesystem::exists(PathIn("Beach.jpg")));
        EXPECT_EQ(RichEdit1(form1)->toPlainText(), "Beach");  // no line break typed
        ASSERT_EQ(platform.alerts.size(), 1u);
        EXPECT_EQ(platform.alerts[0].text, "       All Done           ");
        // Frees the name for the next round, which renames a new a.jpg to Beach.jpg again.
        std::filesystem::remove(PathIn("Beach.jpg"));
    }
}

TEST_F(Keyboard, TheRenameButtonsTooltipNamesItsKey) {
    EXPECT_TRUE(SpeedButton1(form1)->toolTip().contains("Ctrl+Return"));
}

TEST_F(Keyboard, DeleteRemovesTheSelectedRowsAsRemoveDoes) {
    ListFiles({"a.jpg", "b.jpg", "c.jpg"});
    ListBox1(form1)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ListBox1(form1), Qt::Key_Home);
    // Home selects a.jpg, and Shift with Down extends the selection to b.jpg, so Delete has two
    // rows to remove at once.
    QTest::keyClick(ListBox1(form1), Qt::Key_Down, Qt::ShiftModifier);
    // Puts a text in the status bar, so that the empty one expected after Delete shows that it was
    // cleared.
    form1.SetStatusText("a location");
    QTest::keyClick(ListBox1(form1), Qt::Key_Delete);
    EXPECT_EQ(Rows(), QStringList({"c.jpg"}));
    ASSERT_EQ(form1.Files().Count(), 1u);
    // The stored files must shrink along with the rows; otherwise the remaining row would point to
    // the wrong file.
    EXPECT_EQ(form1.Files().Location(0), PathIn("c.jpg"));
    EXPECT_EQ(form1.StatusText(), "");
    EXPECT_TRUE(std::filesystem::exists(PathIn("a.jpg")));  // the row goes, the file stays
}

// With the focus in the titles, Delete belongs to the editor: it removes the "B" at the cursor,
// and the list keeps its row.
TEST_F(Keyboard, DeleteInTheTitlesDeletesTextOnly) {
    ListFiles({"a.jpg"});
    RichEdit1(form1)->setPlainText("Beach");
    RichEdit1(form1)->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(RichEdit1(form1), Qt::Key_Home);
    QTest::keyClick(RichEdit1(form1), Qt::Key_Delete);
    EXPECT_EQ(RichEdit1(form1)->toPlainText(), "each");
    EXPECT_EQ(Rows(), QStringList({"a.jpg"}));
}

TEST_F(Keyboard, F10OpensTheMenuBarAndTheArrowsWalkIt) {
    RichEdit1(form1)->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(RichEdit1(form1), Qt::Key_F10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Project1(form1)->isVisible(); }));
    EXPECT_EQ(MainMenu1(form1)->activeAction(), Project1(form1)->menuAction());
    // The key goes to the open menu and not to the bar. It has to close Project and open Help
    // beside it.
    QTest::keyClick(Project1(form1), Qt::Key_Right);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Help1(form1)->isVisible(); }));
    QTest::keyClick(Help1(form1), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Help1(form1)->isVisible(); }));
}

TEST_F(Keyboard, ThePanelsCarryTheNamesAScreenReaderSays) {
    EXPECT_EQ(AccessibleName(*ListBox1(form1)), "Files to rename");
    EXPECT_EQ(AccessibleName(*RichEdit1(form1)), "New titles");
    EXPECT_EQ(AccessibleName(*SpeedButton1(form1)), "Click here when ready");
}

TEST_F(Keyboard, EveryControlAPersonCanReachHasAName) {
    for (QWidget* window : std::initializer_list<QWidget*>{&form1, &form2, &form3, &form4}) {
        for (QWidget* control : window->findChildren<QWidget*>()) {
            // Tests the Tab bit of the policy, which StrongFocus and WheelFocus contain too.
            const bool reachable = control->focusPolicy() & Qt::TabFocus;
            // isVisibleTo asks whether the control would show if its window did. isVisible would
            // be false throughout a window that is not open and would skip its controls.
            if (!reachable || !control->isVisibleTo(window)) continue;
            EXPECT_FALSE(AccessibleName(*control).trimmed().isEmpty())
                << window->objectName().toStdString() << "." << control->objectName().toStdString();
        }
    }
    for (QMenu* menu : {Project1(form1), Help1(form1), PopupMenu1(form1), PopupMenu2(form1)}) {
        for (QAction* item : menu->actions()) {
            // Separators carry no text and cannot be chosen, so they need no name.
            if (!item->isSeparator()) {
                EXPECT_FALSE(item->text().trimmed().isEmpty());
            }
        }
    }
    // The About window's link area is reached by the pointer: it says where it leads.
    EXPECT_FALSE(AccessibleName(*form2.Image2).isEmpty());
}

TEST_F(Keyboard, TheWindowCannotShrinkBelowWhatItsControlsNeed) {
    // Asks for far less than the controls need; the window's minimum size has to hold against it.
    form1.resize(100, 100);
    QCoreApplication::processEvents();
    for (QLabel* header : {Panel5(form1), Panel6(form1)}) {
        // The header's text must fit on one line within the space inside its margins, so that it
        // is not cut off.
        EXPECT_GE(header->contentsRect().width(),
                  header->fontMetrics().horizontalAdvance(header->text()))
            << header->objectName().toStdString();
    }
    const QRect button = SpeedButton1(form1)->geometry();
    EXPECT_GE(button.left(), 0);
    // QRect::right() is the last column inside the rectangle, left + width - 1, so the panel's
    // last column is width() - 1.
    EXPECT_LE(button.right(), Panel2(form1)->width() - 1);
    // Both panels must keep at least 48 pixels of height for their content, measured at the
    // viewport, so frames and scroll bars do not count.
    EXPECT_GE(ListBox1(form1)->viewport()->height(), 3 * 16);
    EXPECT_GE(RichEdit1(form1)->viewport()->height(), 3 * 16);
}

}  // namespace
