#include "core/NameRules.h"

namespace morvane {

std::string PathKey(std::string_view path, NameCase mode) {
    std::string key(path);
    if (mode == NameCase::Folded) {
        for (char& c : key) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return key;
}

namespace {

// The length of text as the system counts it.
std::size_t SystemLength(std::string_view text) {
#ifdef _WIN32
    // One unit per character, two beyond the basic plane (a four-byte UTF-8 lead).
    std::size_t units = 0;
    for (const char byte : text) {
        const auto value = static_cast<unsigned char>(byte);
        if ((value & 0xC0) != 0x80) ++units;
        if (value >= 0xF0) ++units;
    }
    return units;
#else
    return text.size();
#endif
}

}  // namespace

bool NameTooLong(std::string_view name) {
    return SystemLength(name) > kMaxNameLength;
}

bool PathTooLong(std::string_view path) {
    return SystemLength(path) >= kMaxPathLength;
}

}  // namespace morvane
