// The About, Help and Clear Options windows, alone and as the main window's menu opens them.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/ui/MainWindowHarness.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"

namespace {

// Throws when the item is missing, because ASSERT macros work only in functions that return void.
// GoogleTest reports the exception as a failure of the running test.
QAction& MenuItem(TForm1& form1, const char* objectName) {
    auto* item = form1.findChild<QAction*>(objectName);
    if (!item) throw std::runtime_error(std::string("no menu item ") + objectName);
    return *item;
}

// Looks through the whole tree below the window for the name and, if a class is given, for that
// class too. Names such as Button1 occur in several windows, so pass the window that holds the
// widget, not the main window above it.
template <typename Widget = QWidget>
Widget& Child(QWidget& window, const char* objectName) {
    auto* child = window.findChild<Widget*>(objectName);
    if (!child) throw std::runtime_error(std::string("no widget ") + objectName);
    return *child;
}

// What the window manager does for a window that opens: make it the active one, the one that
// takes the keyboard.
void Activate(QWidget& window) {
    // Activation may take a moment, so this waits until Qt reports the window as active. Focus
    // checks and shortcuts depend on it. A failure ends only this helper, not the test.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
}

// The dialogs are found by object name below the main window, while other tests reach the same
// ones through form2, form3 and form4.
class SecondaryWindowsTest : public MainWindowFixture {
protected:
    QDialog& Window(const char* objectName) { return Child<QDialog>(form1, objectName); }
};

// ---- the windows themselves

struct WindowFrame {
    const char* window;
    const char* caption;
    QSize clientSize;
    const char* fontFamily;
};

// The sizes are those of the client area, without the title bar and borders that the window
// manager adds.
const WindowFrame kWindowFrames[] = {
    {"TForm2", "About", {323, 139}, "MS Sans Serif"},
    {"TForm3", "Morvane - Help", {522, 323}, "Tahoma"},
    {"TForm4", "Clear Options", {278, 138}, "Tahoma"},
};

TEST_F(SecondaryWindowsTest, EachWindowHasItsCaptionFixedSizeCloseBoxOnlyAndFont) {
    for (const WindowFrame& frame : kWindowFrames) {
        SCOPED_TRACE(frame.window);
        QDialog& window = Window(frame.window);
        EXPECT_EQ(window.windowTitle(), frame.caption);
        EXPECT_EQ(window.size(), frame.clientSize);
        // Minimum and maximum both equal to the size are what keeps the user from resizing the
        // window.
        EXPECT_EQ(window.minimumSize(), frame.clientSize);
        EXPECT_EQ(window.maximumSize(), frame.clientSize);
        const Qt::WindowFlags flags = window.windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
        // families() gives the names that were asked for, not the font the system found for them,
        // so this holds on a machine without these fonts.
        EXPECT_EQ(window.font().families().value(0), frame.fontFamily);
        EXPECT_EQ(window.font().pointSize(), 8);
    }
}

// Where a size is not given the widget takes the size its text needs.
struct Placement {
    const char* window;
    const char* widget;
    QPoint topLeft;
    std::optional<QSize> size;
    const char* text;
};

// Positions are relative to the widget's parent. Widgets that show no text of their own, such as
// the images and the panel, are listed with an empty one.
const Placement kPlacements[] = {
    {"TForm2", "Image1", {0, 0}, QSize(323, 103), ""},
    {"TForm2", "Label1", {112, 28}, QSize(193, 13), "Version 2.1"},
    {"TForm2", "Image2", {118, 62}, QSize(177, 30), ""},
    {"TForm2", "Button1", {128, 104}, QSize(75, 25), "OK"},
    {"TForm3", "Panel1", {8, 8}, QSize(505, 265), ""},
    {"TForm3", "Button1", {224, 286}, QSize(75, 25), "OK"},
    {"TForm4", "RadioButton1", {72, 16}, std::nullopt, "Clear both panels."},
    {"TForm4", "RadioButton2", {72, 40}, std::nullopt, "Clear left panel only."},
    {"TForm4", "RadioButton3", {72, 64}, std::nullopt, "Clear right panel only."},
    {"TForm4", "Button1", {48, 104}, QSize(75, 23), "OK"},
    {"TForm4", "Button2", {160, 104}, QSize(75, 23), "Cancel"},
};

// Labels and buttons share no base class with a text, so each is tried in turn. Anything else,
// such as a plain frame, gives a null string, which Qt compares as equal to "".
QString TextOf(const QWidget& widget) {
    if (auto* label = qobject_cast<const QLabel*>(&widget)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(&widget)) return button->text();
    return QString();
}

TEST_F(SecondaryWindowsTest, EveryWidgetSitsAtItsPlaceWithItsText) {
    for (const Placement& placement : kPlacements) {
        SCOPED_TRACE(std::string(placement.window) + "." + placement.widget);
        QWidget& widget = Child(Window(placement.window), placement.widget);
        EXPECT_EQ(widget.pos(), placement.topLeft);
        // The radio buttons have no size in the table, so they are held to their size hint, which
        // follows the font and style in use.
        EXPECT_EQ(widget.size(), placement.size.value_or(widget.sizeHint()));
        EXPECT_EQ(TextOf(widget), placement.text);
    }
}

struct HelpLabel {
    const char* widget;
    QPoint topLeft;
    std::optional<QSize> size;  // none: sized to its text
    bool wraps;
    const char* text;
};

// The texts are compared exactly, down to the space at the end of Label1. Some label areas
// overlap: Label1 starts at 8 and is 41 high, so it reaches past 36, where Label2 begins.
const HelpLabel kHelpLabels[] = {
    {"Label5", {12, 8}, std::nullopt, false, "1."},
    {"Label1",
     {30, 8},
     QSize(459, 41),
     true,
     "Drag and drop the files you wish to rename into the left panel. "},
    {"Label6", {12, 36}, std::nullopt, false, "2."},
    {"Label2",
     {30, 36},
     QSize(459, 49),
     true,
     "Enter the new title names in the right panel by typing the text, by pasting a text list, or "
     "by dragging and dropping a text file into it."},
    {"Label3",
     {30, 72},
     QSize(459, 49),
     true,
     "Make sure that the file names on the left panel correspond with the intended renamed title "
     "names on the right panel."},
    {"Label8", {12, 112}, std::nullopt, false, "3."},
    {"Label4",
     {30, 112},
     QSize(459, 16),
     false,
     "When ready click on the Rename button to rename the files."},
    {"Label9", {12, 140}, std::nullopt, false, "Hints:"},
    {"Label12", {58, 140}, std::nullopt, false, "*"},
    {"Label10",
     {70, 140},
     QSize(419, 41),
     true,
     "File names dropped onto the left panel can be sorted by using the right mouse button and "
     "selecting Sort List from the drop down menu."},
    {"Label13", {58, 178}, std::nullopt, false, "*"},
    {"Label14",
     {70, 178},
     QSize(419, 36),
     true,
     "Ues the right mouse button to Copy, Remove, Undo, Cut, Paste, Select All, and to Clear "
     "Panels."},
    {"Label15", {58, 216}, std::nullopt, false, "*"},
    {"Label11",
     {70, 216},
     QSize(419, 41),
     true,
     "When entering the text names (right panel), do not enter any extentions. These are inserted "
     "by the program."},
};

TEST_F(SecondaryWindowsTest, HelpTextsSitOnTheWhitePanelAtTheirPlaces) {
    QFrame& panel = Child<QFrame>(form3, "Panel1");
    EXPECT_EQ(panel.frameShadow(), QFrame::Sunken);
    // The centre of the 505 by 265 panel is the point (252, 132). It lies in the gap between
    // Label4, which ends above 128, and the hints, which start at 140. A label moved over that
    // point could put a text pixel there instead of the background.
    EXPECT_EQ(panel.grab().toImage().pixelColor(panel.rect().center()), QColor(Qt::white));
    EXPECT_EQ(panel.font().families().value(0), "Tahoma");
    // pixelSize() is -1 for a font set in points, so this also requires the panel's font to be set
    // in pixels, unlike the fonts of the windows, which are checked in points.
    EXPECT_EQ(panel.font().pixelSize(), 13);

    for (const HelpLabel& expected : kHelpLabels) {
        SCOPED_TRACE(expected.widget);
        auto& label = Child<QLabel>(panel, expected.widget);
        // The search also finds labels nested deeper, and pos() counts from the direct parent. The
        // places in the table are right only if that parent is the panel itself.
        EXPECT_EQ(label.parentWidget(), &panel);
        EXPECT_EQ(label.pos(), expected.topLeft);
        EXPECT_EQ(label.size(), expected.size.value_or(label.sizeHint()));
        EXPECT_EQ(label.wordWrap(), expected.wraps);
        EXPECT_EQ(label.text(), expected.text);
    }
}

struct Picture {
    const char* resource;
    QSize size;
};

const Picture kPictures[] = {
    {":/images/morvane.png", {256, 256}},
    {":/images/rename.png", {22, 22}},
    {":/images/banner.png", {323, 103}},
};

// A resource that is missing or cannot be read gives a null image of size 0 by 0, so the size
// check also covers whether the picture is there at all.
TEST(Pictures, AreCompiledInAtTheirSizes) {
    for (const Picture& picture : kPictures) {
        SCOPED_TRACE(picture.resource);
        EXPECT_EQ(QImage(picture.resource).size(), picture.size);
    }
}

TEST_F(SecondaryWindowsTest, AboutShowsTheBannerWithTheVersionStripAndAnInvisibleLinkArea) {
    // Images of different formats never compare equal in Qt, even with the same pixels. All images
    // here are therefore brought to the same format first.
    const QImage banner = QImage(":/images/banner.png").convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(form2.Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB32), banner);

