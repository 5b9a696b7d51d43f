// The window across a restart: a batch a crash cut short is offered before anything else, with
// three buttons, and the last batch stays undoable after Exit and a new start.

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <filesystem>

#include "core/BatchJournal.h"
#include "core/RenameBatch.h"
#include "tests/support/RecordingPlatform.h"
#include "tests/ui/MainWindowHarness.h"

namespace {

namespace fs = std::filesystem;

const char kAllDone[] = "       All Done           ";

// Thrown by the platform at a chosen rename: the batch stops there, as a crash would stop it.
struct Crash {};

// The window is shown by each test, once it has set the scene the program starts into.
class Restart : public MainWindowFixture {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    void ShowWindow() {
        form1.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form1));
    }

    std::string ContentOf(const std::string& name) const {
        std::ifstream in(PathIn(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // A program before this one renamed a, b, c and d to b, c, d and e, and died at its third
    // rename: b and c have their new names already.
    void LeaveBatchCutShort() {
        morvane::FileList files;
        std::vector<std::string> paths;
        for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"}) {
            paths.push_back(MakeFile(name, name));
        }
        files.AddPaths(paths);
        morvane::RecordingPlatform crashing;
        int renames = 0;
        crashing.beforeRename = [&](const std::string&) {
            if (++renames == 3) throw Crash{};
        };
        morvane::JournalStore store(stateHome.JournalFolder().toStdString());
        try {
            morvane::RenameBatch(files, morvane::TitleLines("b\nc\nd\ne"), crashing,
                                 morvane::kNativeNameCase, &store);
        } catch (const Crash&) {
        }
        ASSERT_EQ(ContentOf("d.txt"), "c.txt");
        ASSERT_EQ(ContentOf("e.txt"), "d.txt");
    }
};

TEST_F(Restart, ABatchCutShortIsOfferedFirstAndTheRecoveryCanBeUndone) {
    LeaveBatchCutShort();
    const std::string listed = MakeFile("listed.jpg");
    std::vector<ScriptedPlatform::Event> eventsAtQuestion;
    QStringList rowsAtQuestion;
    platform.answer = [&](const morvane::Question&) {
        eventsAtQuestion = platform.events;
        rowsAtQuestion = Rows();
        return std::size_t{1};  // Finish Batch
    };
    form1.ListAtStart({listed});

    ShowWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ListBox1(form1)->count() == 1; }));

    ASSERT_EQ(platform.questions.size(), 1u);
    EXPECT_EQ(platform.questions[0].text.substr(0, 19), "Renaming files in \"");
    EXPECT_NE(platform.questions[0].text.find(": 2 of 4 files were renamed."), std::string::npos);
    EXPECT_EQ(eventsAtQuestion, std::vector{ScriptedPlatform::Event::Question});
    EXPECT_TRUE(rowsAtQuestion.empty()) << "offered before the files named at start are listed";
    ASSERT_EQ(platform.alerts.size(), 1u);
    EXPECT_EQ(platform.alerts[0].text, kAllDone);
    for (const auto& [name, content] : {std::pair{"b.txt", "a.txt"},
                                        {"c.txt", "b.txt"},
                                        {"d.txt", "c.txt"},
                                        {"e.txt", "d.txt"}}) {
        EXPECT_EQ(ContentOf(name), content) << name;
    }
    EXPECT_FALSE(fs::exists(PathIn("a.txt")));

    // Undo Last Rename takes the finished batch back as a whole.
    ASSERT_TRUE(ItemNamed(form1, "UndoLastRename1")->isEnabled());
    ItemNamed(form1, "UndoLastRename1")->trigger();
    EXPECT_EQ(platform.alerts.back().text, "All files have their old names again.");
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"}) EXPECT_EQ(ContentOf(name), name);
    EXPECT_FALSE(fs::exists(PathIn("e.txt")));
    EXPECT_FALSE(ItemNamed(form1, "UndoLastRename1")->isEnabled());
}

