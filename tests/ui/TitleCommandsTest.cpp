// Keep One Column and Number Titles in the Qt window, their dialogs driven with real keys and
// clicks, and text pasted into the titles checked before it comes in, on real files.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QToolButton>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/ui/MainWindowHarness.h"
#include "window/TitleFile.h"

namespace {

// An episode table as a web page's copy gives it: a header, a row of tabs for each episode, and
// a line before the next season.
const QString kEpisodeTable = QString::fromUtf8(
    "No.\tTitle\tDirected by\tOriginal air date\n"
    "1\t\"Pilot\"\tJane Doe\tSeptember 22, 2004\n"
    "2\t\"Tabula Rasa\"\tJack Bender\tOctober 6, 2004\n"
    "3\t\"Walkabout\"\tJack Bender\tOctober 13, 2004\n"
    "Season 2");

template <typename Widget>
Widget& ChildOf(QWidget& parent, const char* name) {
    auto* child = parent.findChild<Widget*>(name);
    if (!child) throw std::runtime_error(std::string("no widget ") + name);
    return *child;
}

QStringList Items(const QListWidget& list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i) items << list.item(i)->text();
    return items;
}

void Click(QWidget& button) {
    QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
}

class TitleCommands : public ActiveWindowFixture {
protected:
    static void Settle() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // Replaces the titles as a paste does, from the clipboard.
    void PasteTitles(const QString& text) {
        QApplication::clipboard()->setText(text);
        RichEdit1(form1)->setFocus();
        RichEdit1(form1)->selectAll();
        QTest::keyClick(RichEdit1(form1), Qt::Key_V, Qt::ControlModifier);
        Settle();
    }

    // The dialog that open shows, driven by step once it is the active window, as a window
    // manager makes it; then the main window is active again.
    void WithDialog(const std::function<void()>& open, const std::function<void(QDialog&)>& step) {
        WhileModal(open, [&](QDialog& dialog) {
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }));
            step(dialog);
        });
        form1.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form1));
        RichEdit1(form1)->setFocus();
    }

    void Keys(Qt::Key key) {
        QTest::keyClick(RichEdit1(form1), key, Qt::ControlModifier | Qt::ShiftModifier);
        Settle();
    }

    QString Text() const {
        return RichEdit1(form1)->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
    }

    void SelectLines(int first, int lastLine, int lastColumn) {
        QTextCursor selection(RichEdit1(form1)->document()->findBlockByNumber(first));
        selection.setPosition(
            RichEdit1(form1)->document()->findBlockByNumber(lastLine).position() + lastColumn,
            QTextCursor::KeepAnchor);
        RichEdit1(form1)->setTextCursor(selection);
    }
};

// Every control a dialog shows has a name a screen reader reads, and a label's is what it shows.
void ExpectNamedControls(QDialog& dialog) {
    for (QWidget* child : dialog.findChildren<QWidget*>()) {
        const bool control = qobject_cast<QLabel*>(child) || qobject_cast<QListWidget*>(child) ||
                             qobject_cast<QAbstractButton*>(child) ||
                             qobject_cast<QComboBox*>(child) || qobject_cast<QSpinBox*>(child);
        if (!control || !child->isVisibleTo(&dialog)) continue;
        EXPECT_FALSE(child->objectName().isEmpty());
        EXPECT_FALSE(child->accessibleName().isEmpty()) << child->objectName().toStdString();
        if (auto* label = qobject_cast<QLabel*>(child)) {
            EXPECT_EQ(label->accessibleName(), label->text()) << child->objectName().toStdString();
        }
    }
}

