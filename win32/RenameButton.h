#pragma once
// The rename button: a flat owner-drawn button on the blue bar, its picture beside its white
// caption, lit while the pointer is over it. A click leaves the focus where it was before it.

#include <windows.h>

#include <functional>

class RenameButton {
public:
    // Takes over the owner-drawn button control.
    explicit RenameButton(HWND button);
    ~RenameButton();
    RenameButton(const RenameButton&) = delete;
    RenameButton& operator=(const RenameButton&) = delete;

    HWND Handle() const { return button_; }
    // Draws it in this font, at this scale.
    void Draw(const DRAWITEMSTRUCT& item, HFONT font, int dpi) const;
    // A message to the button, after the window's own handling; walkFocus takes Tab and tells
    // whether it did.
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam,
                    const std::function<bool()>& walkFocus);
    // Once clicked: the focus goes back to the control that had it before the click.
    void GiveBackFocus();

private:
    HWND button_;
    HBITMAP picture_;  // drawn stretched to the window's scale
    bool hot_ = false;
    HWND focusBeforeClick_ = nullptr;
};
