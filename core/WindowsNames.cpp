/*
 * Tests names against the devices Windows reserves and the endings it drops, and in Windows builds
 * also converts paths for system calls and for comparison. The name tests work on the bytes of the
 * text and build on every system. SystemPath and LongFormExtra rest on the same tests for a share
 * and a drive path, so the prefix added and the length reported agree. WindowsFoldedPath stands
 * apart: its result is a key to compare.
 */
#include "core/WindowsNames.h"

#include <algorithm>
#include <array>
#include <cctype>

#ifdef _WIN32
#include <windows.h>

#include "core/WideText.h"
#endif

namespace morvane {
namespace {

constexpr std::array<std::string_view, 4> kReservedNames = {"CON", "PRN", "AUX", "NUL"};
constexpr std::array<std::string_view, 2> kNumberedDevices = {"COM", "LPT"};
// Windows reserves the superscript digits ¹ ² ³ after COM and LPT as well.
constexpr std::array<std::string_view, 12> kDeviceDigits = {
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "\xc2\xb9", "\xc2\xb2", "\xc2\xb3"};

bool SameLetters(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

bool IsReservedDevice(std::string_view stem) {
    for (const std::string_view name : kReservedNames) {
        if (SameLetters(stem, name)) return true;
    }
    for (const std::string_view device : kNumberedDevices) {
        // substr clamps to the text, so a stem shorter than three bytes is unequal here and never
        // reaches the substr below, which would throw on it.
        if (!SameLetters(stem.substr(0, device.size()), device)) continue;
        for (const std::string_view digit : kDeviceDigits) {
            // The whole rest must be one digit: "COM1" leaves "1" and matches, while "COM" leaves
            // nothing and "COM10" leaves "10", and neither is reserved.
            if (stem.substr(device.size()) == digit) return true;
        }
    }
    return false;
}

}  // namespace

bool IsDeviceName(std::string_view name) {
    // "CON.txt" and "CON .txt" open the device as "CON" does.
    std::string_view stem = name.substr(0, name.find('.'));
    while (stem.ends_with(' ')) stem.remove_suffix(1);
    return IsReservedDevice(stem);
}

std::string_view WithoutDroppedEnd(std::string_view name) {
    const std::size_t last = name.find_last_not_of(". ");
    // A name of dots and spaces alone gives npos and so an empty result; "a. ." has its last other
    // character at 0 and gives "a". The result is a view into the caller's text.
    return name.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

bool WindowsDropsEnd(std::string_view name) {
    return WithoutDroppedEnd(name).size() != name.size();
}

#ifdef _WIN32

namespace {

// The plain form takes MAX_PATH units with the terminating zero, a folder's path 12 fewer (room
// for an 8.3 name in it).
constexpr std::size_t kPlainPathLimit = MAX_PATH - 12;

bool IsSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

// The third character tells a share from the "\\?\" and "\\.\" forms, which begin with the same
// two separators and must not be prefixed again.
bool IsShare(std::string_view path) {
    return path.size() > 2 && (path[0] == '\\' || path[0] == '/') &&
           (path[1] == '\\' || path[1] == '/') && path[2] != '?' && path[2] != '.';
}

// The separator is required because "C:name" is relative to the current folder of that drive.
bool IsDrivePath(std::string_view path) {
    return path.size() > 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
           (path[2] == '\\' || path[2] == '/');
}

}  // namespace

std::size_t LongFormExtra(std::string_view path) {
    if (IsShare(path)) return 6;
    return IsDrivePath(path) ? 4 : 0;
}

std::optional<std::wstring> SystemPath(std::string_view path) {
    std::optional<std::wstring> wide = WideFromUtf8(path);
    // The length is counted in UTF-16 units, not in the bytes of path: 247 units go as they are,
    // 248 are too many.
    if (!wide || wide->size() < kPlainPathLimit) return wide;
    const std::size_t extra = LongFormExtra(path);
    if (extra == 0) return wide;  // relative, or already in a long form
    // For a share, seven units are put in front and one of its two leading separators is cut,
    // hence 6 more: "\\server\x" becomes "\\?\UNC\server\x".
    std::wstring prefixed = extra == 6 ? L"\\\\?\\UNC" + wide->substr(1) : L"\\\\?\\" + *wide;
    for (wchar_t& c : prefixed) {
        if (IsSeparator(c)) c = L'\\';
    }
    return prefixed;
}

std::string WindowsFoldedPath(std::string_view path) {
    std::string key(path);
    bool systemFolded = false;
    // LCMapStringEx fails on a length of zero, so empty text skips it and keeps its empty key.
    if (const std::optional<std::wstring> wide = WideFromUtf8(path); wide && !wide->empty()) {
        std::wstring upper(wide->size(), L'\0');
        const int size = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, wide->data(),
                                       static_cast<int>(wide->size()), upper.data(),
                                       static_cast<int>(upper.size()), nullptr, nullptr, 0);
        if (size > 0) {
            upper.resize(static_cast<std::size_t>(size));
            key = Utf8FromWide(upper);
            systemFolded = true;
        }
    }
    // Going byte by byte is sound in UTF-8, where no byte of a longer character equals '/'.
    for (char& c : key) {
        if (c == '/') {
            c = '\\';
        } else if (!systemFolded) {
            // Text that is not UTF-8 names no Windows file; its ASCII letters still fold.
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return key;
}

#endif

}  // namespace morvane
