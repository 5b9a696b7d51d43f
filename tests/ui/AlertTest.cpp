// The real alerts and error box: where they land, what they say, and the keys that close them.

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <functional>

#include "tests/ui/MainWindowHarness.h"
#include "ui/QtPlatform.h"

namespace {

// Opens real message boxes through QtPlatform and checks their position, wording, icon and closing
// keys. A test passes WhileShown a call that opens a box; a queued callback reads the box into a
// SeenBox and presses a key while that call is still blocked. The tests then compare the record
// with the expected values once the box is gone. They need the window exposed first, since
// positions are worked out from its frame.
struct SeenBox {
    bool found = false;
    QString caption;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QRect outer;
    int labelWidth = 0;
    bool closedByKey = false;
};

// Calls show, and while the modal box it opens is on the screen notes what it shows and presses
// key on it, as the user would.
SeenBox WhileShown(const std::function<void()>& show, Qt::Key key) {
    SeenBox seen;
    // Queued before show() because a modal box blocks there: its own event loop is what runs this
    // callback. Where the active modal widget is no QMessageBox, found stays false, which the
    // tests assert on before reading the rest.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen.found = true;
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.format = box->textFormat();
        seen.icon = box->icon();
        for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
        seen.outer = box->frameGeometry();
        // qt_msgbox_label is the object name Qt itself gives the label that holds a message box's
        // text.
        seen.labelWidth = box->findChild<QLabel*>("qt_msgbox_label")->width();
        QTest::keyClick(box, key);
        seen.closedByKey = !box->isVisible();
        // A key the box ignores would leave show() blocked for good, so the box is closed here and
        // closedByKey stays false.
        if (!seen.closedByKey) box->done(0);
    });
    show();
    return seen;
}

class RealAlert : public testing::Test {
protected:
    // Until the window is exposed its frame geometry may not be the final one, and WindowCentre
    // relies on it.
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    morvane::ScreenPoint WindowCentre() const {
        const QRect outer = window.frameGeometry();
        return {outer.x() + outer.width() / 2, outer.y() + outer.height() / 2};
    }

    // Declared before window, which is constructed with it and destroyed first.
    QtPlatform platform;
    TForm1 window{platform};
};

TEST_F(RealAlert, LandsAtTheWindowCentreLessItsOffsetAndClosesOnEnterOrEsc) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        window.move(100, 100);
        const morvane::ScreenPoint centre = platform.AlertCentre();
        ASSERT_EQ(centre, WindowCentre());
        const SeenBox seen = WhileShown(
            [&] {
                platform.CentredAlert(morvane::AlertKind::Error,
                                      "One or more dropped files were already on the list.", centre,
                                      161, 60);
            },
            key);
        ASSERT_TRUE(seen.found);
        // The offsets are subtracted from the centre to give the top left corner of the frame: a
        // centre of (500, 400) puts it at (339, 340).
        EXPECT_EQ(seen.outer.topLeft(), QPoint(centre.x - 161, centre.y - 60));
        EXPECT_TRUE(seen.closedByKey) << key;
    }
}

// Each axis falls back on its own. With centre.x at 400, a dx of 401 gives -1 and the box is
// centred across the screen, while a dx of 400 gives 0, which is still a valid position and is
// kept.
TEST_F(RealAlert, ANegativeCoordinateFallsBackToTheScreenCentredOne) {
    struct Case {
        int dx;
        int dy;
        bool xCentred;
        bool yCentred;
    };
    window.move(0, 0);
    const morvane::ScreenPoint centre = WindowCentre();
    for (const Case& c :
         {Case{centre.x + 1, 60, true, false}, Case{96, centre.y + 1, false, true},
          Case{centre.x + 50, centre.y + 50, true, true}, Case{centre.x, centre.y, false, false}}) {
        const SeenBox seen = WhileShown(
            [&] {
                platform.CentredAlert(morvane::AlertKind::Information, "       All Done           ",
                                      centre, c.dx, c.dy);
            },
            Qt::Key_Return);
        ASSERT_TRUE(seen.found);
        const QRect screen = window.screen()->availableGeometry();
        // Centred within the available area, which may not start at 0: a box 300 wide on an area
        // 800 wide starting at 0 stands at 250.
        const QPoint centred(screen.x() + (screen.width() - seen.outer.width()) / 2,
                             screen.y() + (screen.height() - seen.outer.height()) / 2);
        EXPECT_EQ(seen.outer.x(), c.xCentred ? centred.x() : centre.x - c.dx) << c.dx;
        EXPECT_EQ(seen.outer.y(), c.yCentred ? centred.y() : centre.y - c.dy) << c.dy;
    }
}

