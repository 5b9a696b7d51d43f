// The main window's side of safe batches: Undo Last Rename in the Project menu, and the progress
// text of a long batch in the status bar.

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QToolButton>
#include <filesystem>
#include <functional>

#include "tests/ui/MainWindowHarness.h"

namespace {

using SafeBatch = MainWindowFixture;
namespace fs = std::filesystem;

// The alerts are compared character by character, so the padding spaces belong to the expected
// text and trimming them here would fail the tests that check for a finished batch.
const char kAllDone[] = "       All Done           ";
const char kAllUndone[] = "All files have their old names again.";

// Opens the Project menu with a click on the menu bar and clicks the item, as the user does.
void ChooseFromProjectMenu(TForm1& form, QAction* item) {
    // Both clicks aim at the centre of an action's rectangle. The item's rectangle is used only
    // after the menu is on the screen, hence the wait between them. A failed ASSERT here leaves
    // this helper only; the calling test goes on and fails at its own checks.
    QTest::mouseClick(MainMenu1(form), Qt::LeftButton, {},
                      MainMenu1(form)->actionGeometry(Project1(form)->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Project1(form)));
    QTest::mouseClick(Project1(form), Qt::LeftButton, {},
                      Project1(form)->actionGeometry(item).center());
}

// Each file is created with its own name as its content. After a rename the name tells where a
// file ended up and the content which file it was, so a swap can be told from no rename at all.
class SafeBatchWithFiles : public SafeBatch {
protected:
    // Drops files holding their own names onto the list.
    void DropFiles(const std::vector<std::string>& names) {
        std::vector<std::string> paths;
        for (const std::string& name : names) paths.push_back(MakeFile(name, name));
        // Checks that the list took the drop as a copy. As in any helper, a failure here does not
        // stop the test that called it.
        ASSERT_EQ(DragAndDrop(form1, *FileDrag(paths), {ListBox1(form1)}), Qt::CopyAction);
    }
    // Replaces the whole right panel with one title per line, matched to the rows by position, and
    // clicks the rename button. Titles carry no extension: "b" for a.jpg gives b.jpg. The tests
    // read the recorded alerts straight after this returns, so the batch has to finish within the
    // click.
    void RenameTo(const QString& titles) {
        RichEdit1(form1)->setPlainText(titles);
        QTest::mouseClick(SpeedButton1(form1), Qt::LeftButton);
    }
    // A missing file reads as an empty string, which matches no file's name, so a comparison with
    // a name also fails when the file is gone.
    std::string ContentOf(const std::string& name) const {
        std::ifstream in(PathIn(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(SafeBatch, UndoSitsBelowNewAndStartsDisabled) {
    const QList<QAction*> items = Project1(form1)->actions();
    const qsizetype newAt = items.indexOf(ItemNamed(form1, "Clear1"));
    // Without this check a missing New item would give -1, and the next line would compare Undo
    // with the menu's first item. If New is the last item, value() gives null instead of reading
    // past the end.
    ASSERT_GE(newAt, 0);
    EXPECT_EQ(items.value(newAt + 1), ItemNamed(form1, "UndoLastRename1"));
    EXPECT_EQ(ItemNamed(form1, "UndoLastRename1")->text(), "&Undo Last Rename");
    EXPECT_EQ(ItemNamed(form1, "UndoLastRename1")->objectName(), "UndoLastRename1");
    EXPECT_FALSE(ItemNamed(form1, "UndoLastRename1")->isEnabled());
}

TEST_F(SafeBatchWithFiles, UndoThroughTheMenuPutsASwapBackAndIsThenDisabled) {
    DropFiles({"a.jpg", "b.jpg", "c.jpg"});
    // The first two titles swap a.jpg and b.jpg, so neither target name is free when the batch
    // starts; the third is a plain rename of c.jpg to z.jpg. The rows keep their order and only
    // change names: b.jpg, a.jpg, z.jpg.
    RenameTo("b\na\nz");
    ASSERT_EQ(platform.alerts.at(0).text, kAllDone);
    EXPECT_EQ(ContentOf("a.jpg"), "b.jpg");
    EXPECT_EQ(ContentOf("b.jpg"), "a.jpg");
    EXPECT_EQ(Rows(), QStringList({"b.jpg", "a.jpg", "z.jpg"}));
    EXPECT_TRUE(ItemNamed(form1, "UndoLastRename1")->isEnabled());
    // Puts some text in the status bar so that the empty status expected after the undo shows that
    // the undo cleared it.
    form1.SetStatusText("a location");

    ChooseFromProjectMenu(form1, ItemNamed(form1, "UndoLastRename1"));

    ASSERT_EQ(platform.alerts.size(), 2u);
    EXPECT_EQ(platform.alerts[1].kind, morvane::AlertKind::Information);
    EXPECT_EQ(platform.alerts[1].text, kAllUndone);
    EXPECT_EQ(platform.alerts[1].dx, 96);
    EXPECT_EQ(platform.alerts[1].dy, 60);
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) EXPECT_EQ(ContentOf(name), name);
    EXPECT_FALSE(fs::exists(PathIn("z.jpg")));
    EXPECT_EQ(Rows(), QStringList({"a.jpg", "b.jpg", "c.jpg"}));
    EXPECT_EQ(form1.StatusText(), "");
    EXPECT_FALSE(ItemNamed(form1, "UndoLastRename1")->isEnabled());
}

TEST_F(SafeBatchWithFiles, ABatchThatRenamesNothingKeepsTheLastOneToUndo) {
    DropFiles({"a.jpg", "b.jpg"});
    // Both rows are .jpg files in one folder, so both would become same.jpg. The batch is refused
    // as a whole: a.jpg stays, and with no earlier batch there is nothing to undo.
    RenameTo("same\nsame");
    EXPECT_EQ(platform.alerts.at(0).text,
              "\"same\"\n\rMore than one file would get this name.\n\r\n\rEach new title in a "
              "folder must be different.");
    EXPECT_FALSE(ItemNamed(form1, "UndoLastRename1")->isEnabled());
    EXPECT_TRUE(fs::exists(PathIn("a.jpg")));

    // The first batch gives x.jpg and y.jpg, the second asks for x.jpg twice and is refused. Undo
    // must still hold the first batch and bring back a.jpg and b.jpg. The last alert is checked
    // because the batches before it left alerts of their own.
    RenameTo("x\ny");
    RenameTo("x\nx");
    EXPECT_TRUE(ItemNamed(form1, "UndoLastRename1")->isEnabled());
    ItemNamed(form1, "UndoLastRename1")->trigger();

    EXPECT_EQ(platform.alerts.back().text, kAllUndone);
    EXPECT_EQ(ContentOf("a.jpg"), "a.jpg");
    EXPECT_EQ(ContentOf("b.jpg"), "b.jpg");
    EXPECT_EQ(Rows(), QStringList({"a.jpg", "b.jpg"}));
}

TEST_F(SafeBatchWithFiles, UndoLeavesAFileMovedMeanwhileSaysSoAndStaysForIt) {
    DropFiles({"a.jpg", "b.jpg"});
    RenameTo("x\ny");
    // x.jpg is the former a.jpg. With it moved away the undo can only turn y.jpg back into b.jpg,
    // which gives "1 of 2". The row of the file left behind keeps the name x.jpg, and the moved
    // file must not be touched.
    fs::rename(PathIn("x.jpg"), PathIn("elsewhere.jpg"));

    ItemNamed(form1, "UndoLastRename1")->trigger();

    ASSERT_EQ(platform.alerts.size(), 2u);
    EXPECT_EQ(platform.alerts[1].kind, morvane::AlertKind::Error);
    EXPECT_EQ(platform.alerts[1].text,
              "Undid 1 of 2 renames.\n\rThese files could not be renamed back:\n\rx.jpg: It has "
              "been moved or deleted since.");
    EXPECT_EQ(platform.alerts[1].dx, 166);
    EXPECT_EQ(platform.alerts[1].dy, 70);
    EXPECT_EQ(ContentOf("b.jpg"), "b.jpg");
    EXPECT_EQ(ContentOf("elsewhere.jpg"), "a.jpg");
    EXPECT_EQ(Rows(), QStringList({"x.jpg", "b.jpg"}));

    // Once the file is back where the batch put it, the second Undo puts it back too.
    EXPECT_TRUE(ItemNamed(form1, "UndoLastRename1")->isEnabled());
    fs::rename(PathIn("elsewhere.jpg"), PathIn("x.jpg"));
    // Only the rename of a.jpg is still open, since b.jpg went back the first time. With that one
    // done too, nothing is left to undo and the item is disabled.
    ItemNamed(form1, "UndoLastRename1")->trigger();

    EXPECT_EQ(platform.alerts.back().text, kAllUndone);
    EXPECT_EQ(ContentOf("a.jpg"), "a.jpg");
    EXPECT_EQ(Rows(), QStringList({"a.jpg", "b.jpg"}));
    EXPECT_FALSE(ItemNamed(form1, "UndoLastRename1")->isEnabled());
}

// A clock that moves on by a fixed step each time it is read, and the status text the window
// shows after each progress report.
class SteppingClockPlatform : public ScriptedPlatform {
public:
    // At 0 the clock stands still, so a test can open its window without time passing and set the
    // pace just before the batch.
    qint64 step = 0;
    // Has to be set before a batch starts: each progress report calls it, and calling an empty
    // std::function throws.
    std::function<QString()> readStatus;
    QStringList statusAfterProgress;

    void BatchProgress(std::size_t done, std::size_t total) override {
        // The base class handles the report first, so the text read next is the one the window
        // shows because of this report, not the one before it.
        QtPlatform::BatchProgress(done, total);
        statusAfterProgress << readStatus();
    }

protected:
    // Moves the clock before returning it, so with a step of 200 the first readings are 200, 400
    // and 600. Time depends only on how often the clock is read, never on the speed of the
    // machine.
    qint64 SteadyMilliseconds() override { return now_ += step; }

private:
    qint64 now_ = 0;
};

TEST(SafeBatchProgress, ALongBatchShowsHowFarItHasComeAndEndsEmpty) {
    struct Case {
        const char* name;
        qint64 msPerFile;
        QStringList statuses;  // after the start and after each of five files
    };
    // Six texts for five files, as the start is reported too. At 200 a reading the text first
    // appears with the third file and is gone again with the fifth; at 1 a reading it never
    // appears.
    const Case cases[] = {
        {"quick", 1, {"", "", "", "", "", ""}},
        {"slow", 200, {"", "", "", "Renaming 3 of 5...", "Renaming 4 of 5...", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        // Declared before the window, so it is destroyed after it and stays valid for as long as
        // the window uses it.
        SteppingClockPlatform platform;
        TForm1 window(platform);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        platform.step = c.msPerFile;
        platform.readStatus = [&window] { return window.StatusText(); };
        std::vector<std::string> paths;
        for (int i = 0; i < 5; ++i) {
            paths.push_back(folder.path().toStdString() + "/f" + std::to_string(i) + ".jpg");
            // The temporary stream closes at the end of the statement, so the file is complete on
            // disk before it is dropped on the list.
            std::ofstream(paths.back()) << i;
        }
        ASSERT_EQ(DragAndDrop(window, *FileDrag(paths), {ListBox1(window)}), Qt::CopyAction);
        RichEdit1(window)->setPlainText("t0\nt1\nt2\nt3\nt4");

        QTest::mouseClick(SpeedButton1(window), Qt::LeftButton);

        EXPECT_EQ(platform.statusAfterProgress, c.statuses);
        EXPECT_EQ(window.StatusText(), "");
        ASSERT_EQ(platform.alerts.size(), 1u);
        EXPECT_EQ(platform.alerts[0].text, kAllDone);
    }
}

// A long batch keeps answering the desktop: what waits for the event loop is handled while the
// files are renamed, and a key pressed meanwhile is dropped, not typed once the batch ends.
TEST(SafeBatchProgress, ALongBatchKeepsAnsweringAndTakesNoInput) {
    QTemporaryDir folder;
    SteppingClockPlatform platform;
    TForm1 window(platform);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* const editor = window.findChild<QPlainTextEdit*>("RichEdit1");
    ASSERT_NE(editor, nullptr);
    std::vector<std::string> paths;
    for (int i = 0; i < 3; ++i) {
        paths.push_back(folder.path().toStdString() + "/f" + std::to_string(i) + ".jpg");
        std::ofstream(paths.back()) << i;
    }
    ASSERT_EQ(DragAndDrop(window, *FileDrag(paths), {window.findChild<QWidget*>("ListBox1")}),
              Qt::CopyAction);
    editor->setPlainText("t0\nt1\nt2");
    platform.step = 200;
    bool waiting = true;
    int answeredDuringBatch = 0;
    // Counts the progress reports that come after the queued call below has run. If the batch did
    // not handle events, that call would wait until after the last report and the count would stay
    // 0.
    platform.readStatus = [&] {
        if (!waiting) ++answeredDuringBatch;
        return window.StatusText();
    };
    QMetaObject::invokeMethod(
        &window, [&] { waiting = false; }, Qt::QueuedConnection);
    // Qt owns a posted event and deletes it, so it must be allocated with new. It waits in the
    // queue until the batch handles events.
    QCoreApplication::postEvent(
        editor, new QKeyEvent(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z")));

    QTest::mouseClick(window.findChild<QWidget*>("SpeedButton1"), Qt::LeftButton);
    // Delivers whatever is still queued after the batch. A key press that had only been put off
    // would now type its "z" into the editor and fail the text check below.
    QCoreApplication::processEvents();

    EXPECT_GT(answeredDuringBatch, 0);
    EXPECT_EQ(editor->toPlainText(), "t0\nt1\nt2");
    ASSERT_EQ(platform.alerts.size(), 1u);
    EXPECT_EQ(platform.alerts[0].text, kAllDone);
}

}  // namespace
