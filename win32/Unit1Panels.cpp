// The two panels kept in step while the user works, their context menus and their keys: as the
// caret moves through the titles, the file of the same line is selected and its location shown.

#include <windows.h>

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include <utility>

#include "win32/ControlIds.h"
#include "win32/Unit1.h"
#include "window/MainWindowDesign.h"
#include "window/StatusBar.h"

namespace {

namespace ids = win32ids;

// What a person does to a control, after which it may have scrolled.
bool IsInput(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_TIMER ||
           message == WM_VSCROLL || message == WM_PASTE || message == WM_CUT ||
           message == WM_CLEAR || message == WM_UNDO || message == EM_UNDO;
}

bool IsButtonDown(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
           message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK ||
           message == WM_MBUTTONDBLCLK;
}

// The keys after which the caret may stand on another line.
bool MayChangeCaretLine(WPARAM key) {
    switch (key) {
        case VK_DOWN:
        case VK_RETURN:
        case VK_UP:
        case VK_RIGHT:
        case VK_LEFT:
        case VK_BACK:
        case VK_DELETE:
            return true;
        default:
            return false;
    }
}

void Enable(HMENU menu, int id, bool enabled) {
    EnableMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

}  // namespace

void TForm1::SubclassControls() {
    for (HWND control : {ListBox1, RichEdit1, SpeedButton1, StatusBar1}) {
        SetWindowSubclass(control, ControlProc, static_cast<UINT_PTR>(GetDlgCtrlID(control)),
                          reinterpret_cast<DWORD_PTR>(this));
    }
}

LRESULT CALLBACK TForm1::ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR form) {
    auto& self = *reinterpret_cast<TForm1*>(form);
    if (message == WM_MOUSEMOVE) {
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        MapWindowPoints(control, self.window_, &at, 1);
        self.NotePointerAt(at);
    }
    switch (id) {
        case ids::ListBox1:
            return self.ListMessage(message, wParam, lParam);
        case ids::RichEdit1: {
            self.editor_->Entering(message, wParam);
            const LRESULT result = self.EditorMessage(message, wParam, lParam);
            self.editor_->Left();
            return result;
        }
        case ids::SpeedButton1:
            return self.renameButton_->Message(
                message, wParam, lParam, [&self] { return self.WalkFocus(self.SpeedButton1); });
        case ids::StatusBar1:
            return self.status_->Message(message, wParam, lParam, self.fonts_.status.get(),
                                         self.dpi_);
        default:
            return DefSubclassProc(control, message, wParam, lParam);
    }
}

LRESULT TForm1::ListMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        // A press soon after a click comes as a double click, and may start a drag as well.
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (PressSelectedRow(wParam, lParam)) {
                ListBox1MouseDown();
                return 0;
            }
            break;
        case WM_LBUTTONUP:
            if (rowDrag_) {
                EndRowDrag(at);
                return 0;
            }
            break;
        case WM_CAPTURECHANGED:
            if (rowDrag_) CancelRowDrag();
            break;
        case WM_PAINT: {
            const LRESULT result = DefSubclassProc(ListBox1, message, wParam, lParam);
            PaintInsertionLine();
            return result;
        }
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE && rowDrag_) {
                CancelRowDrag();
                return 0;
            }
            if (wParam == VK_DELETE) {
                logic_.Run(morvane::CommandId::RemoveSelected);
                return 0;
            }
            if (wParam == 'V' && GetKeyState(VK_CONTROL) < 0) {
                PasteFiles();
                return 0;
            }
            if (wParam == VK_TAB && WalkFocus(ListBox1)) return 0;
            break;
        case WM_SYSKEYDOWN:
            if (wParam == VK_UP || wParam == VK_DOWN) {
                MoveSelectedRows(wParam == VK_UP ? morvane::Step::Up : morvane::Step::Down);
                // Told of the key, the system does not take Alt's release for the menu key.
                return DefSubclassProc(ListBox1, message, wParam, lParam);
            }
            break;
        // A right click leaves the rows selected as they were: the menu acts on them.
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            ListBox1MouseDown();
            return 0;
        case WM_CONTEXTMENU:
            ShowPopupMenu(ListBox1, PopupMenu1, lParam);
            return 0;
        case WM_MOUSEWHEEL:
            ScrollByWheel(wParam);
            return 0;
        case WM_MOUSEMOVE:
            if (rowDrag_) {
                FollowRowDrag(at);
                return 0;
            }
            ShowReasonAt(ListBox1, at);
            break;
        default:
            break;
    }
    const LRESULT result = DefSubclassProc(ListBox1, message, wParam, lParam);
    if (IsButtonDown(message)) ListBox1MouseDown();
    if (IsInput(message)) FollowList();
    return result;
}

