// The file list's companions as the window shows them: a row carries its file's subtitles and
// sidecars, says so in its text, its tip and its description, the counts add them, and the list's
// menu turns them off and on.

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolButton>
#include <filesystem>

#include "tests/ui/MainWindowHarness.h"

namespace {

// Tests write small video and subtitle files to disk, drop some of them on the list and read what
// the window makes of the groups. All the files are written before the drop, so a subtitle that
// was not dropped can still be found beside its video. Rows, tips and descriptions are read from
// the list's items and the totals from the counts label. The menu test changes the setting through
// the real popup, and the last test goes on to rename the files and looks on disk for the result.
class Companions : public ActiveWindowFixture {
protected:
    // Makes every file, holding its name, and drops those named in dropped.
    void DropAmong(const std::vector<std::string>& made, const std::vector<std::string>& dropped) {
        for (const std::string& name : made) MakeFile(name, name);
        std::vector<std::string> paths;
        for (const std::string& name : dropped) paths.push_back(PathIn(name));
        // A failed ASSERT leaves only this helper, not the test that called it, and it needs the
        // helper to return void.
        ASSERT_EQ(DragAndDrop(form1, *FileDrag(paths), {ListBox1(form1)}), Qt::CopyAction);
        Settle();
    }
    static void Settle() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    QString Counts() const { return StatusBar1(form1)->findChild<QLabel*>("Counts1")->text(); }
    // Reads the tip stored in the item, so no pointer has to rest on the row.
    QString Tip(int row) const {
        return ListBox1(form1)->item(row)->data(Qt::ToolTipRole).toString();
    }
    QString Description(int row) const {
        return ListBox1(form1)->item(row)->data(Qt::AccessibleDescriptionRole).toString();
    }
    // Opens the list's menu from the keyboard and clicks the item, as the user does.
    void ChooseFromListMenu(const char* name) {
        ListBox1(form1)->setFocus();
        QTest::keyClick(ListBox1(form1), Qt::Key_F10, Qt::ShiftModifier);
        // The popup must be on screen before it is clicked, because the item's place in it is read
        // from its laid-out geometry.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(PopupMenu1(form1)));
        QAction* item = ItemNamed(form1, name);
        QTest::mouseClick(PopupMenu1(form1), Qt::LeftButton, {},
                          PopupMenu1(form1)->actionGeometry(item).center());
        Settle();
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(PathIn(name)); }
};

// Two videos with two subtitles each. The stems contain dots themselves, so the part that marks a
// companion is only what follows the video's whole stem: ".en.srt" after "show.s01e01.720p".
const std::vector<std::string> kEpisodes = {
    "show.s01e01.720p.mkv", "show.s01e01.720p.en.srt", "show.s01e01.720p.de.srt",
    "show.s01e02.720p.mkv", "show.s01e02.720p.en.srt", "show.s01e02.720p.de.srt",
};

TEST_F(Companions, ARowShowsItsCompanionsInItsTextTipDescriptionAndTheCounts) {
    // Only the first episode's subtitles are dropped with it; the second's lie beside it.
    DropAmong(kEpisodes, {"show.s01e01.720p.mkv", "show.s01e01.720p.en.srt",
                          "show.s01e01.720p.de.srt", "show.s01e02.720p.mkv"});

    // Both rows read alike although the second video's subtitles were not dropped. The endings
    // stand in alphabetical order, ".de.srt" first, whatever the order of the drop.
    EXPECT_EQ(Rows(), (QStringList{"show.s01e01.720p.mkv  + .de.srt .en.srt",
                                   "show.s01e02.720p.mkv  + .de.srt .en.srt"}));
    // Two rows with two companions each make the 4; companions are not counted as files that need
    // a title.
    EXPECT_EQ(Counts(), "2 files (+ 4 companions), 0 titles: 2 files have no title");
    const QString tip = "Renamed with this file: show.s01e01.720p.de.srt, show.s01e01.720p.en.srt";
    EXPECT_EQ(Tip(0), tip);
    EXPECT_EQ(Description(0), tip);
}

TEST_F(Companions, TheListsMenuTurnsThemOffAndOnAgain) {
    DropAmong(kEpisodes,
              {"show.s01e01.720p.mkv", "show.s01e01.720p.en.srt", "show.s01e02.720p.mkv"});
    QAction* follow = ItemNamed(form1, "CompanionsFollow1");
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->text(), "Companions Follow Their Files");
    EXPECT_TRUE(follow->isCheckable());
    EXPECT_TRUE(follow->isChecked());

    ChooseFromListMenu("CompanionsFollow1");

    EXPECT_FALSE(follow->isChecked());
    // With the setting off, the subtitle that was dropped gets a row of its own, while those that
    // merely lie beside the videos are not listed: three drops, three rows.
    EXPECT_EQ(Rows(), (QStringList{"show.s01e01.720p.mkv", "show.s01e01.720p.en.srt",
                                   "show.s01e02.720p.mkv"}));
    EXPECT_EQ(Counts(), "3 files, 0 titles: 3 files have no title");
    EXPECT_EQ(Tip(0), "");

    ChooseFromListMenu("CompanionsFollow1");

    EXPECT_TRUE(follow->isChecked());
    // Switched on again, the dropped subtitle goes back into its video's row, and the ones found
    // on disk are shown once more.
    EXPECT_EQ(Rows(), (QStringList{"show.s01e01.720p.mkv  + .de.srt .en.srt",
                                   "show.s01e02.720p.mkv  + .de.srt .en.srt"}));
}

TEST_F(Companions, OneTitleRenamesAnEpisodeWithItsSubtitles) {
    DropAmong(kEpisodes, kEpisodes);
    RichEdit1(form1)->setPlainText("Pilot\nSecond");
    Settle();
    // All six files were dropped, yet the subtitles join their videos, so two titles are enough
    // and the message names no file without one.
    EXPECT_EQ(Counts(), "2 files (+ 4 companions), 2 titles");

    QTest::mouseClick(SpeedButton1(form1), Qt::LeftButton);

    // Stops the test when there is no alert, since the next line reads the first one.
    ASSERT_EQ(platform.alerts.size(), 1u);
    EXPECT_EQ(platform.alerts[0].text, "       All Done           ");
    // The title replaces the video's stem in each name of the group: "show.s01e01.720p.en.srt"
    // becomes "Pilot.en.srt".
    for (const char* name : {"Pilot.mkv", "Pilot.en.srt", "Pilot.de.srt", "Second.mkv",
                             "Second.en.srt", "Second.de.srt"})
        EXPECT_TRUE(Exists(name)) << name;
    for (const std::string& name : kEpisodes) EXPECT_FALSE(Exists(name)) << name;
    // The rows must show the new names with their companions still attached, without another drop.
    EXPECT_EQ(Rows(),
              (QStringList{"Pilot.mkv  + .de.srt .en.srt", "Second.mkv  + .de.srt .en.srt"}));
    Settle();
    EXPECT_EQ(Tip(1), "Renamed with this file: Second.de.srt, Second.en.srt");
}

}  // namespace
