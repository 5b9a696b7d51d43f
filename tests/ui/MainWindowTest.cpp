// The main window: its start, layout, menu, status texts and the rename button.

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <filesystem>

#include "tests/ui/MainWindowHarness.h"

namespace {

// Exercises one main window from the outside: widgets and actions are found by object name, driven
// with simulated drops, keys and clicks, and then read back. Renames run on real files in the
// fixture's temporary folder, and messages to the user end up in platform.alerts, where a test can
// count and inspect them. Sizes and texts are compared exactly, down to the spaces in captions.
// Tests that expect a text to be replaced or cleared first put a marker in the status bar, so a
// leftover cannot pass for a result.
constexpr char kStartHint[] =
    " Hint:- Select Help from the menu for hints on how to use the program.";
// Compared character for character, so this text and the window's own must change together.
constexpr char kExtensionHint[] =
    " Hint:- Remember not to enter any extentions to the new title names. These are inserted by "
    "the program.";

using MainWindow = MainWindowFixture;

// Resizes the window so that its outer rectangle, frame included, is this wide.
void SetOuterWidth(QWidget& window, int outerWidth) {
    // resize() takes the size without the frame, so the frame's share is measured and taken off:
    // with a frame 2 pixels wide in total, an outer width of 801 asks for 799.
    const int frame = window.frameGeometry().width() - window.width();
    window.resize(outerWidth - frame, window.height());
    // Lets the resize and the layout it causes finish before the caller reads positions.
    QCoreApplication::processEvents();
}

// Return follows the last title too, so the text ends with an empty line. A caller that expects a
// clean rename therefore also expects that line not to count as a title.
void TypeTitles(QPlainTextEdit& editor, const QStringList& titles) {
    for (const QString& title : titles) {
        QTest::keyClicks(&editor, title);
        QTest::keyClick(&editor, Qt::Key_Return);
    }
}

TEST_F(MainWindow, StartsEmptyWithItsVersionInTheCaption) {
    EXPECT_EQ(form1.windowTitle(), "Morvane v2.1");
    EXPECT_EQ(form2.Label1->text(), "Version 2.1");
    EXPECT_EQ(ListBox1(form1)->count(), 0);
    EXPECT_TRUE(form1.Files().Empty());
    EXPECT_TRUE(RichEdit1(form1)->toPlainText().isEmpty());
    EXPECT_EQ(form1.StatusText(), kStartHint);
    // No pointer move has been sent yet, so this is the region's starting value.
    EXPECT_EQ(form1.PointerRegion(), 0);
}

TEST_F(MainWindow, OpensAtItsDesignSizeInTheMiddleOfTheDesktop) {
    const QRect outer = form1.frameGeometry();
    EXPECT_EQ(outer.size(), QSize(615, 413));
    const QRect desktop = form1.screen()->availableGeometry();
    // One pixel of tolerance, since centring an odd difference has to round to one side.
    EXPECT_LE(std::abs(outer.center().x() - desktop.center().x()), 1);
    EXPECT_LE(std::abs(outer.center().y() - desktop.center().y()), 1);
    EXPECT_EQ(SpeedButton1(form1)->x(), 210);
    EXPECT_EQ(Panel3(form1)->width(), 303);
}

TEST_F(MainWindow, NamesEveryComponent) {
    // The actions are looked up separately below because QAction is not a QWidget, and a search
    // for widgets would miss them.
    for (const char* name :
         {"MainMenu1", "Project1", "Help1",  "Bevel2",       "Panel1",    "Splitter1",
          "Panel3",    "Panel5",   "Shape1", "Label3",       "Panel7",    "Panel8",
          "ListBox1",  "Panel9",   "Panel4", "Panel6",       "Shape2",    "Label4",
          "RichEdit1", "Bevel1",   "Panel2", "SpeedButton1", "StatusBar1"}) {
        EXPECT_NE(form1.findChild<QWidget*>(name), nullptr) << name;
    }
    for (const char* name : {"Clear1", "Stayontop1", "Exit1", "Help2", "About1"})
        EXPECT_NE(form1.findChild<QAction*>(name), nullptr) << name;
}

TEST_F(MainWindow, LaysOutPanelsBarsAndButtonAtTheirSizes) {
    EXPECT_EQ(Bevel2(form1)->height(), 2);
    EXPECT_EQ(Bevel1(form1)->height(), 2);
    EXPECT_EQ(Panel5(form1)->height(), 24);
    EXPECT_EQ(Panel6(form1)->height(), 24);
    // Shape1 covers x 10 to 29 and Label3 x 14 to 25, so the digit is centred on the shape.
    EXPECT_EQ(Shape1(form1)->geometry(), QRect(10, 2, 20, 20));
    EXPECT_EQ(Label3(form1)->geometry(), QRect(14, 0, 12, 24));
    EXPECT_EQ(Label3(form1)->text(), "1");
    EXPECT_EQ(Label4(form1)->text(), "2");
    EXPECT_EQ(Panel5(form1)->text(), "         Drag the files to be renamed here:");
    EXPECT_EQ(Panel6(form1)->text(), "         Enter new title names here:");
    EXPECT_EQ(Panel2(form1)->height(), 38);
    EXPECT_EQ(SpeedButton1(form1)->size(), QSize(194, 26));
    // 6 above, 26 of button and 6 below make up the 38 pixels of the bottom bar.
    EXPECT_EQ(SpeedButton1(form1)->y(), 6);
    EXPECT_EQ(SpeedButton1(form1)->text(), "Click here when ready");
    EXPECT_EQ(StatusBar1(form1)->height(), 19);
    EXPECT_EQ(Splitter1(form1)->handleWidth(), 2);
    EXPECT_EQ(ListBox1(form1)->selectionMode(), QAbstractItemView::ExtendedSelection);
    // Without wrapping, a long title stays on one visible line, so titles keep matching the rows
    // beside them.
    EXPECT_EQ(RichEdit1(form1)->lineWrapMode(), QPlainTextEdit::NoWrap);
}

TEST_F(MainWindow, ListRowsAreSixteenPixelsHigh) {
    // The two paths are never created on disk; being listed does not depend on the files existing.
    ASSERT_EQ(DragAndDrop(form1, *FileDrag({PathIn("a.jpg"), PathIn("b.jpg")}), {ListBox1(form1)}),
              Qt::CopyAction);
    EXPECT_EQ(ListBox1(form1)->visualItemRect(ListBox1(form1)->item(0)).height(), 16);
    // The second row starts where the first ends, so there is no spacing between rows. The right
    // click helper in the panel tests counts on this.
    EXPECT_EQ(ListBox1(form1)->visualItemRect(ListBox1(form1)->item(1)).top(), 16);
}

TEST_F(MainWindow, ResizingCentresTheButtonAndSplitsThePanelsEvenly) {
    struct Case {
        int outerWidth;
        int buttonLeft;
        int filePanelWidth;
    };
    // Both values follow from half the outer width in whole numbers, less 97 for the button, which
    // is half its 194, and less 4 for the panel. For 801 that is 400, giving 303 and 396.
    // Returning to 615 shows that shrinking restores the opening layout.
    for (const Case& c : {Case{801, 303, 396}, Case{615, 210, 303}, Case{1000, 403, 496}}) {
        SetOuterWidth(form1, c.outerWidth);
        EXPECT_EQ(SpeedButton1(form1)->x(), c.buttonLeft) << c.outerWidth;
        EXPECT_EQ(Panel3(form1)->width(), c.filePanelWidth) << c.outerWidth;
    }
}

TEST_F(MainWindow, ResizingUndoesADraggedSplitter) {
    Splitter1(form1)->setSizes({100, 500});
    // Proves that the splitter really moved; otherwise the check after the resize would show
    // nothing.
    ASSERT_EQ(Panel3(form1)->width(), 100);
    SetOuterWidth(form1, 801);
    EXPECT_EQ(Panel3(form1)->width(), 396);
}

TEST_F(MainWindow, MenuCarriesItsCaptionsAndShortcuts) {
    // Each with its access key marked, which Alt and the letter press.
    EXPECT_EQ(Project1(form1)->title(), "&Project   ");
    EXPECT_EQ(Help1(form1)->title(), "&Help     ");
    struct Item {
        QAction* action;
        const char* caption;
        QKeySequence shortcut;
    };
    // An empty QKeySequence stands for an item that must have no shortcut.
    for (const Item& item :
         {Item{ItemNamed(form1, "Clear1"), "&New (Clear Panels)", QKeySequence("Ctrl+N")},
          Item{ItemNamed(form1, "Stayontop1"), "&Stay on top", QKeySequence("Ctrl+T")},
          Item{ItemNamed(form1, "Exit1"), "&Exit", QKeySequence()},
          Item{ItemNamed(form1, "Help2"), "&Help", QKeySequence()},
          Item{ItemNamed(form1, "About1"), "&About", QKeySequence()}}) {
        EXPECT_EQ(item.action->text(), item.caption);
        EXPECT_EQ(item.action->shortcut(), item.shortcut) << item.caption;
    }
    EXPECT_TRUE(ItemNamed(form1, "Stayontop1")->isCheckable());
    EXPECT_FALSE(ItemNamed(form1, "Stayontop1")->isChecked());
}

// The existing native window changes its stacking: a new one would flash and replace the
// window's taskbar entry.
TEST_F(MainWindow, CtrlTTogglesStayingOnTopOnTheSameWindowAndBack) {
    // A shortcut reaches its action only in the active window, so the key presses below depend on
    // this.
    form1.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form1));
    // The typed word serves as a witness: a window built anew would have lost it.
    QTest::keyClicks(RichEdit1(form1), "kept");
    const QWindow* nativeWindow = form1.windowHandle();
    const WId id = form1.winId();

    // On first, then off, so the second round starts from the state the first one left.
    for (const bool onTop : {true, false}) {
        SCOPED_TRACE(onTop ? "on top" : "back to normal");
        QTest::keyClick(&form1, Qt::Key_T, Qt::ControlModifier);
        EXPECT_EQ(ItemNamed(form1, "Stayontop1")->isChecked(), onTop);
        EXPECT_EQ(form1.windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        EXPECT_EQ(form1.windowHandle(), nativeWindow);
        EXPECT_EQ(form1.winId(), id);
        // The widget and its native window each hold their own flags, and changing one side need
        // not show on the other, so both are checked.
        EXPECT_EQ(form1.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        // QWidget::setWindowFlags() hides a window that is already shown, so staying visible is a
        // result worth checking.
        EXPECT_TRUE(form1.isVisible());
        EXPECT_TRUE(form1.isActiveWindow());
    }
    // Nothing started afresh: the titles stay.
    EXPECT_EQ(RichEdit1(form1)->toPlainText(), "kept");
    EXPECT_EQ(form1.windowTitle(), "Morvane v2.1");
}

TEST_F(MainWindow, ExitClosesTheWindow) {
    ItemNamed(form1, "Exit1")->trigger();
    EXPECT_FALSE(form1.isVisible());
}

TEST_F(MainWindow, PointerOverTheBottomBarShowsTheExtensionHint) {
    for (QWidget* widget : std::initializer_list<QWidget*>{Panel2(form1), SpeedButton1(form1)}) {
        // Resets the text for each widget; otherwise the second would pass on the hint the first
        // one left.
        form1.SetStatusText("before");
        MoveMouseOver(*widget);
        EXPECT_EQ(form1.StatusText(), kExtensionHint) << widget->objectName().toStdString();
    }
}

TEST_F(MainWindow, PointerMovesRecordTheRegionOfTheWindow) {
    struct Step {
        QWidget* over;
        int region;
    };
    // The order matters, since some widgets only keep what came before. The list, the button and
    // the bottom bar record 1 and the editor records 2, while the two header bars and the status
    // bar leave the last value alone. The editor is visited again before the button and the bottom
    // bar so that their 1 is a visible change.
    const Step steps[] = {
        {Panel5(form1), 0},       {RichEdit1(form1), 2}, {Panel6(form1), 2},
        {StatusBar1(form1), 2},   {ListBox1(form1), 1},  {RichEdit1(form1), 2},
        {SpeedButton1(form1), 1}, {RichEdit1(form1), 2}, {Panel2(form1), 1},
    };
    for (const Step& step : steps) {
        MoveMouseOver(*step.over);
        EXPECT_EQ(form1.PointerRegion(), step.region) << step.over->objectName().toStdString();
    }
    EXPECT_EQ(form1.StatusText(), kExtensionHint);
}

TEST_F(MainWindow, RenameButtonRenamesEveryListedFileToItsTitle) {
    // Covers an upper case extension, a lower case one and none at all. Together with the title
    // "Mr. Smith" it shows that a dot in a title is not taken for an extension: the result is "Mr.
    // Smith.txt".
    const std::vector<std::string> files = {MakeFile("IMG_001.JPG", "one"),
                                            MakeFile("notes.txt", "two"), MakeFile("README")};
    ASSERT_EQ(DragAndDrop(form1, *FileDrag(files), {ListBox1(form1)}), Qt::CopyAction);
    TypeTitles(*RichEdit1(form1), {"Beach", "Mr. Smith", "Info"});
    form1.SetStatusText("a location");

    QTest::mouseClick(SpeedButton1(form1), Qt::LeftButton);

    namespace fs = std::filesystem;
    EXPECT_EQ(Rows(), QStringList({"Beach.JPG", "Mr. Smith.txt", "Info"}));
    EXPECT_TRUE(fs::exists(PathIn("Beach.JPG")));
    EXPECT_TRUE(fs::exists(PathIn("Mr. Smith.txt")));
    EXPECT_TRUE(fs::exists(PathIn("Info")));
    for (const std::string& old : files) EXPECT_FALSE(fs::exists(old)) << old;
    EXPECT_EQ(form1.StatusText(), "");
    // Asserted rather than expected, because the checks below index the first alert.
    ASSERT_EQ(platform.alerts.size(), 1u);
    EXPECT_EQ(platform.alerts[0].kind, morvane::AlertKind::Information);
    EXPECT_EQ(platform.alerts[0].text, "       All Done           ");
    EXPECT_EQ(platform.alerts[0].dx, 96);
    EXPECT_EQ(platform.alerts[0].dy, 60);
    // The centre is the corner plus half the size. QRect::center() would differ by one for even
    // sizes: for a width of 800 at x 0 it gives 399, not 400.
    const QRect outer = form1.frameGeometry();
    EXPECT_EQ(platform.alerts[0].centre, (morvane::ScreenPoint{outer.x() + outer.width() / 2,
                                                               outer.y() + outer.height() / 2}));
}

TEST_F(MainWindow, ATitleKeepsItsAccentsAndNoBreakSpace) {
    const std::string file = MakeFile("a.jpg");
    ASSERT_EQ(DragAndDrop(form1, *FileDrag({file}), {ListBox1(form1)}), Qt::CopyAction);
    // QTextDocument::toPlainText() turns a no-break space into an ordinary one, so a title read
    // that way would produce a different file name and fail here.
    const QString title = QString::fromUtf8("Caf\u00e9\u00a0d\u00e9j\u00e0 vu");
    RichEdit1(form1)->setPlainText(title);

    QTest::mouseClick(SpeedButton1(form1), Qt::LeftButton);

    EXPECT_TRUE(std::filesystem::exists(PathIn((title + ".jpg").toStdString())));
    EXPECT_EQ(Rows(), QStringList({title + ".jpg"}));
}

TEST_F(MainWindow, RenameButtonWithEmptyPanelsOnlyReportsTheMissingFiles) {
    form1.SetStatusText("a location");
    QTest::mouseClick(SpeedButton1(form1), Qt::LeftButton);
    EXPECT_EQ(form1.StatusText(), "");
    // Both panels are empty, yet just one message may appear: the missing files are reported and
    // the missing titles are not.
    ASSERT_EQ(platform.alerts.size(), 1u);
    EXPECT_EQ(platform.alerts[0].kind, morvane::AlertKind::Error);
    EXPECT_EQ(platform.alerts[0].text,
              "No dropped file names found.\n\rDrop some files onto left panel and try again.");
}

TEST_F(MainWindow, ANameThatIsNotUtf8IsListedAndRenamed) {
    // These bytes are not valid UTF-8, so a path converted to text and back through UTF-8 would no
    // longer name the file.
    const std::string file = MakeFile("caf\xe9 \xff.jpg", "photo");
    ASSERT_EQ(DragAndDrop(form1, *FileDrag({file}), {ListBox1(form1)}), Qt::CopyAction);
    ASSERT_EQ(form1.Files().Count(), 1u);
    EXPECT_EQ(form1.Files().Location(0), file);
    // The row shows the decoded form, which is for reading; the list keeps the raw bytes checked
    // above for reaching the file.
    EXPECT_EQ(Rows(), QStringList({QFile::decodeName(QByteArray("caf\xe9 \xff.jpg"))}));

    TypeTitles(*RichEdit1(form1), {"Fixed"});
    QTest::mouseClick(SpeedButton1(form1), Qt::LeftButton);

    EXPECT_FALSE(std::filesystem::exists(file));
    std::ifstream renamed(PathIn("Fixed.jpg"));
    std::string content;
    renamed >> content;
    // The content shows that the very same file was moved, not that a new one was made under the
    // title.
    EXPECT_EQ(content, "photo");
    EXPECT_EQ(Rows(), QStringList({"Fixed.jpg"}));
}

}  // namespace
