/*
 * Converts between UTF-8 and UTF-16 one character at a time: the decoder and encoder of Utf8.h
 * handle the bytes, and AppendUtf16 splits what one unit cannot hold. WideFromUtf8 gives up at the
 * first bytes it cannot take, while WideForDisplay marks them and carries on. Utf8FromWide joins
 * the pairs again, so it undoes WideFromUtf8 exactly.
 */
#include "core/WideText.h"

#ifdef _WIN32

#include "core/Utf8.h"

namespace morvane {
namespace {

constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kPastSurrogates = 0xE000;

bool IsHighSurrogate(char32_t unit) {
    return unit >= kHighSurrogates && unit < kLowSurrogates;
}
bool IsLowSurrogate(char32_t unit) {
    return unit >= kLowSurrogates && unit < kPastSurrogates;
}

void AppendUtf16(std::wstring& out, char32_t point) {
    if (point < 0x10000) {
        out += static_cast<wchar_t>(point);
    } else {
        // U+1F600 less 0x10000 is 0xF600: its upper bits 0x3D give 0xD83D, its low ten bits 0x200
        // give 0xDE00.
        out += static_cast<wchar_t>(kHighSurrogates + ((point - 0x10000) >> 10));
        out += static_cast<wchar_t>(kLowSurrogates + ((point - 0x10000) & 0x3FF));
    }
}

}  // namespace

std::optional<std::wstring> WideFromUtf8(std::string_view text) {
    std::wstring wide;
    wide.reserve(text.size());
    bool afterHighSurrogate = false;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Character decoded = DecodeUtf8At(text, at, Surrogates::Taken);
        if (decoded.length == 0) return std::nullopt;
        const char32_t point = decoded.point;
        // A pair spelt as two surrogates is a second spelling of a four-byte character.
        if (afterHighSurrogate && IsLowSurrogate(point)) return std::nullopt;
        // Any other character clears the flag, so a low surrogate followed by a high one passes as
        // two unpaired units.
        afterHighSurrogate = IsHighSurrogate(point);
        AppendUtf16(wide, point);
        at += decoded.length;
    }
    return wide;
}

std::wstring WideForDisplay(std::string_view text) {
    std::wstring wide;
    wide.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Character decoded = DecodeUtf8At(text, at, Surrogates::Taken);
        AppendUtf16(wide, decoded.length == 0 ? U'\uFFFD' : decoded.point);
        // Skipping a single byte lets reading resume at the next good character; a cut-off E2 82
        // shows two marks.
        at += decoded.length == 0 ? 1 : decoded.length;
    }
    return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char32_t unit = static_cast<char16_t>(text[at]);
        if (IsHighSurrogate(unit) && at + 1 < text.size() &&
            IsLowSurrogate(static_cast<char16_t>(text[at + 1]))) {
            const char32_t low = static_cast<char16_t>(text[++at]);
            AppendUtf8(utf8, 0x10000 + ((unit - kHighSurrogates) << 10) + (low - kLowSurrogates));
        } else {
            // An unpaired surrogate lands here too: 0xD800 becomes ED A0 80.
            AppendUtf8(utf8, unit);
        }
    }
    return utf8;
}

}  // namespace morvane

#endif
