// How the windows look whatever the machine provides: every fixed-size text fits its box in each
// common face, and the two panels keep dark text on white under a dark desktop theme.
//
// The build runs the font cases once more for each common face, with a font configuration that
// holds that face alone and names it in MORVANE_EXPECTED_FACE.

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolButton>
#include <cmath>

#include "tests/ui/MainWindowHarness.h"

namespace {

// Judges appearance by measurement: text sizes come from the widgets' own font metrics, colours
// from the pixels of a grabbed widget. The font tests walk the windows of AllWindows(), work out
// the rectangle a text needs and compare it with the widget's geometry, so the same checks serve
// whichever face is installed. The colour tests hand InkOn a widget, a text area and a blank
// point, then hold the returned paper and contrast against fixed limits. DarkTheme replaces the
// palette of the whole application, which outlives the fixture, so it has to put the old one back.
class Fonts : public MainWindowFixture {
protected:
    std::vector<QWidget*> AllWindows() { return {&form1, &form2, &form3, &form4}; }
};

std::string NameOf(const QWidget& widget) {
    return widget.window()->objectName().toStdString() + "." + widget.objectName().toStdString();
}

// Where a label draws its text, in its window's coordinates.
QRect DrawnText(const QLabel& label) {
    // Without the wrap flag the metrics would measure a wrapped label as one long line and report
    // it as too wide.
    const int wrap = label.wordWrap() ? Qt::TextWordWrap : 0;
    // The alignment flags place the rectangle as well as size it. It may grow beyond
    // contentsRect() when the text does not fit, which is what the callers look for.
    const QRect drawn = label.fontMetrics().boundingRect(
        label.contentsRect(), static_cast<int>(label.alignment()) | wrap, label.text());
    // Child widgets are only shifted within their window, so mapping one corner is enough and the
    // size carries over.
    return QRect(label.mapTo(label.window(), drawn.topLeft()), drawn.size());
}

// geometry() is given in the parent's coordinates, as rect() is, so the two compare directly.
// Touching the parent's edge still counts as inside, and a widget without a parent passes.
bool Inside(const QWidget& widget) {
    const QWidget* parent = widget.parentWidget();
    return !parent || parent->rect().contains(widget.geometry());
}

TEST_F(Fonts, EveryWindowDrawsInTheSameFace) {
    // A face that more than one foundry makes is named with its foundry in brackets.
    const QString face = QFontInfo(form1.font()).family().section(" [", 0, 0);
    // An unset variable reads as empty. An ordinary run then checks only that the widgets agree
    // with the main window, not which face they use.
    const QByteArray expected = qgetenv("MORVANE_EXPECTED_FACE");
    if (!expected.isEmpty()) {
        EXPECT_EQ(face, QString::fromUtf8(expected));
    }
    for (QWidget* window : AllWindows()) {
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget) ||
                widget == ListBox1(form1) || widget == RichEdit1(form1)) {
                // QFontInfo reports the face that font matching really picked; the family in QFont
                // is only the one asked for.
                EXPECT_EQ(QFontInfo(widget->font()).family().section(" [", 0, 0), face)
                    << NameOf(*widget);
            }
        }
    }
}

TEST_F(Fonts, NoLabelIsCutOrDrawnOverAnother) {
    for (QWidget* window : AllWindows()) {
        std::vector<std::pair<QLabel*, QRect>> drawn;
        for (QLabel* label : window->findChildren<QLabel*>()) {
            // isVisibleTo() asks whether the label would show once its window does. Plain
            // isVisible() would skip the labels of a window that has not been shown.
            if (label->text().isEmpty() || !label->isVisibleTo(window)) continue;
            // The status bar's line may run past a narrow window; its height is fixed all the same.
            const bool clipsItsEnd = label->parentWidget() == StatusBar1(form1);
            const QRect text = DrawnText(*label);
            // Brought to window coordinates like the drawn text, so that the two rectangles can be
            // compared.
            const QRect box(label->mapTo(window, label->contentsRect().topLeft()),
                            label->contentsRect().size());
            EXPECT_TRUE(clipsItsEnd ? text.height() <= box.height() : box.contains(text))
                << NameOf(*label) << ": text needs " << text.width() << " x " << text.height()
                << ", its box is " << box.width() << " x " << box.height();
            EXPECT_TRUE(Inside(*label)) << NameOf(*label);
            // The status line stays out of the overlap check because its measured text may reach
            // past its box, over places where it is never painted.
            if (!clipsItsEnd) drawn.emplace_back(label, text);
        }
        // Starting j after i compares each pair once and no label with itself.
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            for (std::size_t j = i + 1; j < drawn.size(); ++j) {
                // A badge's digit sits on its header bar by design.
                if (drawn[i].first->parentWidget() == drawn[j].first ||
                    drawn[j].first->parentWidget() == drawn[i].first)
                    continue;
                // Compares the drawn texts, not the label boxes: boxes may overlap as long as the
                // words in them do not.
                EXPECT_FALSE(drawn[i].second.intersects(drawn[j].second))
                    << NameOf(*drawn[i].first) << " and " << NameOf(*drawn[j].first);
            }
        }
    }
}