    const QImage window = form2.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect link = form2.Image2->geometry();
    // The banner sits at (0, 0) in the window, so one rectangle picks the same spot in both
    // images. Equal pixels mean that the link area paints nothing over the banner.
    EXPECT_EQ(window.copy(link), banner.copy(link));
    // The version line paints its own strip over the banner.
    const QRect strip = form2.Label1->geometry();
    // Samples the corner of the label, where its background is expected rather than a letter.
    EXPECT_EQ(window.pixelColor(strip.topLeft()), form2.Label1->palette().color(QPalette::Button));
    EXPECT_EQ(form2.Image2->cursor().shape(), Qt::PointingHandCursor);
}

struct LinkClick {
    const char* name;
    Qt::MouseButton button;
    QPoint press;
    QPoint release;
    bool opens;
};

// The points are relative to the link area, which is 177 by 30. So (176, 29) is the last pixel
// inside, and a release at y 45 falls below the area although the press was inside.
const LinkClick kLinkClicks[] = {
    {"left click in the middle", Qt::LeftButton, {88, 15}, {88, 15}, true},
    {"left click at the top-left corner", Qt::LeftButton, {0, 0}, {0, 0}, true},
    {"left click at the bottom-right corner", Qt::LeftButton, {176, 29}, {176, 29}, true},
    {"right click", Qt::RightButton, {88, 15}, {88, 15}, false},
    {"pressed inside, released outside", Qt::LeftButton, {88, 15}, {88, 45}, false},
};

