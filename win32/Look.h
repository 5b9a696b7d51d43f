#pragma once
// How the Windows windows draw: their fonts at the window's dots per inch, fixed colours, texts
// turned to and from the system's UTF-16, and the marks the program draws itself.

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "window/Colours.h"

// The system's UTF-16 of a UTF-8 text, and back.
std::wstring Wide(std::string_view text);
std::string Narrow(std::wstring_view text);
// Text as the title editor takes it in: a line break is CR LF there, and every other way a text
// breaks its lines (LF, CR, a line or paragraph separator) becomes one.
std::wstring AsEditorLines(std::wstring_view text);

inline COLORREF AsColorRef(morvane::Colour colour) {
    return RGB(colour.red, colour.green, colour.blue);
}
inline constexpr COLORREF kPaper = RGB(255, 255, 255);
inline constexpr COLORREF kInk = RGB(0, 0, 0);

// A font owned for as long as this lives.
class Font {
public:
    Font() = default;
    explicit Font(HFONT font) : font_(font) {}
    ~Font();
    Font(Font&& other) noexcept;
    Font& operator=(Font&& other) noexcept;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    HFONT get() const { return font_; }

private:
    HFONT font_ = nullptr;
};

// The face at this character height in pixels (the design's size, already scaled), or the
// largest height down to a legible one at which `fits` holds for it: the same box holds a wider
// face at a smaller size.
Font FittedFont(const wchar_t* face, int pixels, bool bold,
                const std::function<bool(HDC, const TEXTMETRICW&)>& fits);

// The width of text in the font selected into dc.
int TextWidth(HDC dc, std::wstring_view text);

// A wave under [left, right) at height y, like a spelling mark: its steps, height and line are the
// design's, scaled to dpi.
void DrawMarkWave(HDC dc, int left, int right, int y, COLORREF colour, int dpi);

// Selects an object into a device context for a scope.
class Selected {
public:
    Selected(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~Selected() { SelectObject(dc_, previous_); }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};
