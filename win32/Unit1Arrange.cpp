// The pairing put right without leaving the window: selected rows and title lines moved with
// Alt+Up and Alt+Down, rows dragged to another place in the list, the list sorted as file
// managers sort it, and pasted titles tidied in one edit.

#include <windows.h>

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "win32/Unit1.h"
#include "window/RowDrag.h"

std::size_t TForm1::CaretRow() const {
    return static_cast<std::size_t>(SendMessageW(ListBox1, LB_GETCARETINDEX, 0, 0));
}

void TForm1::MoveSelectedRows(morvane::Step step) {
    logic_.MoveRowsOnePlace(SelectedRows(), CaretRow(), step);
}

void TForm1::SelectMovedRows(const morvane::MovedRows& moved) {
    const std::vector<std::size_t>& after = moved.rows;
    SendMessageW(ListBox1, LB_SETSEL, FALSE, -1);
    for (const morvane::RowRun& run : morvane::RowRuns(after))
        SendMessageW(ListBox1, LB_SELITEMRANGEEX, run.first, run.last);
    const auto shown = static_cast<std::size_t>(
        std::max(1, static_cast<int>(places_.listArea.bottom - places_.listArea.top) / linePitch_));
    auto top = static_cast<std::size_t>(std::max(0, top_));
    if (after.back() >= top + shown) top = after.back() + 1 - shown;
    if (after.front() < top) top = after.front();
    ScrollPanelsTo(static_cast<int>(top));
    SendMessageW(ListBox1, LB_SETCARETINDEX, moved.current, TRUE);
    FollowList();
}

// A plain press on a selected row keeps the rows selected until it turns out a click or a drag.
bool TForm1::PressSelectedRow(WPARAM keys, LPARAM at) {
    if (keys != MK_LBUTTON || GetKeyState(VK_MENU) < 0) return false;
    const int y = GET_Y_LPARAM(at);
    const int row = static_cast<int>(SendMessageW(ListBox1, LB_GETTOPINDEX, 0, 0)) +
                    (y >= 0 ? y / linePitch_ : -1);
    if (row < 0 || row >= SendMessageW(ListBox1, LB_GETCOUNT, 0, 0) ||
        SendMessageW(ListBox1, LB_GETSEL, row, 0) <= 0)
        return false;
    SetFocus(ListBox1);
    SetCapture(ListBox1);
    rowDrag_ = RowDrag{{GET_X_LPARAM(at), y}, at};
    return true;
}

// Once the pointer leaves the system's drag rectangle, the line shows where the rows would go,
// or none outside the list; near an edge the list scrolls on.
void TForm1::FollowRowDrag(POINT at) {
    RowDrag& drag = *rowDrag_;
    if (!drag.dragging) {
        if (std::abs(at.x - drag.pressedAt.x) <= GetSystemMetrics(SM_CXDRAG) &&
            std::abs(at.y - drag.pressedAt.y) <= GetSystemMetrics(SM_CYDRAG))
            return;
        drag.dragging = true;
        SetTimer(window_, kRowDragTimer, kRowDragRepeatMs, nullptr);
    }
    const RECT rows = RowsArea();
    if (!PtInRect(&rows, at)) {
        ShowInsertionLine(std::nullopt);
        return;
    }
    const int scroll = morvane::EdgeScrollRows(at.y, rows.bottom, linePitch_);
    const int rowCount = static_cast<int>(SendMessageW(ListBox1, LB_GETCOUNT, 0, 0));
    const int shown = std::max(1, static_cast<int>(rows.bottom) / linePitch_);
    const int top = std::clamp(top_ + scroll, 0, std::max({0, rowCount - shown, top_}));
    if (top != top_) {
        ScrollPanelsTo(top);
        InvalidateRect(ListBox1, nullptr, FALSE);  // the line scrolled with the rows
    }
    ShowInsertionLine(morvane::DropGap(at.y, FirstRowTop(), linePitch_, files_.Count()));
}

// Released in the list, the dragged rows move to the line; a press that never became a drag is
// the list's click after all.
void TForm1::EndRowDrag(POINT at) {
    const RowDrag drag = *std::exchange(rowDrag_, std::nullopt);
    KillTimer(window_, kRowDragTimer);
    ReleaseCapture();
    if (!drag.dragging) {
        DefSubclassProc(ListBox1, WM_LBUTTONDOWN, MK_LBUTTON, drag.press);
        DefSubclassProc(ListBox1, WM_LBUTTONUP, 0, drag.press);
        return;
    }
    ShowInsertionLine(std::nullopt);
    const RECT rows = RowsArea();
    if (!PtInRect(&rows, at)) return;
    logic_.MoveRowsTo(SelectedRows(), CaretRow(),
                      morvane::DropGap(at.y, FirstRowTop(), linePitch_, files_.Count()));
}

void TForm1::CancelRowDrag() {
    rowDrag_.reset();
    KillTimer(window_, kRowDragTimer);
    if (GetCapture() == ListBox1) ReleaseCapture();
    ShowInsertionLine(std::nullopt);
}

RECT TForm1::RowsArea() const {
    return {0, 0, places_.listArea.right - places_.listArea.left,
            places_.listArea.bottom - places_.listArea.top};
}

int TForm1::FirstRowTop() const {
    return -static_cast<int>(SendMessageW(ListBox1, LB_GETTOPINDEX, 0, 0)) * linePitch_;
}

// The rows under the old line and the new one are drawn again, and the line over them.
void TForm1::ShowInsertionLine(std::optional<std::size_t> gap) {
    if (gap == insertionGap_) return;
    RECT client{};
    GetClientRect(ListBox1, &client);
    for (const std::optional<std::size_t>& at : {insertionGap_, gap}) {
        if (!at) continue;
        const int top = morvane::InsertionLineTop(*at, FirstRowTop(), linePitch_);
        const RECT band{0, top, client.right, top + morvane::kInsertionLineWidth};
        InvalidateRect(ListBox1, &band, TRUE);
    }
    insertionGap_ = gap;
}

void TForm1::PaintInsertionLine() {
    if (!insertionGap_) return;
    RECT line{};
    GetClientRect(ListBox1, &line);
    line.top = morvane::InsertionLineTop(*insertionGap_, FirstRowTop(), linePitch_);
    line.bottom = line.top + morvane::kInsertionLineWidth;
    HDC dc = GetDC(ListBox1);
    SetDCBrushColor(dc, kInk);
    FillRect(dc, &line, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    ReleaseDC(ListBox1, dc);
}

std::size_t TForm1::TitleLineCount() const {
    return editor_->LineCount();
}

std::string TForm1::TitleLine(std::size_t line) const {
    return Narrow(editor_->Line(line));
}

morvane::TitleSelection TForm1::TitlesSelected() const {
    return editor_->Selection();
}

void TForm1::ReplaceTitleLines(const morvane::LinesEdit& edit) {
    editor_->ReplaceLines(edit);
}

void TForm1::SelectTitles(morvane::TextPlace anchor, morvane::TextPlace caret) {
    editor_->Select(anchor, caret);
}
