// The History window, shown modal over a main window on the window logic over real files, and
// driven from inside its loop with the keyboard and its buttons.

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "core/WideText.h"
#include "tests/core/TempFolder.h"
#include "tests/support/RecordingPlatform.h"
#include "tests/support/UnseenView.h"
#include "tests/win32/ModalDriver.h"
#include "win32/ControlIds.h"
#include "win32/HistoryDialog.h"
#include "window/MainWindow.h"

namespace morvane {
namespace {

// Runs the History window over a rename history built from real files and checks what its lists
// show, what putting a batch back does to the files, and how the window closes. Each test builds a
// Session and arms a WhenShown driver before calling ShowHistory, which holds the thread until the
// window closes. The driver's callback therefore acts from inside that call, leaving what it read
// in the test's locals, and most checks on them follow once ShowHistory has returned.
constexpr RECT kMainWindow{200, 150, 200 + 615, 150 + 413};

// Reads one cell by message. Row and column count from 0, and the buffer takes up to 511
// characters and the terminator, so longer text is cut.
std::wstring CellOf(HWND list, int row, int column) {
    wchar_t text[512] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 512;
    SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    return text;
}

int RowCount(HWND list) {
    return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
}

int SelectedRow(HWND list) {
    // Starting from -1 makes the search include row 0; the result is -1 when no row is selected.
    return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, -1, LVNI_SELECTED));
}

// Sent rather than posted, so the control has handled the key when this returns and the next line
// can read the new selection. PressKey, by contrast, leaves its messages for the window's loop.
void Key(HWND control, UINT key) {
    SendMessageW(control, WM_KEYDOWN, key, 1);
    SendMessageW(control, WM_KEYUP, key, 0xC0000001);
}

// The logic is declared last because it is built from the members above it, and so is destroyed
// before them.
struct Session {
    TempFolder place;
    TempFolder state;
    RecordingPlatform platform;
    UnseenView view;
    MainWindow logic{state.PathOf("morvane"), platform, platform, view};

    // Two passes over the same files: the second renames the first's names again.
    Session() {
        logic.OfferRecovery();
        // Each file holds its own first name as content, so a later read tells which file now
        // bears a name: a.txt becomes Intro.txt, then 01 Intro.txt, and still reads "a.txt".
        logic.Drop({place.CreateFile("a.txt", "a.txt"), place.CreateFile("b.txt", "b.txt")});
        logic.Rename("Intro\nSong");
        logic.Rename("01 Intro\n02 Song");
    }
};

TEST(HistoryWindow, ListsTheBatchesPutsTheFirstPassBackAndListsThePutBack) {
    const OwnerWindow main(kMainWindow);
    Session s;
    ASSERT_EQ(s.place.Read("01 Intro.txt"), "a.txt");
    std::wstring caption;
    std::vector<std::wstring> firstPass;
    // The flags start opposite to the values expected, so a callback that never ran cannot pass
    // for a correct window.
    bool putBackAtFirst = true;
    bool putBackOnceChosen = false;
    int filesShown = 0;
    int rowsAfter = 0;
    int selectedAfter = -1;
    std::wstring newest;
    bool mainEnabled = true;

    const WhenShown driver(L"THistoryForm", [&](HWND history) {
        caption = TextOf(history);
        mainEnabled = IsWindowEnabled(main.Handle()) != FALSE;
        const HWND batches = GetDlgItem(history, win32ids::HistoryListView1);
        const HWND files = GetDlgItem(history, win32ids::HistoryListView2);
        const HWND putBack = GetDlgItem(history, win32ids::HistoryButton1);
        // Every step runs, so the window closes whatever it finds.
        EXPECT_EQ(RowCount(batches), 2);
        for (int column = 1; column < 5; ++column) firstPass.push_back(CellOf(batches, 1, column));
        putBackAtFirst = IsWindowEnabled(putBack) != FALSE;

        // Down to the second row, the first pass, as the keyboard chooses it.
        SetFocus(batches);
        Key(batches, VK_DOWN);
        Key(batches, VK_DOWN);
        EXPECT_EQ(SelectedRow(batches), 1);
        filesShown = RowCount(files);
        putBackOnceChosen = IsWindowEnabled(putBack) != FALSE;

        // The click is sent, so the put-back is done before the rows are counted.
        SendMessageW(putBack, BM_CLICK, 0, 0);
        rowsAfter = RowCount(batches);
        selectedAfter = SelectedRow(batches);
        newest = CellOf(batches, 0, 1);
        SendMessageW(GetDlgItem(history, win32ids::HistoryButton3), BM_CLICK, 0, 0);
    });
    ShowHistory(main.Handle(), s.logic);

    EXPECT_EQ(caption, L"History");
    EXPECT_FALSE(mainEnabled);
    EXPECT_TRUE(IsWindowEnabled(main.Handle()));
    EXPECT_EQ(firstPass, (std::vector<std::wstring>{L"Renamed", L"2 files",
                                                    WideForDisplay(ExtractFileName(s.place.Root())),
                                                    L"a.txt \u2192 Intro.txt"}));
    EXPECT_FALSE(putBackAtFirst);
    EXPECT_EQ(filesShown, 2);
    EXPECT_TRUE(putBackOnceChosen);
    EXPECT_EQ(s.place.Read("a.txt"), "a.txt");
    EXPECT_EQ(s.place.Read("b.txt"), "b.txt");
    ASSERT_FALSE(s.platform.alerts.empty());
    EXPECT_EQ(s.platform.alerts.back().text, "All files of the batch have their old names again.");
    EXPECT_EQ(rowsAfter, 3);
    // The put-back enters at row 0 and pushes the first pass from row 1 to row 2; the selection
    // moves with it.
    EXPECT_EQ(selectedAfter, 2);
    EXPECT_EQ(newest, L"Put back");
    EXPECT_EQ(ShownWindowOfClass(L"THistoryForm"), nullptr);
}

TEST(HistoryWindow, EachListFollowsTheLabelThatNamesItAndEscClosesIt) {
    const OwnerWindow main(kMainWindow);
    Session s;
    std::vector<std::wstring> names;
    std::vector<std::wstring> buttons;
    const WhenShown driver(L"THistoryForm", [&](HWND history) {
        for (const int list : {win32ids::HistoryListView1, win32ids::HistoryListView2}) {
            // A screen reader names a control by the label before it.
            names.push_back(TextOf(GetWindow(GetDlgItem(history, list), GW_HWNDPREV)));
        }
        for (const int button :
             {win32ids::HistoryButton1, win32ids::HistoryButton2, win32ids::HistoryButton3})
            buttons.push_back(TextOf(GetDlgItem(history, button)));
        // Posted to the focused control, so Esc is handled by the window's loop after this
        // callback returns.
        PressKey(VK_ESCAPE);
    });
    ShowHistory(main.Handle(), s.logic);

    EXPECT_EQ(names, (std::vector<std::wstring>{L"Batches", L"Files of the selected batch"}));
    EXPECT_EQ(buttons, (std::vector<std::wstring>{L"Put Back", L"Save as CSV\u2026", L"Close"}));
    EXPECT_EQ(ShownWindowOfClass(L"THistoryForm"), nullptr);
}

}  // namespace
}  // namespace morvane
