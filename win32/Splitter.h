#pragma once
// The bar between the panels, dragged with the left button to share the window's width between
// them; the pointer over it shows the resize arrows.

#include <windows.h>

#include <optional>

class Splitter {
public:
    // A press at this point of window's client area starts a drag where it is on the bar.
    void Press(HWND window, const RECT& bar, POINT at);
    // While dragged: how far the bar moved since the press or the last move.
    std::optional<int> Follow(int x);
    // The button came up (buttonUp) or the window lost the capture: the drag ends.
    void Release(bool buttonUp);
    // Shows the resize arrows while the pointer is over the bar; true when it did.
    bool ShowArrows(HWND window, const RECT& bar) const;

private:
    std::optional<int> dragAt_;  // where the drag took the bar
};
