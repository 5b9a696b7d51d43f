#pragma once
// The main window: the file list on the left, the title editor on the right, the rename button and
// the status bar below.

#include <windows.h>

#include <string>
#include <vector>

#include "win32/Win32Platform.h"

class TForm1 {
public:
    TForm1(HINSTANCE instance, Win32Platform& platform);

    HWND Handle() const { return window_; }
    // Lists the paths named at start (the command line) as one drop of them would.
    void ListAtStart(std::vector<std::string> paths);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    Win32Platform& platform_;
    HWND window_ = nullptr;
};