LRESULT TForm1::EditorMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
            // A tab in a title would end up in a file name: Tab leaves the editor.
            if (wParam == VK_TAB && WalkFocus(RichEdit1)) return 0;
            if (wParam == 'A' && GetKeyState(VK_CONTROL) < 0) {
                SendMessageW(RichEdit1, EM_SETSEL, 0, -1);
                return 0;
            }
            if ((wParam == 'Z' || wParam == 'Y') && GetKeyState(VK_CONTROL) < 0) {
                if (wParam == 'Z' && GetKeyState(VK_SHIFT) >= 0)
                    UndoTitleEdit();
                else
                    RedoTitleEdit();
                return 0;
            }
            break;
        case WM_CHAR:
            // Ctrl+A, Ctrl+Y and Ctrl+Z were taken as keys.
            if (wParam == L'\t' || wParam == 0x01 || wParam == 0x19 || wParam == 0x1A) return 0;
            break;
        case WM_UNDO:
        case EM_UNDO:
            UndoTitleEdit();
            return TRUE;
        case WM_SETTEXT: {
            // A new text, which no Undo goes back from.
            const LRESULT result = DefSubclassProc(RichEdit1, message, wParam, lParam);
            editor_->ForgetEdits();
            return result;
        }
        case WM_SYSKEYDOWN:
            // Alt+Backspace undoes too; the editor's own Undo is not told of the key.
            if (wParam == VK_BACK) {
                UndoTitleEdit();
                return DefWindowProcW(RichEdit1, message, wParam, lParam);
            }
            if (wParam == VK_UP || wParam == VK_DOWN) {
                logic_.MoveTitleLines(wParam == VK_UP ? morvane::Step::Up : morvane::Step::Down);
                return DefSubclassProc(RichEdit1, message, wParam, lParam);
            }
            break;
        case WM_PASTE:
            PasteTitles();
            return 0;
        case WM_CONTEXTMENU:
            ShowPopupMenu(RichEdit1, PopupMenu2, lParam);
            return 0;
        case WM_MOUSEWHEEL:
            ScrollByWheel(wParam);
            return 0;
        case WM_MOUSEMOVE:
            ShowReasonAt(RichEdit1, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            break;
        case WM_PAINT: {
            const LRESULT result = DefSubclassProc(RichEdit1, message, wParam, lParam);
            PaintLineMarks();
            return result;
        }
        default:
            break;
    }
    if (message == WM_KEYDOWN || message == WM_CHAR) BringEditorBack();
    const LRESULT result = DefSubclassProc(RichEdit1, message, wParam, lParam);
    if (IsButtonDown(message)) RichEdit1MouseDown(message, wParam);
    if (message == WM_KEYUP) RichEdit1KeyUp(wParam);
    if (IsInput(message)) FollowEditor();
    return result;
}

bool TForm1::WalkFocus(HWND from) {
    const HWND order[] = {ListBox1, RichEdit1, SpeedButton1};
    const int count = static_cast<int>(std::size(order));
    const int at = static_cast<int>(std::find(order, order + count, from) - order);
    if (at == count) return false;
    const int step = GetKeyState(VK_SHIFT) < 0 ? count - 1 : 1;
    SetFocus(order[(at + step) % count]);
    return true;
}

// The menu key and Shift+F10 open a panel's menu at its current row or caret.
void TForm1::ShowPopupMenu(HWND control, HMENU menu, LPARAM at) {
    POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    if (at == -1) {
        RECT row{};
        if (control == ListBox1) {
            const LRESULT caret = SendMessageW(ListBox1, LB_GETCARETINDEX, 0, 0);
            SendMessageW(ListBox1, LB_GETITEMRECT, caret < 0 ? 0 : caret,
                         reinterpret_cast<LPARAM>(&row));
            point = {row.left + Scale(morvane::kLineMarksWidth), row.bottom};
        } else {
            GetCaretPos(&point);
            point.y += linePitch_;
        }
        ClientToScreen(control, &point);
    }
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, point.x, point.y, 0, window_, nullptr);
}

