/*
 * Orders texts by a sort key from the system. do_transform makes the key, and both comparing and
 * hashing go through it, so texts that compare equal also hash alike.
 */
#include "core/WindowsCollate.h"

#ifdef _WIN32

#include <windows.h>

#include <functional>
#include <string_view>

#include "core/WideText.h"

namespace morvane {

int WindowsCollate::do_compare(const char* low1, const char* high1, const char* low2,
                               const char* high2) const {
    const std::string a = do_transform(low1, high1);
    const std::string b = do_transform(low2, high2);
    return a < b ? -1 : (b < a ? 1 : 0);
}

std::string WindowsCollate::do_transform(const char* low, const char* high) const {
    const std::string_view text(low, static_cast<std::size_t>(high - low));
    // Text that is not UTF-8 has no system key; its bytes keep such names in a fixed order.
    const std::optional<std::wstring> wide = WideFromUtf8(text);
    if (!wide || wide->empty()) return std::string(text);
    const int count = static_cast<int>(wide->size());
    // With no buffer the call only tells the size, which for a sort key counts bytes, not wide
    // characters; hence the byte string and the cast below.
    const int size = LCMapStringEx(LOCALE_NAME_USER_DEFAULT, LCMAP_SORTKEY, wide->data(), count,
                                   nullptr, 0, nullptr, nullptr, 0);
    if (size == 0) return std::string(text);
    std::string key(static_cast<std::size_t>(size), '\0');
    LCMapStringEx(LOCALE_NAME_USER_DEFAULT, LCMAP_SORTKEY, wide->data(), count,
                  reinterpret_cast<LPWSTR>(key.data()), size, nullptr, nullptr, 0);
    // The system ends the key with a zero byte and counts it in the size.
    if (!key.empty() && key.back() == '\0') key.pop_back();
    return key;
}

long WindowsCollate::do_hash(const char* low, const char* high) const {
    return static_cast<long>(std::hash<std::string>()(do_transform(low, high)));
}

std::locale WindowsUserLocale() {
    // The locale owns the facet and deletes it with the last copy, so nothing else may.
    return std::locale(std::locale::classic(), new WindowsCollate);
}

}  // namespace morvane

#endif
