/*
 * Turns text between UTF-8 and the system's UTF-16, and makes the fonts, measures the texts and
 * draws the marks that windows share. MakeFont's handles go into Font, which deletes them, and
 * FittedFont tries one after another until the caller's test passes. Selected puts an object into
 * a device context for a scope, and those scopes end here before the object is deleted or the
 * context released.
 */
#include "win32/Look.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/WideText.h"
#include "window/MainWindowDesign.h"

namespace {

constexpr int kSmallestLegiblePixels = 8;

HFONT MakeFont(const wchar_t* face, int pixels, bool bold) {
    LOGFONTW font{};
    font.lfHeight = -pixels;  // the characters' height, as the design gives it
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
    return CreateFontIndirectW(&font);
}

}  // namespace

std::wstring Wide(std::string_view text) {
    return morvane::WideForDisplay(text);
}

std::string Narrow(std::wstring_view text) {
    return morvane::Utf8FromWide(text);
}

std::wstring AsEditorLines(std::wstring_view text) {
    std::wstring lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // For "a\r\nb\rc" the first CR is skipped and its LF writes CR LF, while the lone CR
        // writes its own, so both breaks come out once.
        const wchar_t c = text[i];
        if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;  // the LF breaks
        if (c == L'\r' || c == L'\n' || c == L'\u2028' || c == L'\u2029')
            lines += L"\r\n";
        else
            lines += c;
    }
    return lines;
}

Font::~Font() {
    if (font_) DeleteObject(font_);
}

Font::Font(Font&& other) noexcept : font_(std::exchange(other.font_, nullptr)) {}

Font& Font::operator=(Font&& other) noexcept {
    // Moving a font onto itself would otherwise delete the handle and then keep it.
    if (this != &other) {
        if (font_) DeleteObject(font_);
        font_ = std::exchange(other.font_, nullptr);
    }
    return *this;
}

Font FittedFont(const wchar_t* face, int pixels, bool bold,
                const std::function<bool(HDC, const TEXTMETRICW&)>& fits) {
    HDC dc = GetDC(nullptr);
    Font font(MakeFont(face, pixels, bold));
    for (;;) {
        TEXTMETRICW metrics{};
        bool fit = false;
        {
            // The inner scope puts the former font back before the assignment below deletes this
            // one: a font must not be deleted while it is selected.
            const Selected selected(dc, font.get());
            GetTextMetricsW(dc, &metrics);
            fit = fits(dc, metrics);
        }
        // The height falls by one pixel a round and stops at 8 even if the text still does not
        // fit. A height that starts at 8 or less gets one try.
        if (fit || pixels <= kSmallestLegiblePixels) break;
        font = Font(MakeFont(face, --pixels, bold));
    }
    ReleaseDC(nullptr, dc);
    return font;
}

int TextWidth(HDC dc, std::wstring_view text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

void DrawMarkWave(HDC dc, int left, int right, int y, COLORREF colour, int dpi) {
    // At least one pixel, or the loop below would not advance.
    const int step = std::max(1, morvane::Scaled(morvane::kWaveStep, dpi));
    const int height = morvane::Scaled(morvane::kWaveHeight, dpi);
    std::vector<POINT> wave{{left, y}};
    bool up = true;
    // With step 2 and height 2, a wave from 10 to 15 at y 20 runs through (10,20), (12,18) and
    // (14,20).
    for (int x = left + step; x <= right; x += step, up = !up)
        wave.push_back({x, up ? y - height : y});
    HPEN pen = CreatePen(PS_SOLID, std::max(1, morvane::Scaled(1, dpi)), colour);
    {
        const Selected selected(dc, pen);
        Polyline(dc, wave.data(), static_cast<int>(wave.size()));
    }
    DeleteObject(pen);
}
