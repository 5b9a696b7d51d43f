// The panels as one view of the batch: rows level with lines whichever panel scrolls, each
// title's final extension painted beside it, marks and reasons on the titles the batch would
// refuse, and the caret on the title a refused batch names.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>
#include <functional>
#include <string>
#include <vector>

#include "core/AlertPlacement.h"
#include "core/BatchChecks.h"
#include "core/FileList.h"
#include "tests/ui/MainWindowHarness.h"
#include "window/FolderRows.h"

#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace {

const QColor kRefusalColour(220, 0, 0);
const QColor kWarningColour(225, 150, 0);

enum class Mark { None, Warning, Refusal };

void PrintTo(Mark mark, std::ostream* out) {
    *out << (mark == Mark::None ? "none" : mark == Mark::Warning ? "warning" : "refusal");
}

QString Shown(const std::string& alertText) {
    return QString::fromStdString(morvane::AlertDisplayText(alertText));
}

class Preview : public MainWindowFixture {
public:
    TForm1& Window() { return form1; }
    QPlainTextEdit* Editor() { return RichEdit1(form1); }
    // Drops a title file holding text, in UTF-8, onto the editor.
    void LoadTitles(const QString& text) {
        const std::string list = MakeFile("titles.txt", text.toStdString());
        MoveMouseOver(*RichEdit1(form1));
        ASSERT_EQ(DragAndDrop(form1, *FileDrag({list}), {RichEdit1(form1)}), Qt::CopyAction);
    }

protected:
    // Lists files by a drop, and lets the rows settle.
    void ListFiles(const std::vector<std::string>& names) {
        MainWindowFixture::ListFiles(names);
        Settle();
    }

    // Types the titles into the editor key by key, a line break between them.
    void TypeTitles(const std::vector<std::string>& titles) {
        RichEdit1(form1)->setFocus();
        for (std::size_t i = 0; i < titles.size(); ++i) {
            if (i > 0) QTest::keyClick(RichEdit1(form1), Qt::Key_Return);
            QTest::keyClicks(RichEdit1(form1), QString::fromStdString(titles[i]));
        }
        Settle();
    }

    static void Settle() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    void PlaceCaret(int line, int column) {
        QTextCursor caret(RichEdit1(form1)->document()->findBlockByNumber(line));
        caret.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
        RichEdit1(form1)->setTextCursor(caret);
    }

    int CaretLine() const { return RichEdit1(form1)->textCursor().blockNumber(); }

    // The rectangle of a line in the editor's viewport: its whole width, one line high.
    QRect LineRect(int line) const {
        const QTextBlock block = RichEdit1(form1)->document()->findBlockByNumber(line);
        const QRect caret = RichEdit1(form1)->cursorRect(QTextCursor(block));
        return {0, caret.top(), RichEdit1(form1)->viewport()->width(), 16};
    }