TEST_F(SecondaryWindowsTest, AClickOnTheLinkAreaAsksToOpenTheMakersWebPage) {
    for (const LinkClick& click : kLinkClicks) {
        SCOPED_TRACE(click.name);
        // The rows share one fixture, so pages opened by an earlier row have to be forgotten
        // first.
        platform.openedUrls.clear();
        QTest::mousePress(form2.Image2, click.button, {}, click.press);
        // The release goes to the widget that took the press, as Qt does with a real mouse, even
        // when the point lies outside it.
        QTest::mouseRelease(form2.Image2, click.button, {}, click.release);
        const std::vector<std::string> expected =
            click.opens ? std::vector<std::string>{morvane::kMakerWebPage}
                        : std::vector<std::string>{};
        EXPECT_EQ(platform.openedUrls, expected);
    }
}

// ---- opened from the main window

struct MenuCommand {
    const char* name;
    // Takes the main window as an argument because the table is built before a test has created
    // one.
    std::function<void(TForm1&)> choose;
    const char* window;
    const char* closeButton;
};

// The Clear Options window is closed with Cancel here, so the New rows leave the panels alone.
const MenuCommand kMenuCommands[] = {
    {"Help", [](TForm1& form1) { MenuItem(form1, "Help2").trigger(); }, "TForm3", "Button1"},
    {"About", [](TForm1& form1) { MenuItem(form1, "About1").trigger(); }, "TForm2", "Button1"},
    {"New (Clear Panels)", [](TForm1& form1) { MenuItem(form1, "Clear1").trigger(); }, "TForm4",
     "Button2"},
    {"Ctrl+N", [](TForm1& form1) { QTest::keyClick(&form1, Qt::Key_N, Qt::ControlModifier); },
     "TForm4", "Button2"},
};

