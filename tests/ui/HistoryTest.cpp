// The History window as Project > History… opens it over real files, and what Undo Last Rename
// says of the batch it takes back: in its tip and the status bar, and in its question after a
// restart.

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <fstream>
#include <iterator>

#include "core/HistoryTexts.h"
#include "tests/support/NamedWidget.h"
#include "tests/ui/MainWindowHarness.h"

namespace {

// Renames real files through the main window, then reads the batches back in the History window
// and in Undo Last Rename. The fixture History supplies the steps: list files by a drop, rename
// them with one title per line, and open the window from the menu while a callback works in it.
// Files hold their original names as content, so a test can tell which file now bears a given
// name. HistoryAfterRestart goes through two main windows in turn, so that the second has to find
// the batch that the first one recorded.
QStringList Texts(const QTreeWidgetItem& item) {
    QStringList texts;
    for (int column = 0; column < item.columnCount(); ++column) texts << item.text(column);
    return texts;
}

// Clicks with the mouse instead of setting the current item, so the selection changes as it does
// for a user. visualItemRect is in viewport coordinates, which is why the click goes to the
// viewport. A missing row ends this helper but not the test that called it.
void ClickRow(QTreeWidget& list, int row) {
    QTreeWidgetItem* item = list.topLevelItem(row);
    ASSERT_NE(item, nullptr) << row;
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(item).center());
}

