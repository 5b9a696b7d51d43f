/*
 * Paints the owner-drawn button and follows the messages that change its look or the focus.
 * Message keeps hot_ up to date and asks for a repaint, and Draw then chooses the frame from hot_
 * and the item's state. A press stores the control that had the focus, and GiveBackFocus returns
 * the focus there after the release.
 */
#include "win32/RenameButton.h"

#include <commctrl.h>

#include <string>
#include <utility>

#include "win32/Look.h"
#include "win32/Pictures.h"
#include "win32/Resources.h"
#include "window/MainWindowDesign.h"

namespace {

int Width(const RECT& rect) {
    return rect.right - rect.left;
}

int Height(const RECT& rect) {
    return rect.bottom - rect.top;
}

}  // namespace

// The picture may be null when it cannot be loaded; Draw then leaves it out. The bitmap belongs to
// this object, while the button control is not destroyed here.
RenameButton::RenameButton(HWND button) : button_(button), picture_(LoadPicture(IDR_RENAME_PNG)) {}

RenameButton::~RenameButton() {
    if (picture_) DeleteObject(picture_);
}

void RenameButton::GiveBackFocus() {
    // The exchange empties the stored window, so a second call after the same click does nothing.
    if (HWND focus = std::exchange(focusBeforeClick_, nullptr)) SetFocus(focus);
}

// A light frame while the pointer is over it or it is pressed, a dotted one while it has the
// focus.
void RenameButton::Draw(const DRAWITEMSTRUCT& item, HFONT font, int dpi) const {
    using namespace morvane;
    const auto scale = [dpi](int pixels) { return Scaled(pixels, dpi); };
    HDC dc = item.hDC;
    const RECT& box = item.rcItem;
    const bool pressed = item.itemState & ODS_SELECTED;
    // The DC brush is a stock object that takes its colour from the context, so there is nothing
    // to delete.
    SetDCBrushColor(dc, AsColorRef(kBarColour));
    FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    const int corner = scale(6);
    // The light frame wins over the dotted one when the button is both hot and focused.
    if (hot_ || pressed) {
        SetDCBrushColor(dc, RGB(48, 48, 255));  // white at a fifth over the bar's blue
        const Selected brush(dc, GetStockObject(DC_BRUSH));
        const Selected pen(dc, GetStockObject(WHITE_PEN));
        RoundRect(dc, box.left, box.top, box.right, box.bottom, corner, corner);
    } else if (item.itemState & ODS_FOCUS) {
        // A dotted pen has to be one pixel wide, so it is not scaled.
        HPEN dotted = CreatePen(PS_DOT, 1, kPaper);
        {
            const Selected brush(dc, GetStockObject(NULL_BRUSH));
            const Selected pen(dc, dotted);
            // In opaque mode the gaps between the dots would be filled with the background colour.
            SetBkMode(dc, TRANSPARENT);
            RoundRect(dc, box.left, box.top, box.right, box.bottom, corner, corner);
        }
        DeleteObject(dotted);
    }
    const std::wstring caption = Wide(kRenameCaption);
    // Selected before the caption is measured, since TextWidth uses the font in the context.
    const Selected selected(dc, font);
    const int picture = scale(kRenamePicture.width);
    const int gap = scale(kRenamePictureGap);
    const int shift = pressed ? 1 : 0;
    // Picture, gap and caption are centred as one block: in a box 200 wide, 16 + 6 + 78 makes 100,
    // so it starts at 50, or at 51 while pressed, and the caption at 72 or 73. Without a picture
    // its room stays empty.
    const int left = box.left + (Width(box) - (picture + gap + TextWidth(dc, caption))) / 2 + shift;
    if (picture_) {
        const int top = box.top + (Height(box) - picture) / 2 + shift;
        DrawPicture(dc, picture_, {left, top, left + picture, top + picture});
    }
    RECT text{left + picture + gap, box.top + shift, box.right, box.bottom + shift};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kPaper);
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

LRESULT RenameButton::Message(UINT message, WPARAM wParam, LPARAM lParam,
                              const std::function<bool()>& walkFocus) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            // Read before the default handling gives the button the focus. If the button already
            // has it, say through Tab, nothing is stored and the focus stays.
            HWND focus = GetFocus();
            focusBeforeClick_ = focus != button_ ? focus : nullptr;
            break;
        }
        case WM_LBUTTONUP: {
            // The button reports its click to the parent within this call, so the focus goes back
            // after the click was handled.
            const LRESULT result = DefSubclassProc(button_, message, wParam, lParam);
            // A press released elsewhere clicked nothing.
            GiveBackFocus();
            return result;
        }
        case WM_MOUSEMOVE:
            // Windows ends the tracking once it has sent WM_MOUSELEAVE, so it is asked for anew at
            // each entry; hot_ keeps further moves from repainting.
            if (!hot_) {
                hot_ = true;
                TRACKMOUSEEVENT leave{sizeof(leave), TME_LEAVE, button_, 0};
                TrackMouseEvent(&leave);
                InvalidateRect(button_, nullptr, FALSE);
            }
            break;
        case WM_MOUSELEAVE:
            hot_ = false;
            InvalidateRect(button_, nullptr, FALSE);
            break;
        case WM_KEYDOWN:
            // When walkFocus has moved the focus, the key must not reach the default handling as
            // well.
            if (wParam == VK_TAB && walkFocus()) return 0;
            break;
        default:
            break;
    }
    return DefSubclassProc(button_, message, wParam, lParam);
}