TEST_F(Fonts, EveryButtonShowsItsWholeCaption) {
    for (QWidget* window : AllWindows()) {
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (button->text().isEmpty()) continue;
            // The width needed depends on the kind of button: a push button whose caption measures
            // 60 must be at least 68 wide, while other buttons use the size hint, which also
            // covers an icon or indicator.
            const QFontMetrics metrics = button->fontMetrics();
            // A push button's hint has a style minimum; its caption needs its text and margins.
            const int width = qobject_cast<QPushButton*>(button)
                                  ? metrics.horizontalAdvance(button->text()) + 8
                                  : button->sizeHint().width();
            EXPECT_LE(width, button->width()) << NameOf(*button);
            // The taller of text and icon decides, with two pixels to spare: a 15 pixel font
            // beside a 16 pixel icon needs a button 18 high.
            EXPECT_LE(std::max(metrics.height(), button->iconSize().height()) + 2, button->height())
                << NameOf(*button);
            EXPECT_TRUE(Inside(*button)) << NameOf(*button);
        }
    }
}

TEST_F(Fonts, AListRowHoldsItsName) {
    // 16 is the row height that ListRowsAreSixteenPixelsHigh expects, so a taller font would be
    // cut in the list.
    EXPECT_LE(ListBox1(form1)->fontMetrics().height(), 16);
}

// ---- dark desktop themes

QPalette DarkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, QColor(238, 238, 236));
    dark.setColor(QPalette::Base, QColor(45, 45, 45));
    dark.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    dark.setColor(QPalette::Text, QColor(238, 238, 236));
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, QColor(238, 238, 236));
    dark.setColor(QPalette::Highlight, QColor(21, 83, 158));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    return dark;
}

// Undoes the gamma curve of each channel before weighting it. The weights add up to 1, so black
// gives 0 and white gives 1.
double Luminance(QColor colour) {
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

// Sorting the two values first makes the argument order irrelevant. The result runs from 1 for
// equal colours to 1.05 / 0.05 = 21 for black on white, and the added 0.05 keeps the divisor above
// zero.
double Contrast(QColor a, QColor b) {
    const double light = std::max(Luminance(a), Luminance(b));
    const double dark = std::min(Luminance(a), Luminance(b));
    return (light + 0.05) / (dark + 0.05);
}

struct Ink {
    QColor paper;
    double contrast;
};

// The paper is the colour at `blank`; the ink is the colour in `text` that differs most from it.
Ink InkOn(QWidget& widget, QRect text, QPoint blank) {
    // grab() renders the widget without needing it on the screen. Widget coordinates are then used
    // as image pixels, which holds at a device pixel ratio of 1.
    const QImage image = widget.grab().toImage();
    // 1.0 is the lowest possible contrast, so an area where nothing was drawn fails any
    // readability check.
    Ink ink{image.pixelColor(blank), 1.0};
    // QRect's bottom() and right() are the last pixels inside it, hence the inclusive bounds.
    for (int y = text.top(); y <= text.bottom(); ++y) {
        for (int x = text.left(); x <= text.right(); ++x)
            ink.contrast = std::max(ink.contrast, Contrast(ink.paper, image.pixelColor(x, y)));
    }
    return ink;
}

class DarkTheme : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        light_ = QApplication::palette();
        // Set after the window is up, so the tests also cover a theme that changes while the
        // program runs. The old palette must be saved before this.
        QApplication::setPalette(DarkPalette());
        QCoreApplication::processEvents();
    }
    // Without this the light theme tests that run later in the same process would get the dark
    // palette.
    void TearDown() override { QApplication::setPalette(light_); }

private:
    QPalette light_;
};

constexpr double kReadable = 4.5;