    // The mark painted on a line, told by its colour.
    Mark MarkOn(int line) const {
        const QImage image = RichEdit1(form1)->viewport()->grab().toImage();
        const QRect rect = LineRect(line) & image.rect();
        Mark mark = Mark::None;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel == kRefusalColour) return Mark::Refusal;
                if (pixel == kWarningColour) mark = Mark::Warning;
            }
        }
        return mark;
    }

    // What a pointer resting on the line shows.
    QString TooltipOn(int line) const {
        // A tooltip hides only after a delay: one the editor leaves standing shows nothing new.
        const QString standing = "standing";
        QToolTip::showText(RichEdit1(form1)->mapToGlobal(QPoint(0, 0)), standing);
        const QPoint at = LineRect(line).topLeft() + QPoint(3, 8);
        QHelpEvent help(QEvent::ToolTip, at, RichEdit1(form1)->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(RichEdit1(form1)->viewport(), &help);
        const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
        return shown == standing ? QString() : shown;
    }

    // What a screen reader reads for the editor.
    QString EditorDescription() const {
        return QAccessible::queryAccessibleInterface(RichEdit1(form1))
            ->text(QAccessible::Description);
    }

    int FirstVisibleLine() const {
        return RichEdit1(form1)->cursorForPosition(QPoint(1, 1)).blockNumber();
    }
    int FirstVisibleRow() const { return ListBox1(form1)->indexAt(QPoint(1, 1)).row(); }

    // Where a line and a row start, in the window.
    int LineTop(int line) const {
        return RichEdit1(form1)->viewport()->mapTo(&form1, LineRect(line).topLeft()).y();
    }
    int RowTop(int row) const {
        const QRect rect = ListBox1(form1)->visualItemRect(ListBox1(form1)->item(row));
        return ListBox1(form1)->viewport()->mapTo(&form1, rect.topLeft()).y();
    }

    QLabel* Counts() const { return StatusBar1(form1)->findChild<QLabel*>("Counts1"); }

    // Whether a row of the list carries the refusal mark, told by its colour.
    bool RowMarked(int row) const {
        const QImage image = ListBox1(form1)->viewport()->grab().toImage();
        const QRect rect = ListBox1(form1)->visualItemRect(ListBox1(form1)->item(row));
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                if (image.pixelColor(x, y) == kRefusalColour) return true;
            }
        }
        return false;
    }

    // What a pointer resting on the row shows, and what a screen reader reads as its description.
    QString RowTooltip(int row) const {
        const QString standing = "standing";
        QToolTip::showText(ListBox1(form1)->mapToGlobal(QPoint(0, 0)), standing);
        const QPoint at =
            ListBox1(form1)->visualItemRect(ListBox1(form1)->item(row)).topLeft() + QPoint(3, 8);
        QHelpEvent help(QEvent::ToolTip, at, ListBox1(form1)->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(ListBox1(form1)->viewport(), &help);
        const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
        return shown == standing ? QString() : shown;
    }
    QString RowDescription(int row) const {
        // The offscreen platform runs no screen reader, so the list's accessible rows hear of no
        // change to the rows: each reading starts afresh, as one that heard of them would.
        QAccessible::deleteAccessibleInterface(
            QAccessible::uniqueId(QAccessible::queryAccessibleInterface(ListBox1(form1))));
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(ListBox1(form1));
        return list->child(row)->text(QAccessible::Description);
    }

    static QString WithoutFolderNote(QString text) {
        return text.remove(
            QRegularExpression("\\n?" + QRegularExpression::escape(morvane::kFolderRowNote) + "$"));
    }

    // Removes the row with the Delete key, as a user does.
    void RemoveRow(int row) {
        ListBox1(form1)->setFocus();
        ListBox1(form1)->setCurrentRow(row);
        QTest::keyClick(ListBox1(form1), Qt::Key_Delete);
    }

    // Each row's mark, as the reason shown on it; the same on the pointer and to a screen reader.
    // A folder's row says besides that it renames the folder, which is no mark.
    QStringList RowReasons() {
        Settle();
        QStringList reasons;
        for (int row = 0; row < ListBox1(form1)->count(); ++row) {
            const QString reason = WithoutFolderNote(RowTooltip(row));
            EXPECT_EQ(WithoutFolderNote(RowDescription(row)), reason) << "row " << row;
            EXPECT_EQ(RowMarked(row), !reason.isEmpty()) << "row " << row;
            reasons << reason;
        }
        return reasons;
    }

    // What a screen reader reads as a widget's name.
    static QString ReaderName(QWidget& widget) {
        return QAccessible::queryAccessibleInterface(&widget)->text(QAccessible::Name);
    }
};

// ---- Marks and their reasons

struct MarkedTitle {
    std::string title;
    Mark mark;
    std::string reason;  // the alert's text; empty for none
};

