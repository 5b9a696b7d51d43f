#pragma once
// Drives a modal window from inside the loop that shows it: the test's thread is held by the
// window's own loop, so a timer on that thread finds the window once it shows and acts on it as a
// person would, with keys and clicks.

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <ostream>
#include <string>

namespace morvane {

// A visible window of className that this thread shows, or null.
inline HWND ShownWindowOfClass(const wchar_t* className) {
    struct Search {
        const wchar_t* className;
        HWND found;
    } search{className, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM lParam) -> BOOL {
            auto* search = reinterpret_cast<Search*>(lParam);
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (IsWindowVisible(window) && std::wstring(name) == search->className) {
                search->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Calls act(window) once, when a window of className shows on this thread.
class WhenShown {
public:
    WhenShown(const wchar_t* className, std::function<void(HWND)> act)
        : className_(className), act_(std::move(act)) {
        current_ = this;
        timer_ = SetTimer(nullptr, 0, 20, &WhenShown::Tick);
    }
    ~WhenShown() {
        KillTimer(nullptr, timer_);
        current_ = nullptr;
        EXPECT_TRUE(acted_) << "no window of this class showed";
    }
    WhenShown(const WhenShown&) = delete;
    WhenShown& operator=(const WhenShown&) = delete;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        WhenShown* const self = current_;
        if (!self || self->acted_) return;
        const HWND window = ShownWindowOfClass(self->className_);
        if (!window) return;
        self->acted_ = true;
        KillTimer(nullptr, self->timer_);
        self->act_(window);
    }

    static inline thread_local WhenShown* current_ = nullptr;
    const wchar_t* className_;
    std::function<void(HWND)> act_;
    UINT_PTR timer_ = 0;
    bool acted_ = false;
};

// Calls act once, from the loop this thread runs, after the messages already posted to it: a
// timer comes after every other posted message.
class Later {
public:
    explicit Later(std::function<void()> act) : act_(std::move(act)) {
        current_ = this;
        timer_ = SetTimer(nullptr, 0, 10, &Later::Tick);
    }
    ~Later() {
        KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    Later(const Later&) = delete;
    Later& operator=(const Later&) = delete;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        Later* const self = current_;
        if (!self || self->ran_) return;
        self->ran_ = true;
        KillTimer(nullptr, self->timer_);
        self->act_();
    }

    static inline thread_local Later* current_ = nullptr;
    std::function<void()> act_;
    UINT_PTR timer_ = 0;
    bool ran_ = false;
};

// A key pressed on the control that has the focus, through the window's own loop.
inline void PressKey(UINT key) {
    const HWND focus = GetFocus();
    PostMessageW(focus, WM_KEYDOWN, key, 1);
    PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
}

inline std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// A child's rectangle in its parent's client coordinates.
inline RECT PlaceOf(HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

inline SIZE ClientSizeOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

// A plain top-level window standing in for the main window, which owns the modal ones.
class OwnerWindow {
public:
    explicit OwnerWindow(RECT frame) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"MorvaneTestOwner";
        RegisterClassExW(&windowClass);
        window_ = CreateWindowExW(0, L"MorvaneTestOwner", L"Owner", WS_OVERLAPPEDWINDOW, frame.left,
                                  frame.top, frame.right - frame.left, frame.bottom - frame.top,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ShowWindow(window_, SW_SHOWNORMAL);
    }
    ~OwnerWindow() { DestroyWindow(window_); }
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;

    HWND Handle() const { return window_; }

private:
    HWND window_;
};

}  // namespace morvane

// Rectangles and sizes compared and printed by the tests; in the namespace of the types.
inline bool operator==(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b);
}
inline bool operator==(const SIZE& a, const SIZE& b) {
    return a.cx == b.cx && a.cy == b.cy;
}
inline void PrintTo(const RECT& rect, std::ostream* out) {
    *out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom
         << "}";
}
inline void PrintTo(const SIZE& size, std::ostream* out) {
    *out << size.cx << " x " << size.cy;
}
