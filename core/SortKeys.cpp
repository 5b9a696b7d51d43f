#include "core/SortKeys.h"

#include <algorithm>
#include <cstdint>

#ifdef __GLIBC__
#include <wchar.h>
#endif

#include "core/Utf8.h"

namespace morvane {
namespace {

#ifdef __GLIBC__

// Writes a wide key's units to out so that comparing the bytes compares the units: each as UTF-8
// would encode it, in its original form that reaches 2^31, which keeps their order and is
// prefix-free. out has room for six bytes a unit; returns how many it took.
std::size_t WriteOrderedUnits(std::wstring_view key, char* out) {
    char* at = out;
    for (const wchar_t unit : key) {
        const auto value = static_cast<std::uint32_t>(unit);
        if (value < 0x80) {
            *at++ = static_cast<char>(value);
            continue;
        }
        const int tails = value < 0x800       ? 1
                          : value < 0x10000   ? 2
                          : value < 0x200000  ? 3
                          : value < 0x4000000 ? 4
                                              : 5;
        *at++ = static_cast<char>(((0xFFu << (7 - tails)) & 0xFFu) | (value >> (6 * tails)));
        for (int k = tails - 1; k >= 0; --k) {
            *at++ = static_cast<char>(0x80u | ((value >> (6 * k)) & 0x3Fu));
        }
    }
    return static_cast<std::size_t>(at - out);
}

#endif

// The key's bytes from at on, big-endian, zero-padded.
std::uint64_t EightBytesAt(std::string_view key, std::size_t at) {
    std::uint64_t value = 0;
    for (std::size_t k = at; k < at + 8; ++k) {
        value = (value << 8) | (k < key.size() ? static_cast<unsigned char>(key[k]) : 0u);
    }
    return value;
}

// How many bytes every key starts with alike.
std::size_t SharedStart(const SortKeys& keys) {
    if (keys.Count() == 0) return 0;
    const std::string_view first = keys.Key(0);
    std::size_t shared = first.size();
    for (std::size_t i = 1; i < keys.Count() && shared > 0; ++i) {
        const std::string_view key = keys.Key(i).substr(0, shared);
        shared = static_cast<std::size_t>(
            std::mismatch(key.begin(), key.end(), first.begin()).first - key.begin());
    }
    return shared;
}

}  // namespace

// Names of a series share a long start, so each key is first compared by the sixteen bytes after
// the start all keys share, held beside its index; only keys equal there are compared in full.
// Padding reads as zero bytes, so where those sixteen bytes and the rest agree, the shorter key
// is the one that starts the other.
std::vector<std::size_t> SortedOrder(const SortKeys& keys) {
    const std::size_t shared = SharedStart(keys);
    struct Item {
        std::uint64_t high;
        std::uint64_t low;
        std::size_t index;
    };
    std::vector<Item> items(keys.Count());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string_view key = keys.Key(i);
        items[i] = {EightBytesAt(key, shared), EightBytesAt(key, shared + 8), i};
    }
    const std::size_t compared = shared + 16;
    std::sort(items.begin(), items.end(), [&keys, compared](const Item& a, const Item& b) {
        if (a.high != b.high) return a.high < b.high;
        if (a.low != b.low) return a.low < b.low;
        const std::string_view keyA = keys.Key(a.index);
        const std::string_view keyB = keys.Key(b.index);
        const int rest = keyA.substr(std::min(compared, keyA.size()))
                             .compare(keyB.substr(std::min(compared, keyB.size())));
        if (rest != 0) return rest < 0;
        if (keyA.size() != keyB.size()) return keyA.size() < keyB.size();
        return a.index < b.index;
    });
    std::vector<std::size_t> order(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) order[i] = items[i].index;
    return order;
}

bool IsUtf8(std::string_view text) {
    return ReadUtf8(text, [](char32_t) { return true; });
}

bool IsPlainUtf8(std::string_view text) {
    return ReadUtf8(text, [](char32_t point) { return point != 0; });
}

Collator::Collator(const std::locale& locale, [[maybe_unused]] bool plainTexts)
    : facet_(std::use_facet<std::collate<char>>(locale)) {
#ifdef __GLIBC__
    // Nothing when the locale has no name the C library knows.
    if (plainTexts)
        wide_ = newlocale(LC_COLLATE_MASK, locale.name().c_str(), static_cast<locale_t>(nullptr));
    key_.resize(256);
#endif
}

Collator::~Collator() {
#ifdef __GLIBC__
    if (wide_ != static_cast<locale_t>(nullptr)) freelocale(wide_);
#endif
}

void Collator::AppendKey(std::string_view text, std::string& out) {
#ifdef __GLIBC__
    // The C library's wide collation reads code points instead of decoding UTF-8 for each weight.
    if (wide_ != static_cast<locale_t>(nullptr)) {
        text_.clear();
        ReadUtf8(text, [this](char32_t point) {
            text_.push_back(static_cast<wchar_t>(point));
            return true;
        });
        std::size_t length = wcsxfrm_l(key_.data(), text_.c_str(), key_.size(), wide_);
        if (length >= key_.size()) {
            key_.resize(length + 1);
            length = wcsxfrm_l(key_.data(), text_.c_str(), key_.size(), wide_);
        }
        ordered_.resize(std::max(ordered_.size(), 6 * length));
        out.append(ordered_.data(), WriteOrderedUnits({key_.data(), length}, ordered_.data()));
        return;
    }
#endif
    out += facet_.transform(text.data(), text.data() + text.size());
}

}  // namespace morvane
