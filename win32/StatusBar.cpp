/*
 * Keeps the status text and the counts in two parts of one control and skips updates that change
 * nothing. ShowCounts sizes the second part to its text and hands that text to the control, and
 * after the control has painted itself, Message has PaintCounts cover the part in red if the
 * counts are uneven. Remeasure empties countsText_, so that the next ShowCounts measures again.
 */
#include "win32/StatusBar.h"

#include <commctrl.h>

#include <algorithm>

#include "win32/Look.h"
#include "window/MainWindowDesign.h"

namespace {

constexpr int kCountsPadding = 12;  // around the counts' text in its part of the bar

}  // namespace

void StatusBar::SetText(const std::string& text) {
    if (text == text_) return;  // a pointer moving over the bottom bar sets it often
    text_ = text;
    SendMessageW(bar_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()));
}

void StatusBar::ShowCounts(const morvane::CountsField& field, HFONT font, int dpi) {
    // Taken before the member is overwritten: the same text may need another colour, which takes a
    // repaint but no new measuring.
    const bool unevenChanged = field.uneven != countsUneven_;
    countsUneven_ = field.uneven;
    if (field.text == countsText_) {
        if (unevenChanged) InvalidateRect(bar_, nullptr, FALSE);
        return;
    }
    countsText_ = field.text;
    const std::wstring text = Wide(field.text);
    HDC dc = GetDC(bar_);
    int width = 0;
    {
        const Selected selected(dc, font);
        width = TextWidth(dc, text);
    }
    ReleaseDC(bar_, dc);
    RECT bar{};
    GetClientRect(bar_, &bar);
    const int countsWidth =
        width + morvane::Scaled(kCountsPadding, dpi) + GetSystemMetrics(SM_CXVSCROLL);
    // Part 0 ends where the counts begin, and -1 runs part 1 to the bar's end. In a bar 800 wide,
    // a text of 90, padding of 12 and scroll bar width of 17 take 119, so part 0 ends at 681.
    int parts[] = {std::max(0, static_cast<int>(bar.right) - countsWidth), -1};
    SendMessageW(bar_, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(parts));
    SendMessageW(bar_, SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(text.c_str()));
    InvalidateRect(bar_, nullptr, FALSE);
}

LRESULT StatusBar::Message(UINT message, WPARAM wParam, LPARAM lParam, HFONT font, int dpi) {
    // The control paints first, or it would cover the red text.
    const LRESULT result = DefSubclassProc(bar_, message, wParam, lParam);
    if (message == WM_PAINT) PaintCounts(font, dpi);
    return result;
}

// The counts' own text stays readable by other programs; while uneven it is drawn again in red.
void StatusBar::PaintCounts(HFONT font, int dpi) {
    if (!countsUneven_) return;
    RECT part{};
    SendMessageW(bar_, SB_GETRECT, 1, reinterpret_cast<LPARAM>(&part));
    const int inset = GetSystemMetrics(SM_CXEDGE);
    part = {part.left + inset, part.top + inset, part.right - inset, part.bottom - inset};
    // The control's own painting is over by now, so this draws through a context of its own.
    HDC dc = GetDC(bar_);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    SetDCBrushColor(dc, face);
    // Wipes out the text the control drew, which would otherwise show through; the inset spares
    // the part's border.
    FillRect(dc, &part, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    {
        const Selected selected(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(
            dc,
            AsColorRef(morvane::ReadableRed({GetRValue(face), GetGValue(face), GetBValue(face)})));
        // The inset is already in part.left and is taken off again, so at 96 dpi the text starts 6
        // pixels from the part's edge.
        RECT text{part.left + morvane::Scaled(kCountsPadding, dpi) / 2 - inset, part.top,
                  part.right, part.bottom};
        const std::wstring counts = Wide(countsText_);
        DrawTextW(dc, counts.c_str(), static_cast<int>(counts.size()), &text,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    ReleaseDC(bar_, dc);
}
