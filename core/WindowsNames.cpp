#include "core/WindowsNames.h"

#include <algorithm>
#include <array>
#include <cctype>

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
        if (!SameLetters(stem.substr(0, device.size()), device)) continue;
        for (const std::string_view digit : kDeviceDigits) {
            if (stem.substr(device.size()) == digit) return true;
        }
    }
    return false;
}

}  // namespace

bool WindowsRefusesName(std::string_view name) {
    // "." and ".." are the extension check's, as on every system.
    const bool onlyDots = name.find_first_not_of('.') == std::string_view::npos;
    if (!onlyDots && (name.ends_with('.') || name.ends_with(' '))) return true;
    // "CON.txt" and "CON .txt" open the device as "CON" does.
    std::string_view stem = name.substr(0, name.find('.'));
    while (stem.ends_with(' ')) stem.remove_suffix(1);
    return IsReservedDevice(stem);
}

}  // namespace morvane
