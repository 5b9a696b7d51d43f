// Files added from inside the window: the file and folder dialogs, files pasted from a file
// manager, folders opened in place, and the sort by date, from the command to the files on disk.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/FsPath.h"
#include "core/PastedFiles.h"
#include "core/TextRoutines.h"
#include "tests/core/TempFolder.h"
#include "tests/support/RecordingPlatform.h"
#include "tests/support/RecordingView.h"
#include "window/Commands.h"
#include "window/DropTarget.h"
#include "window/FileRowMarks.h"
#include "window/FolderRows.h"
#include "window/MainWindow.h"
#include "window/TitleLineMarks.h"

namespace morvane {
namespace {

using Names = std::vector<std::string>;
using Event = RecordingPlatform::Event;

// The main window's logic with a recording platform and view in place of real ones. The order of
// the members matters: logic is given the platform, the view and a path in state, so it is
// declared last, made after them and destroyed before them. The files under test live in place,
// apart from the program's own state.
struct Window {
    TempFolder place;
    TempFolder state;
    RecordingPlatform platform;
    RecordingView view;
    MainWindow logic{state.PathOf("morvane"), platform, platform, view};

    Window() {
        // Passes edits made in the view on to the logic, as the real window's edit box would. The
        // callback keeps this, so a Window must stay where it was made and not be copied or moved.
        view.edited = [this](std::size_t first, std::size_t removed,
                             std::vector<std::string> lines) {
            logic.TitlesEdited(first, removed, std::move(lines));
        };
    }
    // The texts the status bar was given, in order.
    Names Statuses() const {
        Names texts;
        for (const std::string& entry : view.log) {
            // Cuts the text out of its quotes: the opening part is 8 characters and the closing
            // quote 1, so from the 11 characters of status "ab" it takes 2, starting at 8.
            if (entry.starts_with("status \"")) texts.push_back(entry.substr(8, entry.size() - 9));
        }
        return texts;
    }
    std::size_t Resets() const {
        // Counts the times the view was told to rebuild its rows, by the exact log entry.
        return static_cast<std::size_t>(std::count(view.log.begin(), view.log.end(), "reset rows"));
    }

    // The rows' names, in order.
    Names Rows() const {
        Names names;
        for (const FileEntry& entry : logic.Files().Entries()) names.push_back(entry.name);
        return names;
    }
    std::vector<std::string> AlertTexts() const {
        std::vector<std::string> texts;
        for (const RecordedAlert& alert : platform.alerts) texts.push_back(alert.text);
        return texts;
    }
    // Renames the rows to these titles as the rename button does, the review settled first.
    void Rename(const std::string& titles) {
        logic.ReviewFiles();
        logic.Rename(titles);
    }
};

// Only joins the two; nothing is created. The folder may be absolute or, for the calls on place,
// relative to its root.
std::string In(const std::string& folder, const std::string& name) {
    return folder + kPathSeparator + name;
}

// Looks at one level only and includes subfolders. A set is used because the order in which a
// directory is read is not fixed.
std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(FsPath(folder)))
        names.insert(CorePath(item.path().filename()));
    return names;
}

// The URL a file manager copies for a path of this machine.
std::string FileUrl(std::string path) {
#ifdef _WIN32
    std::replace(path.begin(), path.end(), '\\', '/');
    return "file:///" + path;
#else
    return "file://" + path;
#endif
}

TEST(AddFiles, TheChosenFilesAreListedInTheirOrderAndOnesListedAlreadySoundTheAlert) {
    Window w;
    const std::string a = w.place.CreateFile("a.mkv", "a");
    const std::string b = w.place.CreateFile("b.mkv", "b");
    const std::string c = w.place.CreateFile("c.mkv", "c");
    // Not in alphabetical order, so the rows show that the order chosen is kept.
    w.platform.chosenFiles = {c, a};
    w.logic.Run(CommandId::AddFiles);
    EXPECT_EQ(w.Rows(), (Names{"c.mkv", "a.mkv"}));
    EXPECT_EQ(w.platform.events, (std::vector<Event>{Event::FileDialog, Event::CentreTaken}));

    // One new file and one listed already: the new one is still added at the end, and there is a
    // single alert.
    w.platform.chosenFiles = {b, a};
    w.logic.Run(CommandId::AddFiles);
    EXPECT_EQ(w.Rows(), (Names{"c.mkv", "a.mkv", "b.mkv"}));
    EXPECT_EQ(w.AlertTexts(), Names{kDuplicateAlert});

    w.Rename("Pilot\nSecond\nThird");
    EXPECT_EQ(NamesIn(w.place.Root()),
              (std::set<std::string>{"Pilot.mkv", "Second.mkv", "Third.mkv"}));
    // Titles pair with rows by position. The first row is c.mkv, and each file holds its own
    // letter, so finding "c" in Pilot.mkv proves that the right file was renamed.
    EXPECT_EQ(w.place.Read("Pilot.mkv"), "c");
}