// A paper luminance above 0.9 already means near white, so the contrast can only come from darker
// ink: on pure white, 4.5 allows an ink luminance of about 0.18 at most.
void ExpectDarkOnWhite(const Ink& ink, const char* what) {
    EXPECT_GT(Luminance(ink.paper), 0.9) << what << " paper is " << ink.paper.name().toStdString();
    EXPECT_GE(ink.contrast, kReadable) << what;
}

TEST_F(DarkTheme, BothPanelsKeepDarkTextOnWhite) {
    const std::string file = MakeFile("WWWWWWWW.jpg");
    ASSERT_EQ(DragAndDrop(form1, *FileDrag({file}), {ListBox1(form1)}), Qt::CopyAction);
    RichEdit1(form1)->setPlainText("WWWWWWWW");

    QWidget* list = ListBox1(form1)->viewport();
    const QRect row = ListBox1(form1)->visualItemRect(ListBox1(form1)->item(0));
    // Four pixels above the lower edge, well below the single row, so the sample is bare paper.
    const QPoint belowRows(list->width() / 2, list->height() - 4);
    ExpectDarkOnWhite(InkOn(*list, row, belowRows), "list");

    QWidget* editor = RichEdit1(form1)->viewport();
    const QRect line = RichEdit1(form1)->cursorRect(QTextCursor(RichEdit1(form1)->document()));
    // The caret's rectangle supplies the top and height of the first line; it is too narrow to
    // hold the text, so it is widened to half the editor.
    const QRect firstLine(0, line.top(), editor->width() / 2, line.height());
    ExpectDarkOnWhite(InkOn(*editor, firstLine, {editor->width() / 2, editor->height() - 4}),
                      "editor");
}

TEST_F(DarkTheme, ASelectedRowStaysReadable) {
    const std::string file = MakeFile("WWWWWWWW.jpg");
    ASSERT_EQ(DragAndDrop(form1, *FileDrag({file}), {ListBox1(form1)}), Qt::CopyAction);
    ListBox1(form1)->item(0)->setSelected(true);
    QWidget* list = ListBox1(form1)->viewport();
    const QRect row = ListBox1(form1)->visualItemRect(ListBox1(form1)->item(0));
    // The paper is sampled near the right end of the row, past the short name, to get the
    // background the selected row is drawn on. That need not be white, so only the contrast is
    // checked.
    EXPECT_GE(InkOn(*list, row, {row.right() - 2, row.center().y()}).contrast, kReadable);
}

// The counts turn red when files and titles differ; the red reads on the status bar's own
// colour, light or dark.
void ExpectReadableRedCounts(TForm1& form, const std::string& file) {
    ASSERT_EQ(DragAndDrop(form, *FileDrag({file}), {ListBox1(form)}), Qt::CopyAction);
    QCoreApplication::processEvents();
    const auto* counts = StatusBar1(form)->findChild<QLabel*>("Counts1");
    ASSERT_EQ(counts->text(), "1 file, 0 titles: 1 file has no title");
    const QColor red = counts->palette().color(QPalette::WindowText);
    // Red must lead both other channels by more than 100: (220, 50, 40) passes because 220 is
    // above 150.
    EXPECT_GT(red.red(), std::max(red.green(), red.blue()) + 100) << red.name().toStdString();
    const QImage bar = StatusBar1(form)->grab().toImage();
    const QRect text = counts->geometry();
    // One pixel left of the label shows the bar's own colour. This checks the colour the label is
    // given, the next check the pixels really painted. The label's geometry fits the bar's image
    // as long as the label sits directly on the bar.
    EXPECT_GE(Contrast(bar.pixelColor(text.left() - 1, text.center().y()), red), kReadable);
    EXPECT_GE(InkOn(*StatusBar1(form), text, {text.left() - 1, text.center().y()}).contrast,
              kReadable);
}

TEST_F(DarkTheme, TheCountsRedReadsOnADarkStatusBar) {
    ExpectReadableRedCounts(form1, MakeFile("a.jpg"));
}

class LightTheme : public MainWindowFixture {};

TEST_F(LightTheme, TheCountsRedReadsOnALightStatusBar) {
    ExpectReadableRedCounts(form1, MakeFile("a.jpg"));
}

TEST_F(DarkTheme, TheHelpTextStaysDarkOnItsWhitePanel) {
    QLabel* text = form3.Label1;
    // The blank point is the lower left corner pixel of the label, taken as free of letters.
    const Ink ink = InkOn(*form3.Panel1, text->geometry(), {text->x(), text->geometry().bottom()});
    ExpectDarkOnWhite(ink, "help text");
}

}  // namespace
