/*
 * Shows the history in two lists, the upper one of batches and the lower one of the files of the
 * selected batch. history_ holds the rows, the selection and what the buttons allow, and the
 * controls are filled from it. A new selection goes from the list through OnMessage to
 * history_.Select, and ShowSelected then refreshes the lower list and the buttons. Put Back runs
 * through logic_, after which ShowRows draws everything again.
 */
#include "win32/HistoryDialog.h"

#include <commctrl.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win32/ControlIds.h"
#include "win32/FixedWindow.h"
#include "win32/Look.h"
#include "window/HistoryWindow.h"
#include "window/MainWindow.h"

namespace {

namespace ids = win32ids;

constexpr int kMargin = 8;
constexpr int kRight = morvane::kHistoryWindow.client.width - kMargin;
// The buttons are 25 high and end kMargin above the bottom: a client height of 450 would put them
// at 417.
constexpr int kButtonTop = morvane::kHistoryWindow.client.height - kMargin - 25;

void SetRows(HWND list, const std::vector<std::vector<std::string>>& rows) {
    // Painting is held back until the rows are complete, so the list doesn't flicker through each
    // step.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            std::wstring text = Wide(rows[r][c]);
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = static_cast<int>(r);
            item.iSubItem = static_cast<int>(c);
            item.pszText = text.data();
            // The first cell creates the row and the others fill its columns, so a row of three
            // cells takes one insert and two set messages. The list copies the text, which lets
            // the local string go after each send.
            SendMessageW(list, c == 0 ? LVM_INSERTITEMW : LVM_SETITEMTEXTW, r,
                         reinterpret_cast<LPARAM>(&item));
        }
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

class THistoryForm : public FixedWindow {
public:
    THistoryForm(HWND owner, morvane::MainWindow& logic)
        : FixedWindow(owner, {L"THistoryForm", Wide(morvane::kHistoryCaption),
                              morvane::kHistoryWindow, Placement::OverOwner}),
          logic_(logic),
          history_(logic.OpenHistory()) {
        // Each list follows the label that names it, as a screen reader finds its name.
        AddControl(L"STATIC", Wide(morvane::kHistoryListName), SS_LEFT | SS_NOPREFIX,
                   {kMargin, kMargin, kRight, kMargin + 16}, ids::HistoryLabel1);
        batches_ = AddList(ids::HistoryListView1, {kMargin, 26, kRight, 226});
        AddColumns(batches_, morvane::kHistoryColumns, morvane::kHistoryColumnWidths);
        AddControl(L"STATIC", Wide(morvane::kHistoryFilesName), SS_LEFT | SS_NOPREFIX,
                   {kMargin, 234, kRight, 250}, ids::HistoryLabel2);
        files_ = AddList(ids::HistoryListView2, {kMargin, 252, kRight, 382});
        AddColumns(files_, morvane::kHistoryFileColumns, morvane::kHistoryFileColumnWidths);
        // Stays empty until ShowRows puts the history's notice in it.
        notice_ = AddControl(L"STATIC", L"", SS_LEFT | SS_NOPREFIX,
                             {kMargin, 388, kRight, kButtonTop - 4}, ids::HistoryLabel3);
        // The left edge and width are design pixels: this button spans 8 to 98, and the next
        // starts at 8 + 96 = 104, a gap of 6.
        putBack_ = AddButton(morvane::kHistoryPutBack, kMargin, 90, ids::HistoryButton1);
        save_ = AddButton(morvane::kHistoryExport, kMargin + 96, 100, ids::HistoryButton2);
        AddButton(morvane::kHistoryClose, kRight - 90, 90, ids::HistoryButton3);
    }

private:
    // A list of rows with columns, one row selected at a time.
    HWND AddList(int id, RECT design) {
        // Rows must keep the order of history_.Rows(), because their index is what Select gets;
        // the headers therefore take no clicks for sorting. LVS_SHOWSELALWAYS keeps the chosen
        // batch marked while the focus is on a button.
        const HWND list = AddControl(WC_LISTVIEWW, L"",
                                     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                                         LVS_NOSORTHEADER | WS_BORDER | WS_TABSTOP,
                                     design, id);
        SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                     LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
        return list;
    }