class History : public MainWindowFixture {
protected:
    // Files holding their own names, listed by a drop.
    void ListWithContents(const std::vector<std::string>& names) {
        std::vector<std::string> paths;
        for (const std::string& name : names) paths.push_back(MakeFile(name, name));
        ASSERT_EQ(DragAndDrop(form1, *FileDrag(paths), {ListBox1(form1)}), Qt::CopyAction);
    }
    // Titles go to the rows in order, one per line, and the files keep their extensions. One click
    // makes one batch.
    void RenameTo(const QString& titles) {
        RichEdit1(form1)->setPlainText(titles);
        QTest::mouseClick(SpeedButton1(form1), Qt::LeftButton);
    }
    // Two passes over the same files: the second renames the first's names again.
    void TwoPasses() {
        ListWithContents({"a.txt", "b.txt"});
        RenameTo("Intro\nSong");
        RenameTo("01 Intro\n02 Song");
        // a.txt went to Intro.txt and then to 01 Intro.txt, still holding "a.txt". Checked here so
        // that a failed rename stops the helper before History is looked at.
        ASSERT_EQ(ContentOf("01 Intro.txt"), "a.txt");
    }
    // Tells which file now has this name, since the content is the name it was made with. A file
    // that is not there reads as an empty string, so a comparison with a name simply fails.
    std::string ContentOf(const std::string& name) const {
        std::ifstream in(PathIn(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The last part of the folder's path, as the window and the tip show it in place of the whole
    // path.
    QString FolderName() const { return folder.path().section('/', -1); }

    // Opens the Project menu with a click on the menu bar, as the user does.
    void OpenProjectMenu() {
        QTest::mouseClick(MainMenu1(form1), Qt::LeftButton, {},
                          MainMenu1(form1)->actionGeometry(Project1(form1)->menuAction()).center());
        // The menu has to be on screen before its items can be hit at their positions.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Project1(form1)));
    }
    // Project > History…, chosen with the mouse; step runs while the window waits for the user.
    void WithHistory(const std::function<void(QDialog&)>& step) {
        OpenProjectMenu();
        // The first function opens the window by clicking its menu item; the second works in it
        // once it is up. The steps in these tests end by closing the window, through Close,
        // accept() or reject().
        WhileModal(
            [&] {
                QTest::mouseClick(
                    Project1(form1), Qt::LeftButton, {},
                    Project1(form1)->actionGeometry(ItemNamed(form1, "History1")).center());
            },
            step);
    }
};

TEST_F(History, SitsBelowUndoLastRenameAndListsNothingBeforeTheFirstBatch) {
    const QList<QAction*> items = Project1(form1)->actions();
    // Compares places in the menu's own action list, so that an item slipped in between would be
    // noticed. value() gives null instead of failing when Undo Last Rename is the last item.
    const qsizetype undoAt = items.indexOf(ItemNamed(form1, "UndoLastRename1"));
    EXPECT_EQ(items.value(undoAt + 1), ItemNamed(form1, "History1"));
    EXPECT_EQ(ItemNamed(form1, "History1")->text(), "&History\u2026");
    // The item can be chosen even with nothing to show; the window then says so itself.
    EXPECT_TRUE(ItemNamed(form1, "History1")->isEnabled());

    WithHistory([&](QDialog& history) {
        EXPECT_EQ(history.objectName(), "THistoryForm");
        EXPECT_EQ(history.windowTitle(), "History");
        EXPECT_EQ(FindNamed<QTreeWidget>(history, "ListView1")->topLevelItemCount(), 0);
        const auto& notice = *FindNamed<QLabel>(history, "Label3");
        EXPECT_TRUE(notice.isVisible());
        EXPECT_EQ(notice.text(), "No batches have been renamed yet.");
        // Put Back and Save as CSV work on the selected batch, and with an empty list there is
        // none to select.
        EXPECT_FALSE(FindNamed<QPushButton>(history, "Button1")->isEnabled());
        EXPECT_FALSE(FindNamed<QPushButton>(history, "Button2")->isEnabled());
        QTest::mouseClick(FindNamed<QPushButton>(history, "Button3"), Qt::LeftButton);
    });
}

TEST_F(History, EveryControlIsNamedForAScreenReaderAsItShows) {
    WithHistory([&](QDialog& history) {
        for (const auto& [list, label, name] :
             {std::tuple{"ListView1", "Label1", "Batches"},
              std::tuple{"ListView2", "Label2", "Files of the selected batch"}}) {
            auto& shown = *FindNamed<QLabel>(history, label);
            EXPECT_EQ(shown.text(), name);
            // The buddy link ties the visible label to its list, while the accessible name is
            // checked on the list itself. Both have to agree with the text on screen.
            EXPECT_EQ(shown.buddy(), FindNamed<QTreeWidget>(history, list));
            EXPECT_EQ(FindNamed<QTreeWidget>(history, list)->accessibleName(), name);
        }
        for (const auto& [button, caption] : {std::pair{"Button1", "Put Back"},
                                              {"Button2", "Save as CSV\u2026"},
                                              {"Button3", "Close"}}) {
            EXPECT_EQ(FindNamed<QPushButton>(history, button)->text(), caption);
            EXPECT_EQ(FindNamed<QPushButton>(history, button)->accessibleName(), caption);
        }
        history.reject();
    });
}

TEST_F(History, TheFirstOfTwoPassesIsSeenAndPutBackAndThePutBackIsListedToo) {
    TwoPasses();
    WithHistory([&](QDialog& history) {
        auto& batches = *FindNamed<QTreeWidget>(history, "ListView1");
        auto& files = *FindNamed<QTreeWidget>(history, "ListView2");
        auto& putBack = *FindNamed<QPushButton>(history, "Button1");
        // Newest first: row 0 is the second pass and row 1 the first.
        ASSERT_EQ(batches.topLevelItemCount(), 2);
        const QRegularExpression time("^\\d\\d:\\d\\d$");
        // The time depends on the clock, so only its form is checked here, and mid(1) leaves that
        // column out of the comparison below.
        EXPECT_TRUE(time.match(batches.topLevelItem(1)->text(0)).hasMatch());
        EXPECT_EQ(Texts(*batches.topLevelItem(1)).mid(1),
                  QStringList({"Renamed", "2 files", FolderName(), "a.txt \u2192 Intro.txt"}));
        // A screen reader gets the row as one sentence, with "to" in place of the arrow and "in"
        // before the folder. The time is taken from the row itself.
        EXPECT_EQ(batches.topLevelItem(1)->data(0, Qt::AccessibleTextRole).toString(),
                  batches.topLevelItem(1)->text(0) + ", Renamed 2 files in " + FolderName() +
                      ", first a.txt to Intro.txt");
        EXPECT_FALSE(FindNamed<QLabel>(history, "Label3")->isVisible());
        // Disabled although there are batches, because no row has been selected yet.
        EXPECT_FALSE(putBack.isEnabled());

        ClickRow(batches, 1);
        ASSERT_EQ(files.topLevelItemCount(), 2);
        // The lower list gives old name, new name and folder for each file of the first pass, so
        // b.txt leads to Song.txt and not to its later name, 02 Song.txt.
        EXPECT_EQ(Texts(*files.topLevelItem(1)), QStringList({"b.txt", "Song.txt", folder.path()}));
        ASSERT_TRUE(putBack.isEnabled());

        // The first pass is put back although the second has renamed the same files since. They
        // have to be followed from their present names, 01 Intro.txt and 02 Song.txt, to a.txt and
        // b.txt.
        QTest::mouseClick(&putBack, Qt::LeftButton);
        EXPECT_EQ(ContentOf("a.txt"), "a.txt");
        EXPECT_EQ(ContentOf("b.txt"), "b.txt");
        ASSERT_FALSE(platform.alerts.empty());
        // Takes the last alert, since the renames before may have left alerts of their own.
        EXPECT_EQ(platform.alerts.back().text,
                  "All files of the batch have their old names again.");
        // The put-back is the newest row; the batch put back stays the selected one.
        ASSERT_EQ(batches.topLevelItemCount(), 3);
        EXPECT_EQ(batches.topLevelItem(0)->text(1), "Put back");
        // One direct move from the present name to the first one; the name between them,
        // Intro.txt, does not appear.
        EXPECT_EQ(batches.topLevelItem(0)->text(4), "01 Intro.txt \u2192 a.txt");
        // The new row on top pushed the selected batch from row 1 to row 2. The selection has to
        // follow the batch and not stay with the row number.
        EXPECT_EQ(batches.currentItem(), batches.topLevelItem(2));
        EXPECT_EQ(files.topLevelItemCount(), 2);
        QTest::mouseClick(FindNamed<QPushButton>(history, "Button3"), Qt::LeftButton);
    });
    // The rows followed their files, and Undo Last Rename takes the put-back back.
    EXPECT_EQ(Rows(), QStringList({"a.txt", "b.txt"}));
    // A put-back is recorded as a batch like any other, which is why there is something to undo.
    EXPECT_TRUE(ItemNamed(form1, "UndoLastRename1")->isEnabled());
}

TEST_F(History, SaveAsCsvWritesTheSelectedBatchsMovesWhereTheDialogSays) {
    TwoPasses();
    const std::string saved = PathIn("moves.csv");
    // Stands in for the user's choice in the save dialog and names a file in the fixture's folder.
    platform.savePath = [&](const morvane::SaveQuestion&) { return std::optional(saved); };
    WithHistory([&](QDialog& history) {
        // Row 0 is the second pass, so the file must hold moves from Intro.txt to 01 Intro.txt and
        // not from a.txt.
        ClickRow(*FindNamed<QTreeWidget>(history, "ListView1"), 0);
        QTest::mouseClick(FindNamed<QPushButton>(history, "Button2"), Qt::LeftButton);
        history.accept();
    });
    ASSERT_EQ(platform.saveDialogs.size(), 1u);
    EXPECT_EQ(platform.saveDialogs[0].caption, "Save as CSV");
    // Only the first eight characters of the suggested name are compared; what follows them is
    // left open.
    EXPECT_EQ(platform.saveDialogs[0].fileName.substr(0, 8), "Renamed ");
    const std::string csv = ContentOf("moves.csv");
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")), "Old path,New path,Time");
    // The \r\n in front ties the match to the start of a line after the heading. The match ends at
    // the comma before the time, whose value is not known beforehand.
    EXPECT_NE(csv.find("\r\n" + PathIn("Intro.txt") + "," + PathIn("01 Intro.txt") + ","),
              std::string::npos)
        << csv;
}

TEST_F(History, UndoLastRenameNamesItsBatchInItsTipAndInTheStatusBarWhileHighlighted) {
    ListWithContents({"a.txt", "b.txt"});
    RenameTo("Intro\nSong");
    OpenProjectMenu();
    QAction* undo = ItemNamed(form1, "UndoLastRename1");
    const QString tip = undo->toolTip();
    // The folder name is escaped because it goes into a pattern and may hold characters with a
    // meaning there. The anchors make sure that the tip says nothing more.
    EXPECT_TRUE(QRegularExpression("^2 files in " + QRegularExpression::escape(FolderName()) +
                                   ", renamed at \\d\\d:\\d\\d$")
                    .match(tip)
                    .hasMatch())
        << tip.toStdString();
    // QMenu does not show its items' tips unless this is switched on, so having a tip text would
    // not be enough.
    EXPECT_TRUE(Project1(form1)->toolTipsVisible());
    QTest::mouseMove(Project1(form1), Project1(form1)->actionGeometry(undo).center());
    // Pointing at the item is enough to bring the same text to the status bar; nothing is chosen.
    EXPECT_TRUE(QTest::qWaitFor([&] { return StatusBar1(form1)->currentMessage() == tip; }));
    // The first Escape closes the menu and the second takes the menu bar out of its active state.
    // After that the status bar must be empty again.
    QTest::keyClick(Project1(form1), Qt::Key_Escape);
    QTest::keyClick(MainMenu1(form1), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return StatusBar1(form1)->currentMessage().isEmpty(); }));
}

// The window is shown only once an earlier start has renamed the files.
class HistoryAfterRestart : public History {
protected:
    // Does not call the base SetUp, so form1 stays hidden until the test shows it. The folder
    // check is kept because the files are made there.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
};

TEST_F(HistoryAfterRestart, UndoAsksNamingTheBatchAndCancelLeavesEveryName) {
    const std::vector<std::string> paths = {MakeFile("a.txt", "a.txt"), MakeFile("b.txt", "b.txt")};
    {
        // The earlier start has its own platform, so its questions and alerts stay out of the ones
        // checked later. Declared first, the platform outlives the window that uses it, and both
        // are gone before form1 is shown.
        ScriptedPlatform firstPlatform;
        TForm1 first(firstPlatform);
        first.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
        ASSERT_EQ(DragAndDrop(first, *FileDrag(paths), {ListBox1(first)}), Qt::CopyAction);
        RichEdit1(first)->setPlainText("Intro\nSong");
        QTest::mouseClick(SpeedButton1(first), Qt::LeftButton);
        // In the session that renamed them, Undo asks nothing.
        ItemNamed(first, "UndoLastRename1")->trigger();
        ASSERT_EQ(ContentOf("a.txt"), "a.txt");
        EXPECT_TRUE(firstPlatform.questions.empty());
        // The undo gave the files their old names but left the titles in the editor, so another
        // click renames them again. This second batch is the one the next start has to offer.
        QTest::mouseClick(SpeedButton1(first), Qt::LeftButton);
        ASSERT_EQ(ContentOf("Intro.txt"), "a.txt");
    }
    // form1 is the next start.
    form1.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form1));
    // Waits, because the item need not be enabled at the moment the window appears.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ItemNamed(form1, "UndoLastRename1")->isEnabled(); }));
    // Answers as Escape would, which must do the same as Cancel.
    platform.answer = [](const morvane::Question& question) { return question.escapeButton; };
    ItemNamed(form1, "UndoLastRename1")->trigger();
    ASSERT_EQ(platform.questions.size(), 1u);
    const morvane::Question& asked = platform.questions[0];
    EXPECT_EQ(asked.caption, "Undo Last Rename");
    EXPECT_TRUE(QRegularExpression("^Give back the old names of 2 files in " +
                                   QRegularExpression::escape(FolderName()) +
                                   ", renamed at \\d\\d:\\d\\d\\?$")
                    .match(QString::fromStdString(asked.text))
                    .hasMatch())
        << asked.text;
    EXPECT_EQ(asked.buttons, (std::vector<std::string>{"Undo", "Cancel"}));
    // After Cancel the files keep their new names, no alert is shown and the item stays enabled,
    // so the same batch can be undone below.
    EXPECT_EQ(ContentOf("Intro.txt"), "a.txt");
    EXPECT_TRUE(platform.alerts.empty());
    EXPECT_TRUE(ItemNamed(form1, "UndoLastRename1")->isEnabled());

    platform.answer = nullptr;  // Undo, the default
    ItemNamed(form1, "UndoLastRename1")->trigger();
    EXPECT_EQ(ContentOf("a.txt"), "a.txt");
    EXPECT_EQ(ContentOf("b.txt"), "b.txt");
    // The earlier batch was already undone in the first session, so after this one nothing is left
    // to take back.
    EXPECT_FALSE(ItemNamed(form1, "UndoLastRename1")->isEnabled());
}

}  // namespace
