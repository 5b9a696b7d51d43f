#pragma once
// The status bar: the status text in its first part and, at its end, the counts of files and
// titles, as wide as their text and drawn again in red while the panels differ in length. Other
// programs read both texts from the bar itself.

#include <windows.h>

#include <string>

#include "window/StatusBar.h"

class StatusBar {
public:
    // Takes over the status bar control.
    explicit StatusBar(HWND bar) : bar_(bar) {}

    void SetText(const std::string& text);
    const std::string& Text() const { return text_; }
    // The counts in this font, at this scale.
    void ShowCounts(const morvane::CountsField& field, HFONT font, int dpi);
    // The bar's width or font changed: the counts' part is measured again when next shown.
    void Remeasure() { countsText_.clear(); }
    // A message to the bar; after it paints, the counts are painted red where they are uneven.
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam, HFONT font, int dpi);

private:
    void PaintCounts(HFONT font, int dpi);

    HWND bar_;
    std::string text_;
    std::string countsText_;
    bool countsUneven_ = false;
};