    // Both arrays share N, so captions and widths of different counts don't compile.
    template <std::size_t N>
    void AddColumns(HWND list, const std::array<std::string_view, N>& captions,
                    const std::array<int, N>& widths) {
        for (std::size_t i = 0; i < N; ++i) {
            std::wstring caption = Wide(captions[i]);
            LVCOLUMNW column{};
            column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
            column.pszText = caption.data();
            // AddControl scales only a control's own rectangle, so column widths are scaled here.
            column.cx = Scaled(widths[i]);
            column.iSubItem = static_cast<int>(i);
            SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
        }
    }

    HWND AddButton(std::string_view caption, int left, int width, int id) {
        return AddControl(L"BUTTON", Wide(caption), BS_PUSHBUTTON | WS_TABSTOP,
                          {left, kButtonTop, left + width, kButtonTop + 25}, id);
    }

    void OnShow() override {
        ShowRows();
        SetFocus(batches_);
    }

    void ShowRows() {
        std::vector<std::vector<std::string>> rows;
        for (const morvane::HistoryRow& row : history_.Rows())
            rows.push_back({row.when, row.what, row.files, row.folders, row.firstRename});
        // Selecting a row below sends LVN_ITEMCHANGED before SendMessageW returns. Without this
        // flag OnMessage would take it for the user's choice and call Select in the middle of
        // drawing.
        drawing_ = true;
        SetRows(batches_, rows);
        if (const std::optional<std::size_t> selected = history_.Selected()) {
            LVITEMW state{};
            state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
            state.state = LVIS_SELECTED | LVIS_FOCUSED;
            SendMessageW(batches_, LVM_SETITEMSTATE, *selected, reinterpret_cast<LPARAM>(&state));
            SendMessageW(batches_, LVM_ENSUREVISIBLE, *selected, FALSE);
        }
        drawing_ = false;
        SetWindowTextW(notice_, Wide(history_.Notice()).c_str());
        // Called directly, since OnMessage ignored the selection made while drawing.
        ShowSelected();
    }

    void ShowSelected() {
        std::vector<std::vector<std::string>> rows;
        for (const morvane::HistoryFileRow& file : history_.SelectedFiles())
            rows.push_back({file.oldName, file.newName, file.folder});
        SetRows(files_, rows);
        EnableWindow(putBack_, history_.PutBackEnabled());
        EnableWindow(save_, history_.ExportEnabled());
    }

    void OnCommand(int id) override {
        // Enter comes as IDOK: it presses the button that has the focus, if any.
        if (id == IDOK) id = GetDlgCtrlID(GetFocus());
        // With the focus in a list, Enter has become that list's number, which no case takes, so
        // nothing happens.
        switch (id) {
            case ids::HistoryButton1:
                logic_.PutBack(history_);
                // Putting back can change the rows, the selection and the notice, so all are read
                // from history_ again.
                ShowRows();
                return;
            case ids::HistoryButton2:
                logic_.SaveMoves(history_);
                return;
            case ids::HistoryButton3:
            case IDCANCEL:
                Close();
                return;
            default:
                return;
        }
    }

    bool OnMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result) override {
        if (message != WM_NOTIFY) return false;
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        if (header.hwndFrom != batches_ || header.code != LVN_ITEMCHANGED || drawing_) return false;
        const auto& change = *reinterpret_cast<const NMLISTVIEW*>(lParam);
        // Only a change of the selected bit counts: from focused (1) to focused and selected (3)
        // the XOR gives 2 and goes on, while a change of focus alone stops here.
        if (!((change.uNewState ^ change.uOldState) & LVIS_SELECTED)) return false;
        // Moving the selection changes two rows and can come here twice. Asking the list, rather
        // than the row in the message, gives the selection as it stands; -1 means none and becomes
        // nullopt.
        const LRESULT selected = SendMessageW(batches_, LVM_GETNEXTITEM, -1, LVNI_SELECTED);
        history_.Select(selected < 0 ? std::nullopt
                                     : std::optional(static_cast<std::size_t>(selected)));
        ShowSelected();
        result = 0;
        return true;
    }

    morvane::MainWindow& logic_;
    // The lists only mirror this; their row indexes are valid for its rows as last drawn.
    morvane::HistoryWindow history_;
    HWND batches_ = nullptr;
    HWND files_ = nullptr;
    HWND notice_ = nullptr;
    HWND putBack_ = nullptr;
    HWND save_ = nullptr;
    bool drawing_ = false;  // the rows are being drawn, not chosen
};

}  // namespace

// Each call builds a new form and so opens the history afresh; the window is destroyed on return.
void ShowHistory(HWND owner, morvane::MainWindow& logic) {
    THistoryForm history(owner, logic);
    history.ShowModal();
}