// The table pasted says it holds columns; the dialog offers each column with its first cells and
// the header and footer lines; the column kept is one edit that Ctrl+Z takes back, and the titles
// tidied and numbered rename the files.
TEST_F(TitleCommands, AnEpisodeTablePastedKeptTidiedAndNumberedRenamesTheFiles) {
    ListFiles({"e1.mkv", "e2.mkv", "e3.mkv"});
    Settle();
    PasteTitles(kEpisodeTable);
    EXPECT_EQ(form1.StatusText(),
              "The titles hold 4 columns, parted by tabs: Keep One Column keeps one.");

    QStringList columns;
    QStringList headers;
    bool leaveOut = false;
    WithDialog([&] { Keys(Qt::Key_K); },
               [&](QDialog& dialog) {
                   EXPECT_EQ(dialog.objectName(), "KeepColumnDialog");
                   EXPECT_EQ(dialog.windowTitle(), "Keep One Column");
                   ExpectNamedControls(dialog);
                   auto& list = ChildOf<QListWidget>(dialog, "ColumnList");
                   columns = Items(list);
                   headers = Items(ChildOf<QListWidget>(dialog, "HeaderLineList"));
                   leaveOut = ChildOf<QCheckBox>(dialog, "LeaveOutBox").isChecked();
                   EXPECT_EQ(list.currentRow(), 1);
                   EXPECT_TRUE(list.hasFocus());
                   // Down and Up again come back to the titles' column.
                   QTest::keyClick(&list, Qt::Key_Down);
                   EXPECT_EQ(list.currentRow(), 2);
                   QTest::keyClick(&list, Qt::Key_Up);
                   Click(ChildOf<QPushButton>(dialog, "KeepButton"));
               });
    EXPECT_EQ(columns, (QStringList{QString::fromUtf8("Column 1: No. \u2013 1, 2, 3"),
                                    QString::fromUtf8("Column 2: Title \u2013 \"Pilot\", \"Tabula "
                                                      "Rasa\", \"Walkabout\""),
                                    QString::fromUtf8("Column 3: Directed by \u2013 Jane Doe, "
                                                      "Jack Bender, Jack Bender"),
                                    QString::fromUtf8("Column 4: Original air date \u2013 "
                                                      "September 22, 2004, October 6, 2004, "
                                                      "October 13, 2004")}));
    EXPECT_EQ(headers, (QStringList{"Line 1: No. | Title | Directed by | Original air date",
                                    "Line 5: Season 2"}));
    EXPECT_TRUE(leaveOut);
    EXPECT_EQ(Text(), "\"Pilot\"\n\"Tabula Rasa\"\n\"Walkabout\"");
    EXPECT_EQ(form1.StatusText(),
              "Kept column 2 of 4. Left out 2 lines that looked like a header or footer.");
    QTest::keyClick(RichEdit1(form1), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(), kEpisodeTable);
    RichEdit1(form1)->redo();

    Keys(Qt::Key_T);
    EXPECT_EQ(Text(), "Pilot\nTabula Rasa\nWalkabout");
    WithDialog([&] { Keys(Qt::Key_N); },
               [&](QDialog& dialog) {
                   EXPECT_EQ(dialog.objectName(), "NumberTitlesDialog");
                   auto& style = ChildOf<QComboBox>(dialog, "StyleBox");
                   EXPECT_TRUE(style.hasFocus());
                   QTest::keyClick(&style, Qt::Key_Down);
                   QTest::keyClick(&style, Qt::Key_Down);
                   QTest::keyClick(&dialog, Qt::Key_Return);
               });
    EXPECT_EQ(Text(), "S01E01 - Pilot\nS01E02 - Tabula Rasa\nS01E03 - Walkabout");
    EXPECT_EQ(form1.StatusText(), "Numbered 3 titles.");

    SpeedButton1(form1)->click();
    Settle();
    for (const char* renamed :
         {"S01E01 - Pilot.mkv", "S01E02 - Tabula Rasa.mkv", "S01E03 - Walkabout.mkv"})
        EXPECT_TRUE(std::filesystem::exists(PathIn(renamed))) << renamed;
}