TEST_F(SecondaryWindowsTest, EachMenuCommandOpensItsWindowModallyAndItsButtonClosesIt) {
    for (const MenuCommand& command : kMenuCommands) {
        SCOPED_TRACE(command.name);
        // Ctrl+N works as a shortcut only in the active window, and the dialog of the row before
        // may have taken that place.
        Activate(form1);
        // The first function opens the dialog and does not return while it is open; the second
        // runs meanwhile. The second therefore has to get the dialog closed before the call can
        // finish.
        WhileModal([&] { command.choose(form1); },
                   [&](QDialog& modal) {
                       EXPECT_EQ(modal.objectName(), command.window);
                       EXPECT_EQ(modal.windowModality(), Qt::ApplicationModal);
                       QTest::mouseClick(&Child(modal, command.closeButton), Qt::LeftButton);
                   });
        EXPECT_FALSE(Window(command.window).isVisible());
    }
}

TEST_F(SecondaryWindowsTest, TheAboutWindowOpenedFromTheMenuOpensTheWebPageAndStaysOpen) {
    WhileModal([&] { MenuItem(form1, "About1").trigger(); },
               [&](QDialog& about) {
                   QTest::mouseClick(&Child(about, "Image2"), Qt::LeftButton);
                   EXPECT_EQ(platform.openedUrls, std::vector<std::string>{morvane::kMakerWebPage});
                   // The page must open without closing the window, which is why the test has to
                   // press OK itself afterwards.
                   EXPECT_TRUE(about.isVisible());
                   QTest::mouseClick(&Child(about, "Button1"), Qt::LeftButton);
               });
}

enum class Centre { MainWindow, Desktop };

struct Placing {
    const char* item;
    Centre centre;
};

const Placing kPlacings[] = {
    {"About1", Centre::MainWindow},
    {"Help2", Centre::Desktop},
    {"Clear1", Centre::MainWindow},
};

TEST_F(SecondaryWindowsTest, AboutAndClearOptionsCentreOverTheMainWindowAndHelpOnTheDesktop) {
    form1.move(0, 0);  // away from the desktop's centre, so the two centres differ
    const QPoint mainCentre = form1.frameGeometry().center();
    const QPoint desktopCentre = form1.screen()->availableGeometry().center();
    // If the two centres were the same point, a dialog centred on the wrong one would still pass.
    ASSERT_NE(mainCentre, desktopCentre);
    for (const Placing& placing : kPlacings) {
        SCOPED_TRACE(placing.item);
        const QPoint expected = placing.centre == Centre::MainWindow ? mainCentre : desktopCentre;
        WhileModal([&] { MenuItem(form1, placing.item).trigger(); },
                   [&](QDialog& modal) {
                       const QPoint offset = modal.frameGeometry().center() - expected;
                       // Halving odd and even sizes in whole pixels can shift a centre by one each
                       // way. An offset of (1, 1) has length 2 and passes; (2, 1) has length 3 and
                       // fails.
                       EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << ", " << offset.y();
                       modal.reject();
                   });
    }
}