TEST_F(Preview, EachTitleTheBatchWouldRefuseIsMarkedWithItsAlertsWords) {
    MakeFile("taken.JPG");
    const std::string tooLong(260, 'x');
    const std::string lineBreak(morvane::kAlertLineBreak);
    const std::string tidyMends = lineBreak + lineBreak + "Tidy Titles removes them.";
    const std::vector<MarkedTitle> cases = {
        {"Beach", Mark::None, ""},
        {"a?b", Mark::Refusal, morvane::RestrictedCharacterAlert("a?b").text + tidyMends},
        {"", Mark::Refusal, morvane::RestrictedCharacterAlert("").text},
        {"notes.txt", Mark::Refusal, morvane::ExtensionAlert().text},
        {tooLong, Mark::Refusal, morvane::NameTooLongAlert(tooLong).text},
        {"taken", Mark::Refusal, morvane::TakenNameAlert("taken.JPG").text},
        {"twin", Mark::Refusal, morvane::DuplicateNameAlert("twin").text},
        {"twin", Mark::Refusal, morvane::DuplicateNameAlert("twin").text},
        {" Space", Mark::Warning,
         "\" Space.JPG\"" + lineBreak +
             "This title starts or ends with a space, which the new name keeps." + tidyMends},
        {"Photo.", Mark::Warning,
         "\"Photo..JPG\"" + lineBreak + "This title ends with a dot, which the new name keeps." +
             tidyMends},
        {"No\xC2\xA0"
         "break",
         Mark::Warning,
         "\"No\xC2\xA0"
         "break.JPG\"" +
             lineBreak +
             "This title holds a no-break space, which does not show but the new name keeps." +
             tidyMends},
    };
    std::vector<std::string> names;
    std::vector<std::string> titles;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        names.push_back("f" + std::to_string(i) + ".JPG");
        titles.push_back(cases[i].title);
    }
    ListFiles(names);
    TypeTitles(titles);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i) + " \"" + cases[i].title + "\"");
        const int line = static_cast<int>(i);
        EXPECT_EQ(MarkOn(line), cases[i].mark);
        EXPECT_EQ(TooltipOn(line), Shown(cases[i].reason));
        PlaceCaret(line, 0);
        EXPECT_EQ(EditorDescription(), Shown(cases[i].reason));
    }

    // Mended, a line is fine again; changing one of two twins clears both.
    PlaceCaret(1, 2);
    QTest::keyClick(RichEdit1(form1), Qt::Key_Backspace);
    PlaceCaret(7, 4);
    QTest::keyClicks(RichEdit1(form1), "2");
    for (const int line : {1, 6, 7}) {
        SCOPED_TRACE("line " + std::to_string(line));
        EXPECT_EQ(MarkOn(line), Mark::None);
        EXPECT_EQ(TooltipOn(line), "");
    }
    EXPECT_EQ(RichEdit1(form1)->toPlainText().split('\n').mid(6, 2),
              QStringList({"twin", "twin2"}));
}

TEST_F(Preview, RowsWithoutTitlesAndLinesWithoutFilesAreShownAsSuchAndCounted) {
    ListFiles({"a.jpg", "b.jpg", "c.jpg"});
    TypeTitles({"x", "y"});
    EXPECT_EQ(Counts()->text(), "3 files, 2 titles: 1 file has no title");
    EXPECT_EQ(ReaderName(*Counts()), Counts()->text());
    EXPECT_EQ(Counts()->palette().color(QPalette::WindowText), QColor(200, 0, 0));
    EXPECT_EQ(StatusBar1(form1)->findChildren<QLabel*>().size(), 2);

    // The darkest pixel of a row, unselected: its text's colour.
    const auto darkest = [this](int row) {
        ListBox1(form1)->clearSelection();
        const QImage image = ListBox1(form1)->viewport()->grab().toImage();
        const QRect rect = ListBox1(form1)->visualItemRect(ListBox1(form1)->item(row));
        int value = 255;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x)
                value = std::min(value, image.pixelColor(x, y).value());
        }
        return value;
    };
    EXPECT_LT(darkest(1), 100);
    EXPECT_GT(darkest(2), 120);

    TypeTitles({"", "z", "w"});  // a third and a fourth line; the fourth has no file
    EXPECT_EQ(Counts()->text(), "3 files, 4 titles: 1 title has no file");
    EXPECT_LT(darkest(2), 100);
    // The strip left of the text marks the fourth line only.
    const QImage editor = RichEdit1(form1)->grab().toImage();
    const QPoint strip = RichEdit1(form1)->viewport()->mapTo(RichEdit1(form1), QPoint(-4, 0));
    const auto stripGrey = [&](int line) {
        return editor.pixelColor(strip.x(), strip.y() + LineRect(line).center().y()).value() < 200;
    };
    EXPECT_FALSE(stripGrey(2));
    EXPECT_TRUE(stripGrey(3));

    QTest::keyClick(RichEdit1(form1), Qt::Key_Backspace);
    QTest::keyClick(RichEdit1(form1), Qt::Key_Backspace);
    Settle();
    EXPECT_EQ(Counts()->text(), "3 files, 3 titles");
    EXPECT_NE(Counts()->palette().color(QPalette::WindowText), QColor(200, 0, 0));
}

// ---- Rows the batch would refuse whatever their titles