TEST_F(RealAlert, ShowsItsKindAsIconAndCaptionWithOneOkButton) {
    struct Case {
        morvane::AlertKind kind;
        const char* caption;
        QMessageBox::Icon icon;
    };
    for (const Case& c :
         {Case{morvane::AlertKind::Error, "Error", QMessageBox::Critical},
          Case{morvane::AlertKind::Information, "Information", QMessageBox::Information}}) {
        const SeenBox seen = WhileShown(
            [&] { platform.CentredAlert(c.kind, "text", platform.AlertCentre(), 96, 60); },
            Qt::Key_Return);
        ASSERT_TRUE(seen.found);
        EXPECT_EQ(seen.caption, c.caption);
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.buttons, QStringList({"OK"}));
    }
}

TEST_F(RealAlert, ShowsItsTextAsPlainLinesWithAmpersandsResolved) {
    const SeenBox seen = WhileShown(
        [&] {
            // The box's text() returns what it was given, so the platform itself must turn && into
            // & and the \n\r pair into one line break. The tags have to survive as typed, which
            // the plain text format sees to.
            platform.CentredAlert(morvane::AlertKind::Error,
                                  "\"<b>Tom && Jerry</b>\"\n\rContains a restricted character.",
                                  platform.AlertCentre(), 166, 70);
        },
        Qt::Key_Return);
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.text, "\"<b>Tom & Jerry</b>\"\nContains a restricted character.");
    EXPECT_EQ(seen.format, Qt::PlainText);
}

TEST_F(RealAlert, WrapsALongTextWithinHalfTheScreenWidth) {
    std::string words;
    // Twenty pieces make one line of 310 characters with no line break of its own, so the width
    // stays within the limit by wrapping at the spaces.
    for (int i = 0; i < 20; ++i) words += "renamed file " + std::to_string(i) + " ";
    const SeenBox seen = WhileShown(
        [&] {
            platform.CentredAlert(morvane::AlertKind::Error, words, platform.AlertCentre(), 0, 0);
        },
        Qt::Key_Return);
    ASSERT_TRUE(seen.found);
    EXPECT_LE(seen.labelWidth, window.screen()->availableGeometry().width() / 2);
}

TEST_F(RealAlert, ErrorBoxEndsItsTextWithAFullStop) {
    struct Case {
        QString text;
        QString shown;
    };
    // One text lacks the full stop and gains it; the other already has one and must not get a
    // second.
    for (const Case& c : {Case{"Cannot open file \"/a/list.txt\". Is a directory",
                               "Cannot open file \"/a/list.txt\". Is a directory."},
                          Case{"Already ends.", "Already ends."}}) {
        const SeenBox seen = WhileShown([&] { platform.ShowErrorBox(c.text); }, Qt::Key_Escape);
        ASSERT_TRUE(seen.found);
        EXPECT_EQ(seen.caption, "Morvane");
        EXPECT_EQ(seen.icon, QMessageBox::Critical);
        EXPECT_EQ(seen.text, c.shown);
        EXPECT_EQ(seen.format, Qt::PlainText);
        EXPECT_EQ(seen.buttons, QStringList({"OK"}));
        EXPECT_TRUE(seen.closedByKey);
    }
}

}  // namespace
