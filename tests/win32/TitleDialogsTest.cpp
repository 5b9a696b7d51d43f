// The Keep One Column and Number Titles dialogs of the Windows window, shown modal over a main
// window and driven from inside their loops with keys and clicks.

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "core/TitleColumns.h"
#include "tests/win32/ModalDriver.h"
#include "win32/ControlIds.h"
#include "win32/KeepColumnDialog.h"
#include "win32/NumberTitlesDialog.h"

namespace morvane {
namespace {

namespace ids = win32ids;

constexpr RECT kMainWindow{200, 150, 200 + 615, 150 + 413};

const std::vector<std::string> kEpisodes = {
    "No.\tTitle\tDirected by\tOriginal air date",
    "1\t\"Pilot\"\tJane Doe\tSeptember 22, 2004",
    "2\t\"Tabula Rasa\"\tJack Bender\tOctober 6, 2004",
    "Season 2",
};

std::vector<std::wstring> Items(HWND list) {
    std::vector<std::wstring> items;
    const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::wstring item(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)), L'\0');
        SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item.data()));
        items.push_back(item);
    }
    return items;
}

// A key the control takes as typed: pressed, and its character where it has one.
void Type(HWND control, UINT key) {
    SendMessageW(control, WM_KEYDOWN, key, 1);
    if (key >= '0' && key <= '9') SendMessageW(control, WM_CHAR, key, 1);
    SendMessageW(control, WM_KEYUP, key, 0xC0000001);
}

KeepColumnDialog EpisodeDialog() {
    return KeepColumnDialogOf(FindColumns(kEpisodes), kEpisodes, 0);
}

// The dialog lists each column with its first cells and the header and footer, the titles'
// column chosen and the lines ticked for leaving out; a click on "Keep" keeps the column chosen.
TEST(KeepColumnDialog, ListsTheColumnsAndKeepsTheOneChosen) {
    const OwnerWindow main(kMainWindow);
    std::wstring caption;
    std::vector<std::wstring> columns;
    std::vector<std::wstring> headers;
    LRESULT chosen = -1;
    bool focused = false;
    bool mainEnabled = true;
    const WhenShown driver(L"KeepColumnDialog", [&](HWND dialog) {
        caption = TextOf(dialog);
        mainEnabled = IsWindowEnabled(main.Handle()) != FALSE;
        const HWND list = GetDlgItem(dialog, ids::ColumnList);
        columns = Items(list);
        headers = Items(GetDlgItem(dialog, ids::HeaderLineList));
        chosen = SendMessageW(list, LB_GETCURSEL, 0, 0);
        focused = GetFocus() == list;
        Type(list, VK_DOWN);
        // Unticked, the header and footer stay.
        SendMessageW(GetDlgItem(dialog, ids::LeaveOutBox), BM_CLICK, 0, 0);
        SendMessageW(GetDlgItem(dialog, ids::KeepButton), BM_CLICK, 0, 0);
    });
    const std::optional<KeepColumnChoice> choice = AskKeepColumn(main.Handle(), EpisodeDialog());

    EXPECT_EQ(caption, L"Keep One Column");
    EXPECT_FALSE(mainEnabled);
    EXPECT_EQ(columns,
              (std::vector<std::wstring>{
                  L"Column 1: No. \u2013 1, 2",
                  L"Column 2: Title \u2013 \"Pilot\", \"Tabula Rasa\"",
                  L"Column 3: Directed by \u2013 Jane Doe, Jack Bender",
                  L"Column 4: Original air date \u2013 September 22, 2004, October 6, 2004",
              }));
    EXPECT_EQ(headers,
              (std::vector<std::wstring>{L"Line 1: No. | Title | Directed by | Original air date",
                                         L"Line 4: Season 2"}));
    EXPECT_EQ(chosen, 1);
    EXPECT_TRUE(focused);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->column, 2u);
    EXPECT_FALSE(choice->leaveOutHeaderAndFooter);
    EXPECT_EQ(ShownWindowOfClass(L"KeepColumnDialog"), nullptr);
}

// Enter keeps the column chosen, and Esc closes the dialog with nothing kept.
TEST(KeepColumnDialog, EnterKeepsAndEscCancels) {
    const OwnerWindow main(kMainWindow);
    std::optional<KeepColumnChoice> choice;
    {
        const WhenShown driver(L"KeepColumnDialog", [](HWND) { PressKey(VK_RETURN); });
        choice = AskKeepColumn(main.Handle(), EpisodeDialog());
    }
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->column, 1u);
    EXPECT_TRUE(choice->leaveOutHeaderAndFooter);
    {
        const WhenShown driver(L"KeepColumnDialog", [](HWND) { PressKey(VK_ESCAPE); });
        choice = AskKeepColumn(main.Handle(), EpisodeDialog());
    }
    EXPECT_EQ(choice, std::nullopt);
}

// Each change of a field shows in the first title's preview, the season only for episodes; a
// click on "Number" gives the choice the fields show.
TEST(NumberTitlesDialog, ShowsEachChangeInThePreviewAndGivesTheChoice) {
    const OwnerWindow main(kMainWindow);
    const std::vector<std::string> lines = {"River", "Lake"};
    std::wstring scope;
    std::vector<std::wstring> previews;
    std::vector<bool> seasonShown;
    std::wstring digits;
    const WhenShown driver(L"NumberTitlesDialog", [&](HWND dialog) {
        const HWND preview = GetDlgItem(dialog, ids::PreviewText);
        const HWND season = GetDlgItem(dialog, ids::SeasonBox);
        scope = TextOf(GetDlgItem(dialog, ids::ScopeLabel));
        previews.push_back(TextOf(preview));
        seasonShown.push_back(IsWindowVisible(season) != FALSE);
        const HWND style = GetDlgItem(dialog, ids::StyleBox);
        Type(style, VK_DOWN);
        previews.push_back(TextOf(preview));
        Type(style, VK_DOWN);
        seasonShown.push_back(IsWindowVisible(season) != FALSE);
        const HWND start = GetDlgItem(dialog, ids::StartBox);
        SendMessageW(start, EM_SETSEL, 0, -1);
        Type(start, '7');
        const HWND width = GetDlgItem(dialog, ids::DigitsBox);
        Type(width, VK_UP);
        digits = TextOf(width);
        previews.push_back(TextOf(preview));
        SendMessageW(GetDlgItem(dialog, ids::NumberButton), BM_CLICK, 0, 0);
    });
    const std::optional<NumberingChoice> choice =
        AskNumbering(main.Handle(), NumberTitlesDialogOf(lines, true), lines);

    EXPECT_EQ(scope, L"Numbers the 2 selected titles.");
    EXPECT_EQ(previews,
              (std::vector<std::wstring>{L"01 - River", L"1. River", L"S01E007 - River"}));
    EXPECT_EQ(seasonShown, (std::vector<bool>{false, true}));
    EXPECT_EQ(digits, L"3");
    EXPECT_EQ(choice, (NumberingChoice{NumberStyle::Episode, 7, 3, 1}));
}

TEST(NumberTitlesDialog, EscClosesItWithNothingChosen) {
    const OwnerWindow main(kMainWindow);
    const WhenShown driver(L"NumberTitlesDialog", [](HWND) { PressKey(VK_ESCAPE); });
    EXPECT_EQ(AskNumbering(main.Handle(), NumberTitlesDialogOf({"River"}, false), {"River"}),
              std::nullopt);
}

}  // namespace
}  // namespace morvane
