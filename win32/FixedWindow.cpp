/*
 * Builds and runs a modal window of fixed size on which derived classes place their controls. The
 * constructor settles the dpi first, since the font, the frame and the controls' rectangles are
 * scaled by it, then creates the window hidden and sizes it. ShowModal disables the owner and runs
 * a message loop of its own until closed_ is set. WindowProc finds the object through the window's
 * user data and, while showing_ is set, hands messages to the virtual handlers.
 */
#include "win32/FixedWindow.h"

#include "win32/Look.h"

namespace {

constexpr int kDesignDpi = 96;
// SetClientSize computes the frame from these same two styles, so a style given only at creation
// would make the client size wrong. Without WS_VISIBLE the window stays hidden until ShowModal.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

void RegisterOnce(const wchar_t* className, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // A class stays registered for the process, so a second window of the same name uses it again.
    if (GetClassInfoExW(instance, className, &windowClass)) return;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = className;
    RegisterClassExW(&windowClass);
}

}  // namespace

FixedWindow::FixedWindow(HWND owner, const Design& design)
    : owner_(owner),
      placement_(design.placement),
      dpi_(owner ? GetDpiForWindow(owner) : GetDpiForSystem()) {
    // GetDpiForWindow gives 0 for an invalid handle, and TextSize divides by dpi_.
    if (dpi_ == 0) dpi_ = kDesignDpi;
    // A negative height asks for the height of the characters rather than of the line: 9 points at
    // 144 dpi give -(9 * 144 / 72) = -18.
    font_ = CreateFontW(-MulDiv(design.window.font.points, static_cast<int>(dpi_), 72), 0, 0, 0,
                        FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH,
                        Wide(design.window.font.face).c_str());
    fonts_.push_back(font_);
    RegisterOnce(design.className, &FixedWindow::WindowProc);
    window_ = CreateWindowExW(kExStyle, design.className, design.caption.c_str(), kStyle, 0, 0, 0,
                              0, owner, nullptr, GetModuleHandleW(nullptr), this);
    SetClientSize({design.window.client.width, design.window.client.height});
}

void FixedWindow::SetClientSize(SIZE client) {
    RECT frame{0, 0, Scaled(client.cx), Scaled(client.cy)};
    // This moves left and top below zero to make room for the border and caption, hence the
    // differences taken for width and height.
    AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, dpi_);
    SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Centre();
}

FixedWindow::~FixedWindow() {
    // The controls use the fonts, so they go first. With showing_ false again after ShowModal, the
    // messages of destruction don't reach the virtual handlers of a derived part already
    // destroyed.
    if (window_) DestroyWindow(window_);
    for (const HFONT font : fonts_) DeleteObject(font);
}

int FixedWindow::Scaled(int designPixels) const {
    return MulDiv(designPixels, static_cast<int>(dpi_), kDesignDpi);
}

HFONT FixedWindow::PixelFont(const wchar_t* face, int pixels) {
    const HFONT font = CreateFontW(-Scaled(pixels), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                   DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                   CLEARTYPE_QUALITY, DEFAULT_PITCH, face);
    fonts_.push_back(font);
    return font;
}

HWND FixedWindow::AddControl(const wchar_t* className, const std::wstring& text, DWORD style,
                             RECT design, int id, HWND parent, HFONT font) {
    // A control notifies its direct parent: one placed in another control does not send its
    // WM_COMMAND straight to WindowProc.
    const HWND control = CreateWindowExW(
        0, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, Scaled(design.left),
        Scaled(design.top), Scaled(design.right - design.left), Scaled(design.bottom - design.top),
        parent ? parent : window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
        GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font ? font : font_), FALSE);
    return control;
}

SIZE FixedWindow::TextSize(const std::wstring& text, HFONT font, int wrapWidth) const {
    const HDC screen = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(screen, font ? font : font_);
    // With wrapWidth 0 the box starts without width and DT_CALCRECT widens it to the text;
    // otherwise the lines break at the scaled width and the height grows.
    RECT box{0, 0, Scaled(wrapWidth), 0};
    DrawTextW(screen, text.c_str(), static_cast<int>(text.size()), &box,
              DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | (wrapWidth ? DT_WORDBREAK : 0));
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    // At 144 dpi, 100 pixels become (9600 + 143) / 144 = 67, which Scaled turns into 101; cut down
    // to 66 they would come back as 99.
    const auto design = [this](int pixels) {
        // Rounded up: a box a pixel short cuts the text.
        return (pixels * kDesignDpi + static_cast<int>(dpi_) - 1) / static_cast<int>(dpi_);
    };
    return {design(box.right), design(box.bottom)};
}

void FixedWindow::Centre() {
    RECT frame{};
    GetWindowRect(window_, &frame);
    RECT around{};
    if (placement_ == Placement::OverOwner && owner_) {
        GetWindowRect(owner_, &around);
    } else {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        const HMONITOR screen = owner_ ? MonitorFromWindow(owner_, MONITOR_DEFAULTTONEAREST)
                                       : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
        GetMonitorInfoW(screen, &monitor);
        around = monitor.rcWork;
    }
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // An owner from 100 to 900 and a window 400 wide give 100 + (800 - 400) / 2 = 300. A window
    // larger than its surroundings sticks out on both sides.
    SetWindowPos(window_, nullptr, around.left + (around.right - around.left - width) / 2,
                 around.top + (around.bottom - around.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FixedWindow::ShowModal() {
    closed_ = false;
    // Set before the window appears, or WindowProc would keep the messages of showing and of
    // OnShow from the derived class.
    showing_ = true;
    if (owner_) EnableWindow(owner_, FALSE);
    ShowWindow(window_, SW_SHOW);
    OnShow();
    MSG message{};
    while (!closed_) {
        // The null window takes the messages of all this thread's windows, so the disabled owner
        // still paints.
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            // The program is ending: the main loop sees the quit too.
            if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        // This handles Tab and the arrow keys and turns Enter and Esc into commands; a message it
        // took must not be dispatched again.
        if (!IsDialogMessageW(window_, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // The owner takes input again before this one hides, so it becomes the active window.
    if (owner_) EnableWindow(owner_, TRUE);
    ShowWindow(window_, SW_HIDE);
    showing_ = false;
}

bool FixedWindow::OnMessage(UINT, WPARAM, LPARAM, LRESULT&) {
    return false;
}

LRESULT CALLBACK FixedWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The constructor passes this as the creation parameter. Messages that come before WM_NCCREATE
    // find no object and get the system's defaults.
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* self = reinterpret_cast<FixedWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Until it shows, the window is being built and takes only the system's defaults.
    if (!self || !self->showing_) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_COMMAND:
            // BN_CLICKED is 0, as is the high word of the commands made from Enter and Esc, so
            // these reach OnCommand too.
            if (HIWORD(wParam) == BN_CLICKED)
                self->OnCommand(LOWORD(wParam));
            else
                self->OnNotification(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_CLOSE:
            // Only ends the loop: the default handling would destroy the window while the object
            // still uses it.
            self->Close();
            return 0;
        default: {
            LRESULT result = 0;
            if (self->OnMessage(message, wParam, lParam, result)) return result;
            return DefWindowProcW(window, message, wParam, lParam);
        }
    }
}
