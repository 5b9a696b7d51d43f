#pragma once
// What the About, Help and Clear Options windows have in common: a fixed client size, a title bar
// with only the close box, one font, children placed at the design's pixel positions (96 dots per
// inch, grown with the screen's), and a modal showing over the main window.

#include <windows.h>

#include <string>
#include <vector>

#include "window/MainWindowDesign.h"

class FixedWindow {
public:
    enum class Placement { OverOwner, OnDesktop };
    struct Design {
        const wchar_t* className;  // the form's name, by which other programs find the window
        std::wstring caption;
        const morvane::WindowDesign& window;  // its client size and font
        Placement placement;
    };

    FixedWindow(HWND owner, const Design& design);
    virtual ~FixedWindow();
    FixedWindow(const FixedWindow&) = delete;
    FixedWindow& operator=(const FixedWindow&) = delete;

    // Shows it and returns when it closes; meanwhile the owner takes no input.
    void ShowModal();

protected:
    HWND Handle() const { return window_; }
    int Scaled(int designPixels) const;
    // A font of the design's pixel height, kept as long as the window.
    HFONT PixelFont(const wchar_t* face, int pixels);
    // A child of parent (the window itself when null) at its design rectangle, in the window's
    // font unless another is given.
    HWND AddControl(const wchar_t* className, const std::wstring& text, DWORD style, RECT design,
                    int id, HWND parent = nullptr, HFONT font = nullptr);
    // The size in design pixels that text takes in font (the window's when null): on one line,
    // or broken into lines no wider than wrapWidth when it is given.
    SIZE TextSize(const std::wstring& text, HFONT font, int wrapWidth = 0) const;
    // Gives the window another client size, in design pixels, and places it again.
    void SetClientSize(SIZE client);
    // Ends the modal showing.
    void Close() { closed_ = true; }

    // Called as it shows, to set its controls and the focus.
    virtual void OnShow() {}
    // A control's command; Enter comes as IDOK and Esc as IDCANCEL.
    virtual void OnCommand(int id) = 0;
    // A control's other notification: a list's or a box's new choice, a field's new text.
    virtual void OnNotification(int /*id*/, int /*code*/) {}
    // Other messages; returns whether it took the message, with its result in result.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Centre();

    HWND owner_;
    Placement placement_;
    HWND window_ = nullptr;
    UINT dpi_;
    HFONT font_;
    std::vector<HFONT> fonts_;
    bool showing_ = false;
    bool closed_ = false;
};
