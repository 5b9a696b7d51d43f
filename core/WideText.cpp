#include "core/WideText.h"

#ifdef _WIN32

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

// The character that starts at text[at], and its length in bytes; a length of 0 where the bytes
// there are no character. A surrogate on its own counts as a character.
struct Decoded {
    char32_t point = 0;
    std::size_t length = 0;
};
Decoded DecodeAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t point = 0;
    char32_t least = 0;
    if (lead < 0x80) return {lead, 1};
    if (lead >= 0xC2 && lead < 0xE0) {
        length = 2, point = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3, point = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        length = 4, point = lead & 0x07, least = 0x10000;
    } else {
        return {};
    }
    if (text.size() - at < length) return {};
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) return {};
        point = (point << 6) | (next & 0x3F);
    }
    if (point < least || point > 0x10FFFF) return {};
    return {point, length};
}

void AppendUtf16(std::wstring& out, char32_t point) {
    if (point < 0x10000) {
        out += static_cast<wchar_t>(point);
    } else {
        out += static_cast<wchar_t>(kHighSurrogates + ((point - 0x10000) >> 10));
        out += static_cast<wchar_t>(kLowSurrogates + ((point - 0x10000) & 0x3FF));
    }
}

void AppendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

}  // namespace

std::optional<std::wstring> WideFromUtf8(std::string_view text) {
    std::wstring wide;
    wide.reserve(text.size());
    bool afterHighSurrogate = false;
    for (std::size_t at = 0; at < text.size();) {
        const Decoded decoded = DecodeAt(text, at);
        if (decoded.length == 0) return std::nullopt;
        const char32_t point = decoded.point;
        // A pair spelt as two surrogates is a second spelling of a four-byte character.
        if (afterHighSurrogate && IsLowSurrogate(point)) return std::nullopt;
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
        const Decoded decoded = DecodeAt(text, at);
        AppendUtf16(wide, decoded.length == 0 ? U'\uFFFD' : decoded.point);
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
            AppendUtf8(utf8, unit);
        }
    }
    return utf8;
}

}  // namespace morvane

#endif