TEST_F(Preview, AFileInsideAListedFolderIsMarkedWhileItsTitleRenamesTheFolder) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("album"));
    const std::string inside = MakeFile("album/b.jpg");
    const auto rows = {inside, PathIn("album"), MakeFile("a.jpg")};
    ASSERT_EQ(DragAndDrop(form1, *FileDrag(rows), {ListBox1(form1)}), Qt::CopyAction);
    TypeTitles({"x", "album", "y"});
    EXPECT_EQ(RowReasons(), QStringList({"", "", ""}));

    const QString insideRenamed = Shown(morvane::FolderAndFileAlert(inside).text);
    PlaceCaret(1, 5);
    QTest::keyClicks(RichEdit1(form1), "s");  // "albums"
    EXPECT_EQ(RowReasons(), QStringList({insideRenamed, "", ""}));
    // Enter before the folder's title leaves the folder an empty line, which renames nothing.
    PlaceCaret(1, 0);
    QTest::keyClick(RichEdit1(form1), Qt::Key_Return);
    EXPECT_EQ(RowReasons(), QStringList({"", "", ""}));
    QTest::keyClick(RichEdit1(form1), Qt::Key_Backspace);
    EXPECT_EQ(RowReasons(), QStringList({insideRenamed, "", ""}));

    // Sorted, the folder keeps its title and the file moves down.
    ItemNamed(form1, "SortList1")->trigger();
    ASSERT_EQ(Rows(), QStringList({"a.jpg", "album", "b.jpg"}));
    EXPECT_EQ(RowReasons(), QStringList({"", "", insideRenamed}));
    const std::string another = MakeFile("album/c.jpg");
    ASSERT_EQ(DragAndDrop(form1, *FileDrag({another}), {ListBox1(form1)}), Qt::CopyAction);
    EXPECT_EQ(RowReasons(), QStringList({"", "", insideRenamed,
                                         Shown(morvane::FolderAndFileAlert(another).text)}));
    RemoveRow(1);
    EXPECT_EQ(RowReasons(), QStringList({"", "", ""}));
}

TEST_F(Preview, EveryRowOfAFileListedTwiceIsMarkedUntilOneIsRemoved) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("d"));
    const std::string file = MakeFile("d/a.jpg");
    MakeFile("d/b.jpg");
    ASSERT_TRUE(QFile::link(folder.path() + "/d", folder.path() + "/link"));
    const auto rows = {file, PathIn("d/b.jpg"), PathIn("link/a.jpg")};
    ASSERT_EQ(DragAndDrop(form1, *FileDrag(rows), {ListBox1(form1)}), Qt::CopyAction);
    TypeTitles({"x", "y", "z"});
    EXPECT_EQ(RowReasons(),
              QStringList({Shown(morvane::ListedTwiceAlert(file).text), "",
                           Shown(morvane::ListedTwiceAlert(PathIn("link/a.jpg")).text)}));

    RemoveRow(2);
    EXPECT_EQ(RowReasons(), QStringList({"", ""}));
}

// ---- What a line is: the same to the eye, the counts, the marks and the batch

struct SeparatedTitles {
    const char* name;
    QChar separator;
    std::function<void(Preview&, const QString&)> enter;
};

void PrintTo(const SeparatedTitles& c, std::ostream* out) {
    *out << c.name;
}

class LineSeparators : public Preview, public testing::WithParamInterface<SeparatedTitles> {};

TEST_P(LineSeparators, BreakTheLineForTheEditorTheCountsTheMarksAndTheBatch) {
    ListFiles({"a.txt", "b.txt"});
    RichEdit1(form1)->setFocus();
    GetParam().enter(*this, QString("x") + GetParam().separator + "y");
    Settle();

    EXPECT_EQ(RichEdit1(form1)->document()->blockCount(), 2);
    EXPECT_EQ(RichEdit1(form1)->document()->findBlockByNumber(1).text(), "y");
    EXPECT_EQ(Counts()->text(), "2 files, 2 titles");
    for (const int line : {0, 1}) EXPECT_EQ(MarkOn(line), Mark::None) << "line " << line;
    SpeedButton1(form1)->click();
    ASSERT_EQ(platform.alerts.size(), 1u);
    EXPECT_EQ(platform.alerts[0].text, "       All Done           ");
    EXPECT_EQ(Rows(), QStringList({"x.txt", "y.txt"}));
}

