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

QString AccessibleName(QObject& object) {
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&object);
    return reader ? reader->text(QAccessible::Name) : QString();
}

TEST_F(Keyboard, TabAndShiftTabLeaveTheTitlesWithoutTypingATab) {
    form1.RichEdit1->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(form1.RichEdit1, "Beach");
    QTest::keyClick(form1.RichEdit1, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form1.SpeedButton1);
    EXPECT_EQ(form1.RichEdit1->toPlainText(), "Beach");

    form1.RichEdit1->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(form1.RichEdit1, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), form1.ListBox1);
    EXPECT_EQ(form1.RichEdit1->toPlainText(), "Beach");
}

TEST_F(Keyboard, TabWalksFromTheFilesToTheTitlesToTheRenameButtonAndAround) {
    form1.ListBox1->setFocus(Qt::TabFocusReason);
    for (QWidget* next :
         std::initializer_list<QWidget*>{form1.RichEdit1, form1.SpeedButton1, form1.ListBox1}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
}

TEST_F(Keyboard, AClickOnTheRenameButtonLeavesTheFocusInTheTitles) {
    form1.RichEdit1->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(form1.SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), form1.RichEdit1);
}

struct RenameKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool fromButton;  // pressed with the focus on the rename button
};

const RenameKey kRenameKeys[] = {
    {"Ctrl+Return in the titles", Qt::Key_Return, Qt::ControlModifier, false},
    {"Ctrl+Enter in the titles", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, false},
    {"Space on the focused button", Qt::Key_Space, Qt::NoModifier, true},
};

TEST_F(Keyboard, RenameKeysRunTheBatchAsTheButtonDoes) {
    for (const RenameKey& press : kRenameKeys) {
        SCOPED_TRACE(press.name);
        ItemNamed(form1, "ClearLeftPanel1")->trigger();
        ListFiles({"a.jpg"});
        form1.RichEdit1->setPlainText("Beach");
        QWidget* target = press.fromButton ? static_cast<QWidget*>(form1.SpeedButton1)
                                           : static_cast<QWidget*>(form1.RichEdit1);
        target->setFocus(Qt::TabFocusReason);
        platform.alerts.clear();
        QTest::keyClick(target, press.key, press.modifiers);
        EXPECT_TRUE(std::filesystem::exists(PathIn("Beach.jpg")));
        EXPECT_EQ(form1.RichEdit1->toPlainText(), "Beach");  // no line break typed
        ASSERT_EQ(platform.alerts.size(), 1u);
        EXPECT_EQ(platform.alerts[0].text, "       All Done           ");
        std::filesystem::remove(PathIn("Beach.jpg"));
    }
}

TEST_F(Keyboard, TheRenameButtonsTooltipNamesItsKey) {
    EXPECT_TRUE(form1.SpeedButton1->toolTip().contains("Ctrl+Return"));
}

TEST_F(Keyboard, DeleteRemovesTheSelectedRowsAsRemoveDoes) {
    ListFiles({"a.jpg", "b.jpg", "c.jpg"});
    form1.ListBox1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form1.ListBox1, Qt::Key_Home);
    QTest::keyClick(form1.ListBox1, Qt::Key_Down, Qt::ShiftModifier);
    form1.SetStatusText("a location");
    QTest::keyClick(form1.ListBox1, Qt::Key_Delete);
    EXPECT_EQ(Rows(), QStringList({"c.jpg"}));
    ASSERT_EQ(form1.Files().Count(), 1u);
    EXPECT_EQ(form1.Files().Location(0), PathIn("c.jpg"));
    EXPECT_EQ(form1.StatusText(), "");
    EXPECT_TRUE(std::filesystem::exists(PathIn("a.jpg")));  // the row goes, the file stays
}

TEST_F(Keyboard, DeleteInTheTitlesDeletesTextOnly) {
    ListFiles({"a.jpg"});
    form1.RichEdit1->setPlainText("Beach");
    form1.RichEdit1->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(form1.RichEdit1, Qt::Key_Home);
    QTest::keyClick(form1.RichEdit1, Qt::Key_Delete);
    EXPECT_EQ(form1.RichEdit1->toPlainText(), "each");
    EXPECT_EQ(Rows(), QStringList({"a.jpg"}));
}

TEST_F(Keyboard, F10OpensTheMenuBarAndTheArrowsWalkIt) {
    form1.RichEdit1->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(form1.RichEdit1, Qt::Key_F10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form1.Project1->isVisible(); }));
    EXPECT_EQ(form1.MainMenu1->activeAction(), form1.Project1->menuAction());
    QTest::keyClick(form1.Project1, Qt::Key_Right);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form1.Help1->isVisible(); }));
    QTest::keyClick(form1.Help1, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form1.Help1->isVisible(); }));
}

TEST_F(Keyboard, ThePanelsCarryTheNamesAScreenReaderSays) {
    EXPECT_EQ(AccessibleName(*form1.ListBox1), "Files to rename");
    EXPECT_EQ(AccessibleName(*form1.RichEdit1), "New titles");
    EXPECT_EQ(AccessibleName(*form1.SpeedButton1), "Click here when ready");
}

TEST_F(Keyboard, EveryControlAPersonCanReachHasAName) {
    for (QWidget* window : std::initializer_list<QWidget*>{&form1, &form2, &form3, &form4}) {
        for (QWidget* control : window->findChildren<QWidget*>()) {
            const bool reachable = control->focusPolicy() & Qt::TabFocus;
            if (!reachable || !control->isVisibleTo(window)) continue;
            EXPECT_FALSE(AccessibleName(*control).trimmed().isEmpty())
                << window->objectName().toStdString() << "." << control->objectName().toStdString();
        }
    }
    for (QMenu* menu : {form1.Project1, form1.Help1, form1.PopupMenu1, form1.PopupMenu2}) {
        for (QAction* item : menu->actions()) {
            if (!item->isSeparator()) {
                EXPECT_FALSE(item->text().trimmed().isEmpty());
            }
        }
    }
    // The About window's link area is reached by the pointer: it says where it leads.
    EXPECT_FALSE(AccessibleName(*form2.Image2).isEmpty());
}

TEST_F(Keyboard, TheWindowCannotShrinkBelowWhatItsControlsNeed) {
    form1.resize(100, 100);
    QCoreApplication::processEvents();
    for (QLabel* header : {form1.Panel5, form1.Panel6}) {
        EXPECT_GE(header->contentsRect().width(),
                  header->fontMetrics().horizontalAdvance(header->text()))
            << header->objectName().toStdString();
    }
    const QRect button = form1.SpeedButton1->geometry();
    EXPECT_GE(button.left(), 0);
    EXPECT_LE(button.right(), form1.Panel2->width() - 1);
    EXPECT_GE(form1.ListBox1->viewport()->height(), 3 * 16);
    EXPECT_GE(form1.RichEdit1->viewport()->height(), 3 * 16);
}

}  // namespace
