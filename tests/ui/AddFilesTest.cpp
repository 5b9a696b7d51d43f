// Files added from inside the window with the keyboard and the menus: Add Files… and Add Folder…
// (the dialog's answer given by the platform), Ctrl+V on the file list, folders opened in place,
// and the sort by date, through to the files renamed on disk.

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolTip>
#include <chrono>
#include <filesystem>

#include "tests/ui/MainWindowHarness.h"
#include "window/DropTarget.h"
#include "window/FolderRows.h"

namespace {

using Event = ScriptedPlatform::Event;

class AddFiles : public ActiveWindowFixture {
protected:
    // The second pass picks up work that handlers in the first may have queued, so checks made
    // afterwards see its results.
    static void Settle() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    std::string MakeFolder(const std::string& name) const {
        // Makes one level only, so the parent of a nested name such as "Album/Scans" must be made
        // first.
        std::filesystem::create_directory(PathIn(name));
        return PathIn(name);
    }

    // Types the titles into the editor and renames with Ctrl+Return, as a keyboard user does.
    void RenameTo(const QStringList& titles) {
        RichEdit1(form1)->setFocus(Qt::TabFocusReason);
        for (const QString& title : titles) {
            // Compares addresses, not text, so two equal titles still get a Return between them.
            // Return comes before each title but the first, which leaves no empty line at the end.
            if (&title != &titles.front()) QTest::keyClick(RichEdit1(form1), Qt::Key_Return);
            QTest::keyClicks(RichEdit1(form1), title);
        }
        // The key is handled before keyClick returns, which is why the tests look at the disk
        // straight after this helper.
        QTest::keyClick(RichEdit1(form1), Qt::Key_Return, Qt::ControlModifier);
    }

    // Puts files on the clipboard as a file manager copies them: its own list and the URLs.
    static void CopyInFileManager(const std::vector<std::string>& paths) {
        // The two formats differ: here the word "copy" comes first and each URL follows a newline,
        // with none at the end, while the URI list closes each URL with CR LF.
        QByteArray copied = "copy";
        QByteArray urls;
        for (const std::string& path : paths) {
            // Encoded form, so "a b.jpg" is written as "a%20b.jpg" and the paste has to decode it
            // to find the file.
            const QByteArray url = QUrl::fromLocalFile(QString::fromStdString(path)).toEncoded();
            copied += '\n' + url;
            urls += url + "\r\n";
        }
        auto* mime = new QMimeData;
        mime->setData("x-special/gnome-copied-files", copied);
        mime->setData("text/uri-list", urls);
        // The clipboard takes ownership of the data, so it is not deleted here.
        QApplication::clipboard()->setMimeData(mime);
    }