INSTANTIATE_TEST_SUITE_P(
    TypedPastedOrLoaded, LineSeparators, testing::ValuesIn([] {
        const std::vector<std::pair<const char*, std::function<void(Preview&, const QString&)>>>
            ways = {
                {"Typed",
                 [](Preview& test, const QString& text) {
                     for (const QChar c : text) {
                         QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c);
                         QCoreApplication::sendEvent(test.Editor(), &press);
                     }
                 }},
                {"CommittedByAnInputMethod",
                 [](Preview& test, const QString& text) {
                     QInputMethodEvent commit;
                     commit.setCommitString(text);
                     QCoreApplication::sendEvent(test.Editor(), &commit);
                 }},
                {"Pasted",
                 [](Preview& test, const QString& text) {
                     QApplication::clipboard()->setText(text);
                     ItemNamed(test.Window(), "Paste1")->trigger();
                 }},
                {"LoadedFromATitleFile",
                 [](Preview& test, const QString& text) { test.LoadTitles(text); }},
        };
        std::vector<SeparatedTitles> cases;
        for (const auto& [way, enter] : ways) {
            cases.push_back({way, QChar::LineSeparator, enter});
            cases.push_back({way, QChar::ParagraphSeparator, enter});
        }
        return cases;
    }()),
    [](const testing::TestParamInfo<SeparatedTitles>& info) {
        return info.param.name + std::string(info.param.separator == QChar::LineSeparator
                                                 ? "LineSeparator"
                                                 : "ParagraphSeparator");
    });

// ---- The marks follow the disk

TEST_F(Preview, ANameTakenOrFreedInAListedFolderAfterTheDropIsMarkedWithinASecond) {
    ListFiles({"a.jpg", "b.jpg"});
    TypeTitles({"new", "b"});
    ASSERT_EQ(MarkOn(0), Mark::None);

    MakeFile("new.jpg");  // as a download finishing there
    const QString taken = Shown(morvane::TakenNameAlert("new.jpg").text);
    EXPECT_TRUE(QTest::qWaitFor([&] { return TooltipOn(0) == taken; }, 1000));
    EXPECT_EQ(MarkOn(0), Mark::Refusal);

    ASSERT_TRUE(QFile::remove(QString::fromStdString(PathIn("new.jpg"))));
    EXPECT_TRUE(QTest::qWaitFor([&] { return TooltipOn(0).isEmpty(); }, 1000));
    EXPECT_EQ(MarkOn(0), Mark::None);
}

TEST_F(Preview, AListedFileAnotherProgramRemovesAfterTheDropIsMarkedUntilItComesBack) {
    ListFiles({"a.jpg", "b.jpg"});
    TypeTitles({"x", "y"});
    ASSERT_EQ(RowReasons(), QStringList({"", ""}));

    ASSERT_TRUE(QFile::remove(QString::fromStdString(PathIn("b.jpg"))));
    const QString missing = Shown(morvane::MissingFileAlert(PathIn("b.jpg")).text);
    EXPECT_TRUE(QTest::qWaitFor([&] { return RowTooltip(1) == missing; }, 1000));
    EXPECT_EQ(RowReasons(), QStringList({"", missing}));

    MakeFile("b.jpg");
    EXPECT_TRUE(QTest::qWaitFor([&] { return RowTooltip(1).isEmpty(); }, 1000));
    EXPECT_EQ(RowReasons(), QStringList({"", ""}));
}

// A row's companions take its title too: the title whose companion's new name is taken is
// marked, and a companion removed after the drop marks its row, each naming the companion.
TEST_F(Preview, ACompanionAtFaultMarksItsTitleOrItsRowAndIsNamed) {
    MakeFile("a.en.srt");
    MakeFile("b.en.srt");
    MakeFile("Pilot.en.srt");
    ListFiles({"a.mkv", "b.mkv"});
    TypeTitles({"Pilot", "Second"});
    EXPECT_EQ(MarkOn(0), Mark::Refusal);
    EXPECT_EQ(TooltipOn(0), Shown(morvane::TakenNameAlert("Pilot.en.srt").text));
    EXPECT_EQ(MarkOn(1), Mark::None);

    ASSERT_TRUE(QFile::remove(QString::fromStdString(PathIn("b.en.srt"))));
    const QString missing = Shown(morvane::MissingFileAlert(PathIn("b.en.srt")).text);
    EXPECT_TRUE(QTest::qWaitFor([&] { return RowTooltip(1).startsWith(missing); }, 1000));
    EXPECT_TRUE(RowMarked(1));
    EXPECT_FALSE(RowMarked(0));
}