// ---- the Clear Options window's keyboard

struct ClearOptionsKey {
    const char* name;
    const char* focus;
    Qt::Key key;
    bool closes;
    bool clearChoice;
};

// The last field is the value of ClearChoice() once the window has closed. The rows run in order
// on the same window, so Enter on Cancel, which follows two rows that end in true, also shows that
// an old true does not linger.
const ClearOptionsKey kClearOptionsKeys[] = {
    {"Esc on the first choice", "RadioButton1", Qt::Key_Escape, true, false},
    {"Esc on OK", "Button1", Qt::Key_Escape, true, false},
    {"Esc on Cancel", "Button2", Qt::Key_Escape, true, false},
    {"Enter on the first choice", "RadioButton1", Qt::Key_Return, false, false},
    {"Enter on OK", "Button1", Qt::Key_Return, true, true},
    {"keypad Enter on OK", "Button1", Qt::Key_Enter, true, true},
    {"Enter on Cancel", "Button2", Qt::Key_Return, true, false},
    {"Space on OK", "Button1", Qt::Key_Space, true, true},
};

// Enter presses only a focused button; Esc presses Cancel, wherever the focus is.
TEST_F(SecondaryWindowsTest, ClearOptionsHasNoDefaultButtonAndEscPressesCancel) {
    for (const ClearOptionsKey& press : kClearOptionsKeys) {
        SCOPED_TRACE(press.name);
        WhileModal([&] { form4.exec(); },
                   [&](QDialog& modal) {
                       Activate(modal);
                       // The row before may have left the focus on another widget, so this also
                       // checks that each showing starts on the first choice again.
                       EXPECT_EQ(QApplication::focusWidget(), form4.RadioButton1);
                       QWidget& focus = Child(modal, press.focus);
                       focus.setFocus(Qt::TabFocusReason);
                       QTest::keyClick(&focus, press.key);
                       EXPECT_EQ(modal.isVisible(), !press.closes);
                       // Enter on a radio button leaves the window open, and exec() would not
                       // return. Cancel ends it and keeps the choice false, as that row expects.
                       if (modal.isVisible()) form4.Button2->click();
                   });
        EXPECT_EQ(form4.ClearChoice(), press.clearChoice);
    }
}

TEST_F(SecondaryWindowsTest, ClearOptionsClosedByItsCloseBoxLeavesTheChoiceFalse) {
    // close() takes the same way out as the title bar's close box, without pressing either button.
    WhileModal([&] { form4.exec(); }, [&](QDialog& modal) { modal.close(); });
    EXPECT_FALSE(form4.ClearChoice());
}

// ---- the New command

class NewCommandTest : public SecondaryWindowsTest {
protected:
    // Two files listed, two titles typed, and a hint in the status bar.
    void SetUp() override {
        // The base class has to run first, since the lines below already use the main window and
        // the files it helps to make.
        SecondaryWindowsTest::SetUp();
        const auto drag = FileDrag({MakeFile("one.jpg"), MakeFile("two.jpg")});
        DragAndDrop(form1, *drag, {ListBox1(form1)});
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // half-filled window.
        ASSERT_EQ(ListBox1(form1)->count(), 2);
        QTest::keyClicks(RichEdit1(form1), "Beach");
        QTest::keyClick(RichEdit1(form1), Qt::Key_Return);
        QTest::keyClicks(RichEdit1(form1), "Harbour");
        statusBefore = form1.StatusText();
        // Were the status empty from the start, a status that was kept could not be told from one
        // that was cleared.
        ASSERT_FALSE(statusBefore.isEmpty());
    }

