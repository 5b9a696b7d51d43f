#include "core/NameRules.h"

#ifdef _WIN32
#include <windows.h>

#include "core/WideText.h"
#endif

namespace morvane {
namespace {

void FoldAsciiLetters(std::string& text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
}

#ifdef _WIN32
// Windows takes '/' for '\', and NTFS compares names by the upper case of each UTF-16 unit,
// which the invariant locale's mapping gives. Text that is not UTF-8 names no Windows file and
// keeps the ASCII folding.
void FoldAsWindows(std::string& path) {
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    const std::optional<std::wstring> wide = WideFromUtf8(path);
    if (!wide || wide->empty()) return FoldAsciiLetters(path);
    std::wstring upper(wide->size(), L'\0');
    const int size = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, wide->data(),
                                   static_cast<int>(wide->size()), upper.data(),
                                   static_cast<int>(upper.size()), nullptr, nullptr, 0);
    if (size == 0) return FoldAsciiLetters(path);
    path = Utf8FromWide(std::wstring_view(upper).substr(0, static_cast<std::size_t>(size)));
}
#endif

}  // namespace

std::string PathKey(std::string_view path, NameCase mode) {
    std::string key(path);
#ifdef _WIN32
    if (mode == NameCase::Folded) FoldAsWindows(key);
#else
    if (mode == NameCase::Folded) FoldAsciiLetters(key);
#endif
    return key;
}

bool NameTooLong(std::string_view name) {
#ifdef _WIN32
    // One unit per character, two beyond the basic plane (a four-byte UTF-8 lead).
    std::size_t units = 0;
    for (const char byte : name) {
        const auto value = static_cast<unsigned char>(byte);
        if ((value & 0xC0) != 0x80) ++units;
        if (value >= 0xF0) ++units;
    }
    return units > kMaxNameLength;
#else
    return name.size() > kMaxNameLength;
#endif
}

}  // namespace morvane