TEST(AddFiles, ACancelledDialogChangesNothing) {
    Window w;
    // Neither chosenFiles nor chosenFolder is set, which stands for a dialog that was cancelled.
    w.logic.Run(CommandId::AddFiles);
    w.logic.Run(CommandId::AddFolder);
    EXPECT_TRUE(w.logic.Files().Empty());
    EXPECT_EQ(w.platform.events, (std::vector<Event>{Event::FileDialog, Event::FileDialog}));
    EXPECT_EQ(w.Resets(), 0u);
    EXPECT_TRUE(w.Statuses().empty());
}

// Only what a file manager shows of the folder itself: no subfolders, no hidden files.
TEST(AddFiles, AddFolderListsTheFilesItHoldsInNaturalOrderAndTheyRename) {
    Window w;
    const std::string album = w.place.CreateFolder("Album");
    // Each file's content is its own name, so it can still be told which one it was after the
    // rename.
    for (const char* name : {"Track 10.flac", "Track 2.flac", "Track 1.flac", ".hidden"})
        w.place.CreateFile(In("Album", name), name);
    w.place.CreateFolder(In("Album", "Scans"));
    w.platform.chosenFolder = album;
    w.logic.Run(CommandId::AddFolder);
    // Natural order compares the numbers as numbers, so 2 comes before 10, where plain text order
    // would put "Track 10" before "Track 2".
    EXPECT_EQ(w.Rows(), (Names{"Track 1.flac", "Track 2.flac", "Track 10.flac"}));
    EXPECT_TRUE(w.platform.alerts.empty());

    w.logic.Run(CommandId::AddFolder);  // the same folder again
    EXPECT_EQ(w.Rows().size(), 3u);
    EXPECT_EQ(w.AlertTexts(), Names{kDuplicateAlert});

    w.Rename("Intro\nSong\nOutro");
    // The hidden file and the subfolder were not listed, so they must keep their names.
    EXPECT_EQ(NamesIn(album),
              (std::set<std::string>{"Intro.flac", "Song.flac", "Outro.flac", ".hidden", "Scans"}));
    EXPECT_EQ(w.place.Read(In("Album", "Outro.flac")), "Track 10.flac");
}

TEST(AddFiles, AFolderWithoutFilesOrThatCannotBeReadSaysSo) {
    Window w;
    // Holds only a subfolder, which does not count as a file to list. The second folder, "gone",
    // is never created, so reading it fails; the two cases have different messages.
    const std::string empty = w.place.CreateFolder("Empty");
    w.place.CreateFolder(In("Empty", "Inner"));
    w.platform.chosenFolder = empty;
    w.logic.Run(CommandId::AddFolder);
    w.platform.chosenFolder = w.place.PathOf("gone");
    w.logic.Run(CommandId::AddFolder);
    EXPECT_TRUE(w.logic.Files().Empty());
    EXPECT_EQ(w.Statuses(), (Names{" This folder holds no files to list: " + empty,
                                   " This folder could not be read: " + w.place.PathOf("gone")}));
}

TEST(AddFiles, PastedFilesAreListedAndWhatIsNotAFileHereIsLeftOutWithAWord) {
    Window w;
    const std::string a = w.place.CreateFile("a b.jpg", "");
    const std::string b = w.place.CreateFile("b.jpg", "");
    // The first form of clipboard text: the word copy, then one URL a line. The %20 has to be
    // decoded, or no file of that name would be found.
    const std::string payload = "copy\n" + FileUrl(w.place.Root()) + "/a%20b.jpg\n" + FileUrl(b);
    w.logic.PasteFiles(FilesOfClipboard(payload, std::nullopt));
    EXPECT_EQ(w.Rows(), (Names{"a b.jpg", "b.jpg"}));
    EXPECT_TRUE(w.Statuses().empty());

    const std::string c = w.place.CreateFile("c.jpg", "");
    // The second form: a plain list of URLs with CR LF line ends. The web address and the file on
    // another host are left out, which makes the 2 of the message, while the local file is still
    // listed.
    w.logic.PasteFiles(FilesOfClipboard(
        std::nullopt, FileUrl(c) + "\r\nhttps://example.org/x.jpg\r\nfile://far/y.jpg\r\n"));
    EXPECT_EQ(w.Rows(), (Names{"a b.jpg", "b.jpg", "c.jpg"}));
    EXPECT_EQ(w.Statuses(),
              Names{" 2 copied items were left out: they are not files on this computer."});

    // A single item left out changes the wording to the singular.
    w.logic.PasteFiles(FilesOfClipboard(std::nullopt, "https://example.org/x.jpg"));
    EXPECT_EQ(w.Statuses().back(),
              " 1 copied item was left out: it is not a file on this computer.");
    // With neither form on the clipboard the hint is shown instead of a count, and the rows stay
    // as they are.
    w.logic.PasteFiles(FilesOfClipboard(std::nullopt, std::nullopt));
    EXPECT_EQ(w.Statuses().back(), kNoFilesPastedHint);
    EXPECT_EQ(w.Rows().size(), 3u);
    EXPECT_TRUE(w.platform.alerts.empty());
}

