#pragma once
// The tips over the main window's controls: the rename button's own text, and over the file list
// and the title editor the reason of the row or line the pointer rests on, which the window tells
// as the pointer moves.

#include <windows.h>

#include <initializer_list>
#include <string>

class Tips {
public:
    // A reason's tip wraps at this width, in design pixels.
    static constexpr int kWidth = 400;

    // Tips over the button, its text buttonTip, and over the panels, told by Show.
    Tips(HINSTANCE instance, HWND window, HWND button, const std::wstring& buttonTip,
         std::initializer_list<HWND> panels);
    ~Tips();
    Tips(const Tips&) = delete;
    Tips& operator=(const Tips&) = delete;

    // Tips wrap at this width, in the window's pixels.
    void WrapAt(int pixels);
    // The pointer rests on this row or line of a panel (-1 for none), whose reason this is; the
    // tip of a new row or line shows once the pointer rests there.
    void Show(HWND panel, int item, const std::string& reason);
    // A reason may have changed under the pointer: the next Show tells it even on the same item.
    void Forget() { item_ = -1; }
    // The window's WM_NOTIFY: a panel's tip asks for its text.
    void Notify(LPARAM lParam);

private:
    HWND tips_;
    std::wstring text_;
    HWND panel_ = nullptr;
    int item_ = -1;  // the row or line the tip tells of
};
