#include "core/NameRules.h"

#include "core/TextRoutines.h"
#include "core/WindowsNames.h"

namespace morvane {

namespace {

// The small letter of a capital of Latin-1, Latin Extended-A, Greek or Cyrillic, as the file
// systems of cards and of Windows fold it; any other character as it is.
char32_t SmallLetter(char32_t c) {
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F)) {
        return c + 0x20;
    }
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    if (c == 0x178) return 0xFF;
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 0x25;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 0x3F;
    // Latin Extended-A pairs each capital with the small letter after it.
    const bool evenCapital =
        (c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    const bool oddCapital = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((evenCapital && c % 2 == 0) || (oddCapital && c % 2 == 1)) return c + 1;
    return c;
}

// Folds the letters of key in place. Every letter folded is one or two bytes long in UTF-8, and
// so is its small letter.
void FoldLetters(std::string& key) {
    for (std::size_t i = 0; i < key.size(); ++i) {
        const auto lead = static_cast<unsigned char>(key[i]);
        if (lead >= 'A' && lead <= 'Z') {
            key[i] = static_cast<char>(lead - 'A' + 'a');
        } else if ((lead & 0xE0) == 0xC0 && i + 1 < key.size() && IsContinuationByte(key[i + 1])) {
            const char32_t small = SmallLetter(((lead & 0x1Fu) << 6) |
                                               (static_cast<unsigned char>(key[i + 1]) & 0x3Fu));
            key[i] = static_cast<char>(0xC0 | (small >> 6));
            key[++i] = static_cast<char>(0x80 | (small & 0x3F));
        }
    }
}

// The length of text as the system counts it.
std::size_t SystemLength(std::string_view text) {
#ifdef _WIN32
    // One unit per character, two beyond the basic plane (a four-byte UTF-8 lead).
    std::size_t units = 0;
    for (const char byte : text) {
        if (!IsContinuationByte(byte)) ++units;
        if (static_cast<unsigned char>(byte) >= 0xF0) ++units;
    }
    return units;
#else
    return text.size();
#endif
}

}  // namespace

std::string PathKey(std::string_view path, NameCase mode) {
#ifdef _WIN32
    if (mode == NameCase::Folded) return WindowsFoldedPath(path);
#endif
    std::string key(path);
    if (mode == NameCase::Folded) FoldLetters(key);
    return key;
}

bool NameTooLong(std::string_view name) {
    return SystemLength(name) > kMaxNameLength;
}

bool PathTooLong(std::string_view path) {
    return SystemLength(path) >= kMaxPathLength;
}

}  // namespace morvane