#ifdef Q_OS_LINUX
// Counts the reads of a folder's entries, by any program.
class FolderReads {
public:
    explicit FolderReads(const std::string& folder) : inotify_(inotify_init1(IN_NONBLOCK)) {
        inotify_add_watch(inotify_, folder.c_str(), IN_ACCESS);
    }
    ~FolderReads() { close(inotify_); }
    FolderReads(const FolderReads&) = delete;
    FolderReads& operator=(const FolderReads&) = delete;

    // Since the last count.
    int Count() {
        int reads = 0;
        alignas(inotify_event) char events[4096];
        for (ssize_t got; (got = read(inotify_, events, sizeof events)) > 0;) {
            for (const char* at = events; at < events + got;) {
                const auto& event = *reinterpret_cast<const inotify_event*>(at);
                if (event.len == 0) ++reads;  // the folder itself, not a file in it
                at += sizeof(inotify_event) + event.len;
            }
        }
        return reads;
    }

private:
    int inotify_;
};

// The batch knows the names it gave: its alert waits for no review, nothing is read while it is
// up, and once it closes the marks follow the new names. The folder watch then reads the folder
// once more, which confirms them.
TEST_F(Preview, ABatchsAlertWaitsForNoReviewAndTheMarksThenFollowItsNames) {
    MakeFile("other.jpg");
    ListFiles({"a.jpg", "b.jpg"});
    TypeTitles({"b", "c"});  // b.jpg becomes c.jpg before a.jpg takes its name
    FolderReads reads(folder.path().toStdString());
    int readsWhileUp = -1;
    std::vector<Mark> marksWhileUp;
    platform.duringAlert = [&] {
        // The alert's own event loop, for longer than the folder watch takes to report.
        QTest::qWait(500);
        readsWhileUp = reads.Count();
        marksWhileUp = {MarkOn(0), MarkOn(1)};
    };
    SpeedButton1(form1)->click();
    ASSERT_EQ(platform.alerts.size(), 1u);
    ASSERT_EQ(platform.alerts[0].text, morvane::AllDoneAlert().text);
    EXPECT_EQ(readsWhileUp, 0);
    EXPECT_EQ(marksWhileUp, (std::vector{Mark::None, Mark::None}));
    EXPECT_EQ(RowReasons(), QStringList({"", ""}));

    // The old name "a.jpg" is free now; "other.jpg" is still taken, and "b.jpg" is the first
    // file's own.
    const QString taken = Shown(morvane::TakenNameAlert("other.jpg").text);
    const auto expectMarks = [&] {
        PlaceCaret(0, 0);
        RichEdit1(form1)->selectAll();
        QTest::keyClicks(RichEdit1(form1), "a");
        EXPECT_EQ(MarkOn(0), Mark::None);
        QTest::keyClick(RichEdit1(form1), Qt::Key_Return);
        QTest::keyClicks(RichEdit1(form1), "other");
        EXPECT_EQ(TooltipOn(1), taken);
        QTest::keyClick(RichEdit1(form1), Qt::Key_Return);
        QTest::keyClicks(RichEdit1(form1), "b");
        EXPECT_EQ(MarkOn(2), Mark::None);
    };
    expectMarks();
    EXPECT_EQ(reads.Count(), 0);
    QTest::qWait(500);
    EXPECT_EQ(reads.Count(), 1);
    expectMarks();
}
#endif

// ---- The final name is painting only