void TForm1::SelectSoleRow(std::size_t row) {
    SendMessageW(ListBox1, LB_SETSEL, FALSE, -1);
    SendMessageW(ListBox1, LB_SETSEL, TRUE, row);
    SendMessageW(ListBox1, LB_SETCARETINDEX, row, TRUE);
    FollowList();
}

void TForm1::ListBox1Click() {
    std::optional<std::size_t> sole;
    if (SendMessageW(ListBox1, LB_GETSELCOUNT, 0, 0) == 1) {
        int row = 0;
        SendMessageW(ListBox1, LB_GETSELITEMS, 1, reinterpret_cast<LPARAM>(&row));
        sole = static_cast<std::size_t>(row);
    }
    logic_.SelectionChanged(sole);
}

// The list's menu offers what fits the rows as they are when a mouse button goes down; a menu
// opened from the keyboard keeps what the last mouse-down left.
void TForm1::ListBox1MouseDown() {
    ShowFileMenuStates(morvane::FileMenuOnMouseDown(
        static_cast<std::size_t>(SendMessageW(ListBox1, LB_GETCOUNT, 0, 0)),
        SendMessageW(ListBox1, LB_GETSELCOUNT, 0, 0) > 0));
}

void TForm1::ShowFileMenuStates(const morvane::FileMenuStates& states) {
    for (const morvane::Command& command : morvane::kCommands) {
        if (const std::optional<bool> enabled = morvane::EnabledBy(command, states))
            Enable(PopupMenu1, CommandNumber(command.id), *enabled);
    }
}

// A plain left click (the left button alone, no Shift, Ctrl or Alt, not a double click's second
// press) selects the file of the caret's line.
void TForm1::RichEdit1MouseDown(UINT message, WPARAM keys) {
    if (message == WM_LBUTTONDOWN && keys == MK_LBUTTON && GetKeyState(VK_MENU) >= 0)
        logic_.SyncListToCaretLine();
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(RichEdit1, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    ShowTitleMenuStates(morvane::TitleMenuOnMouseDown(
        undoOffered_, GetWindowTextLengthW(RichEdit1) > 0, start != end));
}

void TForm1::ShowTitleMenuStates(const morvane::TitleMenuStates& states) {
    undoOffered_ = states.undo;
    for (const morvane::Command& command : morvane::kCommands) {
        if (const std::optional<bool> enabled = morvane::EnabledBy(command, states))
            Enable(PopupMenu2, CommandNumber(command.id), *enabled);
    }
}

void TForm1::RichEdit1KeyUp(WPARAM key) {
    if (MayChangeCaretLine(key)) logic_.SyncListToCaretLine();
}

std::vector<std::size_t> TForm1::SelectedRows() const {
    const LRESULT count = SendMessageW(ListBox1, LB_GETSELCOUNT, 0, 0);
    if (count <= 0) return {};
    std::vector<int> selected(static_cast<std::size_t>(count));
    SendMessageW(ListBox1, LB_GETSELITEMS, selected.size(),
                 reinterpret_cast<LPARAM>(selected.data()));
    std::vector<std::size_t> rows(selected.begin(), selected.end());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Selecting every row leaves the status as it is.
void TForm1::SelectAllRows() {
    if (SendMessageW(ListBox1, LB_GETCOUNT, 0, 0) > 0) SendMessageW(ListBox1, LB_SETSEL, TRUE, -1);
}

void TForm1::PasteTitles() {
    const std::optional<std::wstring> pasted = editor_->Paste(
        window_, [this](const std::wstring& text) { return logic_.MayPasteTitles(Narrow(text)); });
    if (pasted) logic_.TitlesPasted(Narrow(*pasted));
}

void TForm1::DrawNow() {
    UpdateWindow(window_);
}

void TForm1::FocusTitles() {
    UpdateWindow(RichEdit1);
    SetFocus(RichEdit1);
}

// Each change of the titles is kept for Undo, unless Undo or Redo made it, and reviewed.
void TForm1::TitleTextChanged() {
    std::wstring text = editor_->Text();
    editor_->Changed(reviewedText_, text);
    ReviewTitleEdit(std::move(text));
}

void TForm1::UndoTitleEdit() {
    if (editor_->Undo()) FollowEditor();
}

void TForm1::RedoTitleEdit() {
    if (editor_->Redo()) FollowEditor();
}

// Clear Right Panel, and the first step of a title file that cannot be read: one edit that Undo
// takes back.
void TForm1::EraseTitles() {
    editor_->Replace(0, -1, L"");
}