TEST(AddFiles, PastedFoldersAreListedAsThemselvesWithTheHint) {
    Window w;
    const std::string season = w.place.CreateFolder("Season 1");
    // The folder becomes one row under its own name and is not opened; the hint is given because
    // only folders were added.
    w.logic.PasteFiles({{season}});
    EXPECT_EQ(w.Rows(), Names{"Season 1"});
    EXPECT_EQ(w.Statuses(), Names{kFoldersListedHint});
}

// Dropped folders are rows of their own; List Files Inside puts each selected folder's files in
// its place, leaves the other selected rows alone and keeps a folder it cannot list.
TEST(AddFiles, ListFilesInsideReplacesEachSelectedFolderByItsFilesInPlace) {
    Window w;
    const std::string first = w.place.CreateFile("first.mkv", "");
    const std::string season = w.place.CreateFolder("Season 1");
    for (const char* name : {"e10.mkv", "e2.mkv", "e1.mkv"})
        w.place.CreateFile(In("Season 1", name), "");
    const std::string middle = w.place.CreateFile("middle.mkv", "");
    const std::string extras = w.place.CreateFolder("Extras");
    w.place.CreateFile(In("Extras", "making of.mkv"), "");
    const std::string empty = w.place.CreateFolder("Empty");
    const std::string last = w.place.CreateFile("last.mkv", "");
    // Rows 0 to 5 are first, Season 1, middle, Extras, Empty and last. Files and folders are
    // mixed, so the hint for folders alone does not appear.
    w.logic.Drop({first, season, middle, extras, empty, last});
    EXPECT_TRUE(w.Statuses().empty());  // not folders alone

    // Selected out of order and with a file among the folders. Each folder must be replaced at its
    // own place although the rows below it move as others are opened: row 1 becomes three rows and
    // row 3 one, which turns 6 rows into 8.
    w.view.selectedRows = {4, 3, 1, 2};
    w.logic.Run(CommandId::ListFilesInside);
    EXPECT_EQ(w.Rows(), (Names{"first.mkv", "e1.mkv", "e2.mkv", "e10.mkv", "middle.mkv",
                               "making of.mkv", "Empty", "last.mkv"}));
    EXPECT_EQ(w.logic.Files().Location(1), In(season, "e1.mkv"));
    // The empty folder keeps its row, and the status names it.
    EXPECT_EQ(w.Statuses(), Names{FolderWithoutFilesStatus(empty)});
    EXPECT_TRUE(w.platform.alerts.empty());

    // Eight titles for the eight rows. B, C and D fall to the files of Season 1, which are renamed
    // within that folder, and G to the folder Empty itself.
    w.Rename("A\nB\nC\nD\nE\nF\nG\nH");
    EXPECT_EQ(NamesIn(season), (std::set<std::string>{"B.mkv", "C.mkv", "D.mkv"}));
    EXPECT_TRUE(std::filesystem::exists(FsPath(In(w.place.Root(), "G"))));
}

TEST(AddFiles, ListFilesInsideLeavesFilesListedAlreadyWhereTheyAreWithTheAlert) {
    Window w;
    const std::string season = w.place.CreateFolder("Season 1");
    const std::string e1 = w.place.CreateFile(In("Season 1", "e1.mkv"), "");
    w.place.CreateFile(In("Season 1", "e2.mkv"), "");
    const std::string other = w.place.CreateFile("other.mkv", "");
    // e1 is listed before its own folder, so opening the folder finds it a second time. It keeps
    // row 0, the folder's row gives way to e2 alone, and the alert sounds once.
    w.logic.Drop({e1, season, other});
    w.view.selectedRows = {1};
    w.logic.Run(CommandId::ListFilesInside);
    EXPECT_EQ(w.Rows(), (Names{"e1.mkv", "e2.mkv", "other.mkv"}));
    EXPECT_EQ(w.AlertTexts(), Names{kDuplicateAlert});
}

