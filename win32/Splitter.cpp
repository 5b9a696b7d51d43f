/*
 * Turns a press, moves and a release into changes of width, with dragAt_ empty outside a drag.
 */
#include "win32/Splitter.h"

#include <utility>

void Splitter::Press(HWND window, const RECT& bar, POINT at) {
    if (!PtInRect(&bar, at)) return;
    dragAt_ = at.x;
    SetCapture(window);
}

std::optional<int> Splitter::Follow(int x) {
    if (!dragAt_) return std::nullopt;
    // A press at 100 and moves to 110 and 107 give 10 and -3.
    return x - std::exchange(*dragAt_, x);
}

void Splitter::Release(bool buttonUp) {
    // Emptied before ReleaseCapture, whose WM_CAPTURECHANGED may lead back here.
    if (!std::exchange(dragAt_, std::nullopt)) return;
    if (buttonUp) ReleaseCapture();
}

bool Splitter::ShowArrows(HWND window, const RECT& bar) const {
    POINT at{};
    GetCursorPos(&at);
    ScreenToClient(window, &at);
    if (!PtInRect(&bar, at)) return false;
    SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
    return true;
}
