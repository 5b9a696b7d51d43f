#include "core/NameRules.h"

#include "core/WindowsNames.h"

namespace morvane {

std::string PathKey(std::string_view path, NameCase mode) {
#ifdef _WIN32
    if (mode == NameCase::Folded) return WindowsFoldedPath(path);
#endif
    std::string key(path);
    if (mode == NameCase::Folded) {
        for (char& c : key) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
    }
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