TEST_F(Preview, ThePaintedExtensionIsNeitherTextNorCopiedNorATitle) {
    ListFiles({"IMG_001.JPG", "README"});
    TypeTitles({"Beach", "Info"});
    RichEdit1(form1)->selectAll();
    RichEdit1(form1)->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "Beach\nInfo");
    EXPECT_EQ(RichEdit1(form1)->toPlainText(), "Beach\nInfo");
    const morvane::TitleLines lines(RichEdit1(form1)->toPlainText().toStdString());
    ASSERT_EQ(lines.Count(), 2u);
    EXPECT_EQ(lines.Line(0), "Beach");
    EXPECT_EQ(lines.Line(1), "Info");
    PlaceCaret(0, 0);
    QTest::keyClick(RichEdit1(form1), Qt::Key_End);
    EXPECT_EQ(RichEdit1(form1)->textCursor().positionInBlock(), 5);

    // Painted after the text: something is drawn right of "Beach", nothing right of "Info".
    const QImage image = RichEdit1(form1)->viewport()->grab().toImage();
    const auto inkRightOf = [&](int line) {
        const QTextBlock block = RichEdit1(form1)->document()->findBlockByNumber(line);
        QTextCursor end(block);
        end.movePosition(QTextCursor::EndOfBlock);
        const QRect rect = LineRect(line);
        const int from = RichEdit1(form1)->cursorRect(end).right() + 2;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = from; x < from + 30; ++x) {
                if (image.pixelColor(x, y).value() < 220) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(inkRightOf(0));
    EXPECT_FALSE(inkRightOf(1));
}

// ---- Titles are never lost by one gesture