    // The New command, choosing `choice` and closing the window with `closeButton` (its close
    // box when none).
    void New(const char* choice, const char* closeButton) {
        // The choice is clicked before the window is closed, so the cases that cancel also show
        // that a picked choice alone changes nothing.
        WhileModal([&] { MenuItem(form1, "Clear1").trigger(); },
                   [&](QDialog& modal) {
                       QTest::mouseClick(&Child(modal, choice), Qt::LeftButton);
                       if (closeButton)
                           QTest::mouseClick(&Child(modal, closeButton), Qt::LeftButton);
                       else
                           modal.close();
                   });
    }

    QString statusBefore;
};

struct NewCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    const char* choice;
    const char* closeButton;
    bool filesCleared;
    bool titlesCleared;
    bool statusCleared;
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// NewCase. Without it a failure would print the bytes of the struct instead of the case's name.
void PrintTo(const NewCase& newCase, std::ostream* out) {
    *out << newCase.name;
}

// The status goes with the left panel: it is cleared in just the rows that clear the files.
// Clearing only the titles keeps it.
const NewCase kNewCases[] = {
    {"BothThenOK", "RadioButton1", "Button1", true, true, true},
    {"LeftOnlyThenOK", "RadioButton2", "Button1", true, false, true},
    {"RightOnlyThenOK", "RadioButton3", "Button1", false, true, false},
    {"RightOnlyThenCancel", "RadioButton3", "Button2", false, false, false},
    {"BothThenCancel", "RadioButton1", "Button2", false, false, false},
    {"LeftOnlyThenCloseBox", "RadioButton2", nullptr, false, false, false},
};

// Joins the filled window of the base fixture with the parameter, so SetUp lists the two files and
// types the titles anew for each case.
class NewCommandCaseTest : public NewCommandTest, public testing::WithParamInterface<NewCase> {};

TEST_P(NewCommandCaseTest, ClearsThePanelsChosenWithOKAndNothingOtherwise) {
    const NewCase& newCase = GetParam();
    const QString titles = RichEdit1(form1)->toPlainText();
    New(newCase.choice, newCase.closeButton);
    EXPECT_EQ(ListBox1(form1)->count(), newCase.filesCleared ? 0 : 2);
    // The rows shown and the file list behind them are checked separately, since clearing one
    // without the other would leave them out of step.
    EXPECT_EQ(form1.Files().Count(), newCase.filesCleared ? 0u : 2u);
    EXPECT_EQ(RichEdit1(form1)->toPlainText(), newCase.titlesCleared ? QString() : titles);
    EXPECT_EQ(form1.StatusText(), newCase.statusCleared ? QString() : statusBefore);
}

INSTANTIATE_TEST_SUITE_P(Choices, NewCommandCaseTest, testing::ValuesIn(kNewCases),
                         [](const testing::TestParamInfo<NewCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(NewCommandTest, EachShowingStartsFromClearBothPanels) {
    // Picks the third choice and OK, which clears only the titles and leaves the window with a
    // setting and a true result that the next showing must reset. The two files are still listed.
    New("RadioButton3", "Button1");
    WhileModal([&] { MenuItem(form1, "Clear1").trigger(); },
               [&](QDialog& modal) {
                   // focusWidget() gives null unless one of the program's windows is active, so
                   // the dialog must be activated before the focus is checked.
                   Activate(modal);
                   EXPECT_TRUE(form4.RadioButton1->isChecked());
                   EXPECT_FALSE(form4.RadioButton3->isChecked());
                   EXPECT_FALSE(form4.ClearChoice());
                   EXPECT_EQ(QApplication::focusWidget(), form4.RadioButton1);
                   // OK is pressed without touching a choice. The list still held two files, so
                   // finding it empty afterwards shows that the preset choice was the one carried
                   // out.
                   QTest::mouseClick(form4.Button1, Qt::LeftButton);
               });
    EXPECT_EQ(ListBox1(form1)->count(), 0);
    EXPECT_EQ(RichEdit1(form1)->toPlainText(), QString());
}

}  // namespace