TEST_F(Restart, NotNowTouchesNothingAndAsksAgainAtTheNextStart) {
    LeaveBatchCutShort();
    platform.answer = [](const morvane::Question& question) { return question.escapeButton; };

    ShowWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !platform.questions.empty(); }));

    EXPECT_TRUE(platform.alerts.empty());
    EXPECT_EQ(ContentOf("a.txt"), "a.txt");
    EXPECT_EQ(ContentOf("e.txt"), "d.txt");
    EXPECT_FALSE(ItemNamed(form1, "UndoLastRename1")->isEnabled());

    ScriptedPlatform nextPlatform;
    TForm1 next(nextPlatform);
    next.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !nextPlatform.questions.empty(); }));
    // Put Back, the default.
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"}) EXPECT_EQ(ContentOf(name), name);
    EXPECT_FALSE(fs::exists(PathIn("e.txt")));
    EXPECT_EQ(nextPlatform.alerts.at(0).text, kAllDone);
}

TEST_F(Restart, TheLastBatchIsUndoneAfterExitAndANewStart) {
    const std::vector<std::string> paths = {MakeFile("a.jpg", "a.jpg"), MakeFile("b.jpg", "b.jpg")};
    {
        ScriptedPlatform firstPlatform;
        TForm1 first(firstPlatform);
        first.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
        ASSERT_EQ(DragAndDrop(first, *FileDrag(paths), {ListBox1(first)}), Qt::CopyAction);
        RichEdit1(first)->setPlainText("b\na");
        QTest::mouseClick(SpeedButton1(first), Qt::LeftButton);
        ASSERT_EQ(firstPlatform.alerts.at(0).text, kAllDone);
        ItemNamed(first, "Exit1")->trigger();
    }
    ASSERT_EQ(ContentOf("a.jpg"), "b.jpg");

    ShowWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ItemNamed(form1, "UndoLastRename1")->isEnabled(); }));
    EXPECT_TRUE(platform.questions.empty());
    ItemNamed(form1, "UndoLastRename1")->trigger();

    EXPECT_EQ(platform.alerts.at(0).text, "All files have their old names again.");
    EXPECT_EQ(ContentOf("a.jpg"), "a.jpg");
    EXPECT_EQ(ContentOf("b.jpg"), "b.jpg");
    EXPECT_FALSE(ItemNamed(form1, "UndoLastRename1")->isEnabled());

    // A finished undo leaves nothing for the next start.
    ScriptedPlatform thirdPlatform;
    TForm1 third(thirdPlatform);
    third.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&third));
    QTest::qWait(50);
    EXPECT_FALSE(ItemNamed(third, "UndoLastRename1")->isEnabled());
}

// The real question box: its buttons in order, Enter pressing the first, Esc the last, and a
// click any of them.
TEST(RecoveryQuestionBox, ShowsItsButtonsInOrderAndAnswersTheButtonPressed) {
    QtPlatform platform;
    QWidget window;
    platform.AttachMainWindow(window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const morvane::Question question{
        "Unfinished Batch", "Some text\n\rMore", {"Put Back", "Finish Batch", "Not Now"}, 0, 2};
    struct Case {
        std::optional<Qt::Key> key;  // else a click on the middle button
        std::size_t answer;
    };
    for (const Case& c : {Case{Qt::Key_Return, 0}, Case{Qt::Key_Escape, 2}, Case{{}, 1}}) {
        QStringList buttons;
        QString caption;
        QString text;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            caption = box->windowTitle();
            text = box->text();
            const QList<QPushButton*> shown = box->findChildren<QPushButton*>();
            for (QAbstractButton* button : shown) buttons << button->text();
            if (c.key) {
                QTest::keyClick(box, *c.key);
            } else if (shown.size() == 3) {
                QTest::mouseClick(shown[1], Qt::LeftButton);
            }
            if (box->isVisible()) box->done(0);
        });
        EXPECT_EQ(platform.Ask(question), c.answer);
        EXPECT_EQ(caption, "Unfinished Batch");
        EXPECT_EQ(text, "Some text\nMore");
        EXPECT_EQ(buttons, QStringList({"Put Back", "Finish Batch", "Not Now"}));
    }
}

}  // namespace