TEST_F(Preview, LoadingATitleFileOrClearingTheTitlesIsUndone) {
    TypeTitles({"mine", "typed"});
    const std::string list = MakeFile("titles.txt", "Alpha\nBeta\n");
    MoveMouseOver(*RichEdit1(form1));
    ASSERT_EQ(DragAndDrop(form1, *FileDrag({list}), {RichEdit1(form1)}), Qt::CopyAction);
    EXPECT_EQ(RichEdit1(form1)->toPlainText(), "Alpha\nBeta\n");
    EXPECT_EQ(CaretLine(), 0);
    QTest::keyClick(RichEdit1(form1), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(RichEdit1(form1)->toPlainText(), "mine\ntyped");

    // A click on the editor's text enables its "Undo".
    QTest::mouseClick(RichEdit1(form1)->viewport(), Qt::LeftButton, {}, QPoint(20, 4));
    ItemNamed(form1, "ClearRightPanel1")->trigger();
    EXPECT_EQ(RichEdit1(form1)->toPlainText(), "");
    ItemNamed(form1, "Undo1")->trigger();
    EXPECT_EQ(RichEdit1(form1)->toPlainText(), "mine\ntyped");
}

// ---- One view: scrolled from either side, row i stays level with line i

struct ScrollWay {
    const char* name;
    std::function<void(TForm1&)> scroll;
};

void PrintTo(const ScrollWay& way, std::ostream* out) {
    *out << way.name;
}

class ScrollTogether : public Preview, public testing::WithParamInterface<ScrollWay> {};

void Wheel(QWidget& viewport, int notches) {
    const QPointF at = viewport.rect().center();
    QWheelEvent wheel(at, viewport.mapToGlobal(at), {}, QPoint(0, -120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&viewport, &wheel);
}

TEST_P(ScrollTogether, BothPanelsShowTheSameFirstRowLevelWithEachOther) {
    std::vector<std::string> names;
    std::vector<std::string> titles;
    for (int i = 0; i < 60; ++i) {
        names.push_back("file " + std::to_string(i) + ".jpg");
        titles.push_back("title " + std::to_string(i));
    }
    ListFiles(names);
    TypeTitles(titles);
    PlaceCaret(0, 0);
    RichEdit1(form1)->verticalScrollBar()->setValue(0);
    ASSERT_EQ(FirstVisibleRow(), 0);

    GetParam().scroll(form1);
    Settle();
    const int first = FirstVisibleLine();
    EXPECT_GT(first, 0);
    EXPECT_EQ(FirstVisibleRow(), first);
    EXPECT_EQ(RowTop(first), LineTop(first));
    EXPECT_EQ(RowTop(first + 5), LineTop(first + 5));
}

INSTANTIATE_TEST_SUITE_P(
    FromEitherPanel, ScrollTogether,
    testing::Values(
        ScrollWay{"EditorScrollBarToTheEnd",
                  [](TForm1& form) {
                      QScrollBar* bar = RichEdit1(form)->verticalScrollBar();
                      bar->setValue(bar->maximum());
                  }},
        ScrollWay{"WheelOverTheEditor",
                  [](TForm1& form) { Wheel(*RichEdit1(form)->viewport(), 3); }},
        ScrollWay{"WheelOverTheList", [](TForm1& form) { Wheel(*ListBox1(form)->viewport(), 3); }},
        ScrollWay{"CtrlEndInTheEditor",
                  [](TForm1& form) {
                      QTest::keyClick(RichEdit1(form), Qt::Key_End, Qt::ControlModifier);
                  }},
        ScrollWay{"PageDownInTheEditor",
                  [](TForm1& form) { QTest::keyClick(RichEdit1(form), Qt::Key_PageDown); }},
        ScrollWay{"ListScrolledToARow",
                  [](TForm1& form) { ListBox1(form)->scrollToItem(ListBox1(form)->item(45)); }}),
    [](const testing::TestParamInfo<ScrollWay>& info) { return info.param.name; });

std::vector<std::string> Numbered(const std::string& stem, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(stem + std::to_string(i));
    return names;
}

TEST_F(Preview, BesideALongerListTheEditorScrollsPastItsLastLine) {
    std::vector<std::string> files = Numbered("file ", 60);
    for (std::string& name : files) name += ".jpg";
    ListFiles(files);
    TypeTitles(Numbered("title ", 45));

    Wheel(*ListBox1(form1)->viewport(), 30);  // to the list's end
    Settle();
    const int first = FirstVisibleRow();
    EXPECT_GT(first, 30);
    EXPECT_TRUE(ListBox1(form1)->viewport()->rect().contains(
        ListBox1(form1)->visualItemRect(ListBox1(form1)->item(59))));
    EXPECT_EQ(LineTop(44), RowTop(44));  // the last title, beside its file

    // Typing brings the editor back to its own lines, and the list with it.
    QTest::keyClicks(RichEdit1(form1), "x");
    Settle();
    EXPECT_EQ(FirstVisibleRow(), FirstVisibleLine());
    EXPECT_EQ(RowTop(FirstVisibleRow()), LineTop(FirstVisibleLine()));
}

TEST_F(Preview, BesideALongerEditorTheListScrollsPastItsLastRow) {
    ListFiles({"a.jpg", "b.jpg", "c.jpg"});
    TypeTitles(Numbered("title ", 60));
    QTest::keyClick(RichEdit1(form1), Qt::Key_Return);  // the empty last line is one line more
    QTest::keyClick(RichEdit1(form1), Qt::Key_End, Qt::ControlModifier);
    Settle();
    const int first = FirstVisibleLine();
    EXPECT_GT(first, 30);
    // The rows stand where their lines would, far above.
    EXPECT_EQ(RowTop(2), LineTop(first) - 16 * (first - 2));
}

// ---- A refused batch leaves the caret on the title its alert names

struct RefusedTitles {
    const char* name;
    std::vector<std::string> titles;
    int line;
};

void PrintTo(const RefusedTitles& c, std::ostream* out) {
    *out << c.name;
}

class RefusedBatch : public Preview, public testing::WithParamInterface<RefusedTitles> {};

TEST_P(RefusedBatch, PutsTheCaretOnTheNamedLineAndLeavesRowsAndStatus) {
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) names.push_back("f" + std::to_string(i) + ".jpg");
    ListFiles(names);
    std::vector<std::string> titles;
    for (int i = 0; i < 40; ++i) titles.push_back("t" + std::to_string(i));
    for (std::size_t i = 0; i < GetParam().titles.size(); ++i)
        titles[30 + i] = GetParam().titles[i];
    TypeTitles(titles);
    PlaceCaret(0, 0);
    RichEdit1(form1)->verticalScrollBar()->setValue(0);
    ListBox1(form1)->setCurrentRow(2);

    SpeedButton1(form1)->click();
    Settle();
    ASSERT_EQ(platform.alerts.size(), 1u);
    EXPECT_EQ(CaretLine(), GetParam().line);
    EXPECT_TRUE(RichEdit1(form1)->viewport()->rect().contains(LineRect(GetParam().line)));
    EXPECT_EQ(FirstVisibleRow(), FirstVisibleLine());
    EXPECT_EQ(ListBox1(form1)->currentRow(), 2);
    EXPECT_EQ(form1.StatusText(), QString());  // as the batch left it
}

INSTANTIATE_TEST_SUITE_P(
    NamedLines, RefusedBatch,
    testing::Values(RefusedTitles{"RestrictedCharacter", {"a", "b|c"}, 31},
                    RefusedTitles{"FirstExtension", {"a", "b.txt", "c", "d.doc"}, 31},
                    RefusedTitles{"Duplicate", {"same", "x", "same"}, 32}),
    [](const testing::TestParamInfo<RefusedTitles>& info) { return info.param.name; });

}  // namespace
