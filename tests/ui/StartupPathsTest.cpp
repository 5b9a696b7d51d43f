// Paths named on the command line: listed as one drop of them onto the file list, once the window
// is on the screen.

#include <QDir>
#include <QWindow>

#include "tests/ui/MainWindowHarness.h"

namespace {

constexpr char kDuplicateAlert[] = "One or more dropped files were already on the list.";

// The window is shown by each test, after it has named the paths, as the program does at start.
class StartupPaths : public MainWindowFixture {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    void ShowWindow() {
        form1.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form1));
    }

    std::string MakeFolder(const std::string& name) const {
        QDir().mkdir(QString::fromStdString(PathIn(name)));
        return PathIn(name);
    }
};

TEST_F(StartupPaths, AreListedInOrderWithTheDuplicateAlertOverTheShownWindow) {
    const std::string b = MakeFile("b.jpg"), album = MakeFolder("album"), a = MakeFile("a.txt");
    bool shownAtAlert = false;
    QStringList rowsAtAlert;
    platform.duringAlert = [&] {
        shownAtAlert = form1.windowHandle()->isExposed();
        rowsAtAlert = Rows();
    };

    form1.ListAtStart({b, album, a, b});
    QCoreApplication::processEvents();
    EXPECT_TRUE(platform.events.empty()) << "nothing happens before the window is shown";
    ShowWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !platform.alerts.empty(); }));

    const QStringList listed{"b.jpg", "album", "a.txt"};
    EXPECT_EQ(Rows(), listed);
    EXPECT_EQ(platform.events,
              (std::vector{ScriptedPlatform::Event::Sound, ScriptedPlatform::Event::Alert}));
    EXPECT_EQ(platform.alerts.front().text, kDuplicateAlert);
    EXPECT_TRUE(shownAtAlert);
    EXPECT_EQ(rowsAtAlert, listed) << "the new files are listed before the alert";
}

TEST_F(StartupPaths, NamedOnceTheWindowIsUpAreListedAllTheSame) {
    const std::string a = MakeFile("a.txt");
    ShowWindow();
    form1.ListAtStart({a});
    ASSERT_TRUE(QTest::qWaitFor([&] { return ListBox1(form1)->count() == 1; }));
    EXPECT_EQ(Rows(), QStringList{"a.txt"});
    EXPECT_TRUE(platform.events.empty());
}

}  // namespace
