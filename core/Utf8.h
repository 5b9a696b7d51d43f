#pragma once
// One UTF-8 decoder and encoder for the whole program. Text is strict UTF-8; only a Windows name
// may also hold a lone surrogate, as its own three bytes (WTF-8), so taking one is the caller's
// choice.

#include <cstddef>
#include <string>
#include <string_view>

namespace morvane {

enum class Surrogates { Refused, Taken };

// The character that starts at text[at], and its length in bytes; a length of 0 where the bytes
// there are no character.
struct Utf8Character {
    char32_t point = 0;
    std::size_t length = 0;
};

inline Utf8Character DecodeUtf8At(std::string_view text, std::size_t at, Surrogates surrogates) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t point = 0;
    char32_t least = 0;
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
    if (surrogates == Surrogates::Refused && point >= 0xD800 && point < 0xE000) return {};
    return {point, length};
}

// Calls take(code point) for each character of text; false as soon as text proves not to be
// strictly valid UTF-8 or take refuses a character.
template <typename Take>
bool ReadUtf8(std::string_view text, const Take& take) {
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Character character = DecodeUtf8At(text, at, Surrogates::Refused);
        if (character.length == 0 || !take(character.point)) return false;
        at += character.length;
    }
    return true;
}

inline void AppendUtf8(std::string& out, char32_t point) {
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

}  // namespace morvane