    // Sends the tooltip event directly instead of waiting out the hover delay, at a point just
    // inside the row's top left corner. Gives an empty string when no tip shows.
    QString RowTip(int row) const {
        const QPoint at =
            ListBox1(form1)->visualItemRect(ListBox1(form1)->item(row)).topLeft() + QPoint(3, 8);
        QHelpEvent help(QEvent::ToolTip, at, ListBox1(form1)->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(ListBox1(form1)->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
    // Qt caches the accessible interface of a widget; dropping it first makes the next query build
    // one from the rows as they are now.
    QString RowDescription(int row) const {
        QAccessible::deleteAccessibleInterface(
            QAccessible::uniqueId(QAccessible::queryAccessibleInterface(ListBox1(form1))));
        return QAccessible::queryAccessibleInterface(ListBox1(form1))
            ->child(row)
            ->text(QAccessible::Description);
    }

    // Right-clicks the list, which keeps its selection, and chooses the item in its menu.
    void ChooseInListMenu(const char* name) {
        // Allows 16 pixels a row and 8 more, so two rows give y = 40, meant to fall below the last
        // one: a click on a row could change the selection the command works on.
        const QPoint below(10, 16 * ListBox1(form1)->count() + 8);
        QTest::mouseClick(ListBox1(form1)->viewport(), Qt::RightButton, {}, below);
        // A failed assertion leaves only this helper, and the calling test goes on. Without it,
        // triggering a disabled item would silently do nothing.
        ASSERT_TRUE(ItemNamed(form1, name)->isEnabled()) << name;
        ItemNamed(form1, name)->trigger();
        Settle();
    }
};

TEST_F(AddFiles, CtrlOListsTheFilesChosenInTheDialogAndTheyRename) {
    const std::string b = MakeFile("b.mkv", "b");
    const std::string a = MakeFile("a.mkv", "a");
    // Given out of name order on purpose: the rows must keep the dialog's order, not a sorted one.
    platform.chosenFiles = {b, a};
    RichEdit1(form1)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(RichEdit1(form1), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(platform.events, std::vector{Event::FileDialog});
    EXPECT_EQ(Rows(), QStringList({"b.mkv", "a.mkv"}));
    EXPECT_EQ(ItemNamed(form1, "AddFiles1")->shortcut(), QKeySequence("Ctrl+O"));

    // Chosen again, the files are listed once and the duplicate alert says so.
    QTest::keyClick(ListBox1(form1), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(Rows().size(), 2);
    ASSERT_EQ(platform.alerts.size(), 1u);
    EXPECT_EQ(platform.alerts[0].text, morvane::kDuplicateAlert);

    // Titles pair with rows from the top, so "Pilot" goes to b.mkv, and each file keeps its
    // extension.
    RenameTo({"Pilot", "Second"});
    EXPECT_TRUE(std::filesystem::exists(PathIn("Pilot.mkv")));
    EXPECT_TRUE(std::filesystem::exists(PathIn("Second.mkv")));
    EXPECT_EQ(Rows(), QStringList({"Pilot.mkv", "Second.mkv"}));
}

TEST_F(AddFiles, AddFolderListsItsFilesInNaturalOrder) {
    const std::string album = MakeFolder("Album");
    // Compared as plain text, "Track 10" would come before "Track 9"; natural order compares 9
    // with 10. The hidden file and the Scans subfolder must not be listed.
    for (const char* name : {"Track 10.flac", "Track 9.flac", ".hidden"})
        MakeFile(std::string("Album/") + name);
    MakeFolder("Album/Scans");
    platform.chosenFolder = album;
    ItemNamed(form1, "AddFolder1")->trigger();
    EXPECT_EQ(Rows(), QStringList({"Track 9.flac", "Track 10.flac"}));
    EXPECT_TRUE(ItemNamed(form1, "AddFolder1")->text().endsWith(QChar(0x2026)));

    platform.chosenFolder = MakeFolder("Empty");
    ItemNamed(form1, "AddFolder1")->trigger();
    EXPECT_EQ(form1.StatusText(),
              QString::fromStdString(morvane::FolderWithoutFilesStatus(PathIn("Empty"))));
    EXPECT_EQ(Rows().size(), 2);
}

// Ctrl+V on the list takes files; in the titles it still pastes text.
TEST_F(AddFiles, CtrlVOnTheFileListAddsTheFilesAFileManagerCopied) {
    const std::string a = MakeFile("a b.jpg");
    const std::string b = MakeFile("caf\xC3\xA9.jpg");
    CopyInFileManager({a, b});
    ListBox1(form1)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ListBox1(form1), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Rows(), QStringList({"a b.jpg", QString::fromUtf8("caf\xC3\xA9.jpg")}));
    // The accented name must come back from its encoded URL byte for byte.
    EXPECT_EQ(form1.Files().Location(1), b);

    RichEdit1(form1)->setFocus(Qt::TabFocusReason);
    // The clipboard still holds the two files, so this shows that the same key in the titles adds
    // no rows.
    QTest::keyClick(RichEdit1(form1), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Rows().size(), 2);

    QApplication::clipboard()->setText("Not a file");
    ListBox1(form1)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ListBox1(form1), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form1.StatusText(), morvane::kNoFilesPastedHint);
    EXPECT_EQ(Rows().size(), 2);
}

TEST_F(AddFiles, AFolderDroppedAloneSaysItIsRenamedItselfAndListFilesInsideOpensIt) {
    const std::string season = MakeFolder("Season 1");
    for (const char* name : {"e10.mkv", "e2.mkv", "e1.mkv"})
        MakeFile(std::string("Season 1/") + name);
    ASSERT_EQ(DragAndDrop(form1, *FileDrag({season}), {ListBox1(form1)}), Qt::CopyAction);
    Settle();
    EXPECT_EQ(Rows(), QStringList({"Season 1"}));
    EXPECT_EQ(form1.StatusText(), morvane::kFoldersListedHint);
    ListFiles({"first.mkv"});
    Settle();

    // The folder's row says what its title does, hovered and read out.
    const QPoint firstRow = ListBox1(form1)->visualItemRect(ListBox1(form1)->item(0)).center();
    // Selects the folder's row, which the menu command below then works on.
    QTest::mouseClick(ListBox1(form1)->viewport(), Qt::LeftButton, {}, firstRow);
    Settle();
    EXPECT_EQ(RowTip(0), morvane::kFolderRowNote);
    EXPECT_EQ(RowDescription(0), morvane::kFolderRowNote);
    EXPECT_NE(RowTip(1), morvane::kFolderRowNote);

    ChooseInListMenu("ListFilesInside1");
    // The folder's row gives way to its three files at the same place, ahead of first.mkv.
    EXPECT_EQ(Rows(), QStringList({"e1.mkv", "e2.mkv", "e10.mkv", "first.mkv"}));
    RenameTo({"One", "Two", "Three", "Four"});
    // The third title falls to e10.mkv, which is renamed inside its own folder; the fourth goes to
    // first.mkv outside it.
    EXPECT_TRUE(std::filesystem::exists(PathIn("Season 1/Three.mkv")));
    EXPECT_TRUE(std::filesystem::exists(PathIn("Four.mkv")));
}

TEST_F(AddFiles, SortByDatePutsTheOldestFileFirst) {
    const std::vector<std::string> paths = ListFiles({"IMG_1.jpg", "IMG_2.jpg", "IMG_3.jpg"});
    const auto now = std::filesystem::file_time_type::clock::now();
    // Ages that match neither name order nor its reverse: 30, 5 and 1 hours put IMG_2 first, then
    // IMG_3, then IMG_1, so a sort by name cannot pass.
    const int hoursAgo[] = {1, 30, 5};
    for (std::size_t i = 0; i < paths.size(); ++i)
        std::filesystem::last_write_time(paths[i], now - std::chrono::hours(hoursAgo[i]));
    ChooseInListMenu("SortByDate1");
    EXPECT_EQ(Rows(), QStringList({"IMG_2.jpg", "IMG_3.jpg", "IMG_1.jpg"}));
    EXPECT_TRUE(ListBox1(form1)->selectedItems().isEmpty());
}

}  // namespace