TEST(AddFiles, ListFilesInsideWithoutAFolderSelectedSaysHowItWorks) {
    Window w;
    w.logic.Drop({w.place.CreateFile("a.mkv", "")});
    // First a file is selected and then nothing at all; both give the same hint and leave the rows
    // alone.
    w.view.selectedRows = {0};
    w.logic.Run(CommandId::ListFilesInside);
    w.view.selectedRows = {};
    w.logic.Run(CommandId::ListFilesInside);
    EXPECT_EQ(w.Statuses(), (Names{kNoFolderSelectedHint, kNoFolderSelectedHint}));
    EXPECT_EQ(w.Rows(), Names{"a.mkv"});
}

TEST(AddFiles, AFolderRowsTipSaysItRenamesTheFolderItself) {
    Window w;
    const std::string season = w.place.CreateFolder("Season 1");
    const std::string a = w.place.CreateFile("a.mkv", "");
    w.logic.Drop({season, a});
    // One title for two rows, so the folder has a title and the file has none.
    w.logic.TitlesEdited(0, 0, {"One"});
    w.logic.ReviewFiles();
    EXPECT_EQ(FileRowTip(w.logic.Review(), w.logic.Files(), 0), kFolderRowNote);
    EXPECT_EQ(FileRowTip(w.logic.Review(), w.logic.Files(), 1), "");  // a file, without a title
    // Replaces the one title line with two, so now the file has a title as well. The folder keeps
    // its note and the file still has no tip.
    w.logic.TitlesEdited(0, 1, {"One", "Two"});
    EXPECT_EQ(FileRowTip(w.logic.Review(), w.logic.Files(), 0), kFolderRowNote);
    EXPECT_EQ(FileRowTip(w.logic.Review(), w.logic.Files(), 1), "");
}

// Oldest first, equal times in natural order; a title's mark follows the file it now pairs with.
TEST(AddFiles, SortByDatePutsTheOldestFirstAndTheMarksFollowTheRows) {
    Window w;
    const std::string p = w.place.CreateFolder("p");
    const std::string q = w.place.CreateFolder("q");
    const std::string older = w.place.CreateFile(In("p", "IMG_9.jpg"), "");
    w.place.CreateFile(In("p", "Sea.jpg"), "");  // not listed: the title "Sea" is taken in p
    const std::string newer = w.place.CreateFile(In("q", "IMG_1.jpg"), "");
    const std::string tieA = w.place.CreateFile(In("q", "IMG_10.jpg"), "");
    const std::string tieB = w.place.CreateFile(In("q", "IMG_2.jpg"), "");
    // Taken once, so the two files set to 24 hours ago get exactly the same time and their order
    // rests on their names alone.
    const auto now = std::filesystem::file_time_type::clock::now();
    std::filesystem::last_write_time(FsPath(older), now - std::chrono::hours(48));
    std::filesystem::last_write_time(FsPath(newer), now - std::chrono::hours(1));
    for (const std::string& tie : {tieA, tieB})
        std::filesystem::last_write_time(FsPath(tie), now - std::chrono::hours(24));
    // Dropped out of date order. The first row is IMG_1.jpg in q, where no Sea.jpg exists, so the
    // title "Sea" has no mark at first.
    w.logic.Drop({newer, tieA, older, tieB});
    w.logic.TitlesEdited(0, 0, {"Sea"});
    w.logic.ReviewFiles();
    EXPECT_EQ(TitleLineLookOf(w.logic.Review(), 0).mark, LineMark::None);

    // Counted just before the sort, so that only the resets of the sort itself are compared: there
    // must be exactly one.
    const std::size_t resets = w.Resets();
    w.logic.Run(CommandId::SortByDate);
    // IMG_9 is 48 hours old, the two equal ones 24 hours and IMG_1 one hour. Between the equal
    // ones natural order puts IMG_2 before IMG_10.
    EXPECT_EQ(w.Rows(), (Names{"IMG_9.jpg", "IMG_2.jpg", "IMG_10.jpg", "IMG_1.jpg"}));
    EXPECT_EQ(w.Resets(), resets + 1);
    w.logic.ReviewFiles();
    // The title now pairs with IMG_9.jpg in p, where Sea.jpg already exists, so the same line is
    // refused once the files have been reviewed again.
    EXPECT_EQ(TitleLineLookOf(w.logic.Review(), 0).mark, LineMark::Refusal);
}

}  // namespace
}  // namespace morvane