// Unticked, the header and footer stay, whole; Esc leaves the titles as they were.
TEST_F(TitleCommands, KeepOneColumnKeepsTheHeaderWhereUntickedAndEscChangesNothing) {
    PasteTitles(kEpisodeTable);
    WithDialog([&] { ItemNamed(form1, "KeepColumn1")->trigger(); },
               [&](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(Text(), kEpisodeTable);

    WithDialog([&] { Keys(Qt::Key_K); },
               [&](QDialog& dialog) {
                   auto& list = ChildOf<QListWidget>(dialog, "ColumnList");
                   QTest::keyClick(&list, Qt::Key_Down);
                   auto& leaveOut = ChildOf<QCheckBox>(dialog, "LeaveOutBox");
                   leaveOut.setFocus();
                   QTest::keyClick(&leaveOut, Qt::Key_Space);
                   EXPECT_FALSE(leaveOut.isChecked());
                   QTest::keyClick(&leaveOut, Qt::Key_Return);
               });
    EXPECT_EQ(Text(), "Directed by\nJane Doe\nJack Bender\nJack Bender\nSeason 2");
    EXPECT_EQ(form1.StatusText(), "Kept column 3 of 4.");

    // Lines without columns open no dialog.
    PasteTitles("Pilot\nRiver");
    Keys(Qt::Key_K);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(form1.StatusText(), "The titles hold no columns to keep one of.");
}

// On a selection that ends inside a line, the dialog numbers the lines it touches; its fields
// show each change in the first title's preview, and the season only for episodes.
TEST_F(TitleCommands, NumberTitlesNumbersTheSelectedLinesFromTheStartTyped) {
    PasteTitles("Pilot\nRiver\nLake");
    SelectLines(1, 2, 2);
    QString scope;
    QStringList previews;
    bool seasonBefore = true;
    bool seasonAfter = false;
    WithDialog([&] { Keys(Qt::Key_N); },
               [&](QDialog& dialog) {
                   ExpectNamedControls(dialog);
                   scope = ChildOf<QLabel>(dialog, "ScopeLabel").text();
                   auto& preview = ChildOf<QLabel>(dialog, "PreviewText");
                   previews << preview.text();
                   seasonBefore = ChildOf<QSpinBox>(dialog, "SeasonBox").isVisible();
                   auto& style = ChildOf<QComboBox>(dialog, "StyleBox");
                   QTest::keyClick(&style, Qt::Key_Down);
                   previews << preview.text();
                   QTest::keyClick(&style, Qt::Key_Down);
                   seasonAfter = ChildOf<QSpinBox>(dialog, "SeasonBox").isVisible();
                   auto& start = ChildOf<QSpinBox>(dialog, "StartBox");
                   start.setFocus();
                   QTest::keyClick(&start, Qt::Key_A, Qt::ControlModifier);
                   QTest::keyClicks(&start, "7");
                   auto& digits = ChildOf<QSpinBox>(dialog, "DigitsBox");
                   EXPECT_EQ(digits.value(), 2);
                   digits.setFocus();
                   QTest::keyClick(&digits, Qt::Key_Up);
                   previews << preview.text();
                   Click(ChildOf<QPushButton>(dialog, "NumberButton"));
               });
    EXPECT_EQ(scope, "Numbers the 2 selected titles.");
    EXPECT_EQ(previews, (QStringList{"01 - River", "1. River", "S01E007 - River"}));
    EXPECT_FALSE(seasonBefore);
    EXPECT_TRUE(seasonAfter);
    EXPECT_EQ(Text(), "Pilot\nS01E007 - River\nS01E008 - Lake");
    EXPECT_EQ(form1.StatusText(), "Numbered 2 titles.");
    QTest::keyClick(RichEdit1(form1), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(), "Pilot\nRiver\nLake");

    WithDialog([&] { Keys(Qt::Key_N); },
               [&](QDialog& dialog) { Click(ChildOf<QPushButton>(dialog, "CancelButton")); });
    EXPECT_EQ(Text(), "Pilot\nRiver\nLake");
}

// Text that is no list of titles is refused with the error box and leaves the titles; a long one
// comes in only where the user agrees.
TEST_F(TitleCommands, PastedTextIsRefusedOrAskedAboutBeforeItComesIn) {
    PasteTitles("Pilot");
    PasteTitles(QString::fromLatin1("\x01\x02\x03\x04\x05 a"));
    EXPECT_EQ(Text(), "Pilot");
    ASSERT_EQ(platform.errorBoxes.size(), 1u);
    EXPECT_EQ(platform.errorBoxes[0],
              "The pasted text is not a list of titles: it is mostly control characters.");

    const QString many = QString("Title\n").repeated(morvane::kManyTitleLines + 1);
    platform.answer = [](const morvane::Question& question) { return question.escapeButton; };
    PasteTitles(many);
    EXPECT_EQ(Text(), "Pilot");
    ASSERT_EQ(platform.questions.size(), 1u);
    EXPECT_EQ(platform.questions[0].text,
              "The pasted text holds 100001 lines. Paste them all as titles?");
    platform.answer = nullptr;
    PasteTitles(many);
    EXPECT_EQ(RichEdit1(form1)->document()->blockCount(),
              static_cast<int>(morvane::kManyTitleLines) + 2);
}

}  // namespace
