#pragma once
// Sorting by byte keys: each item's key is built once, and comparing two keys' bytes orders their
// items. The locale's collation gives the keys of texts.

#include <cstddef>
#include <locale>
#include <string>
#include <string_view>
#include <vector>

#ifdef __GLIBC__
#include <locale.h>
#endif

namespace morvane {

// Every item's key in one buffer: key i is bytes[ends[i-1], ends[i]).
class SortKeys {
public:
    std::string_view Key(std::size_t i) const {
        const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(bytes_).substr(begin, ends_[i] - begin);
    }
    std::size_t Count() const { return ends_.size(); }
    // The next key is appended to Building(); EndKey() closes it.
    std::string& Building() { return bytes_; }
    void EndKey() { ends_.push_back(bytes_.size()); }
    void Reserve(std::size_t keys, std::size_t bytes) {
        ends_.reserve(keys);
        bytes_.reserve(bytes);
    }

private:
    std::string bytes_;
    std::vector<std::size_t> ends_;
};

// The order of the keys, a shorter key first where it starts the longer one, ties in list order.
std::vector<std::size_t> SortedOrder(const SortKeys& keys);

// Strictly valid UTF-8 without a zero byte.
bool IsPlainUtf8(std::string_view text);

// Collation keys of the locale's case-sensitive comparison: comparing two keys' bytes compares
// their texts as std::collate::compare does. A key holds no zero byte.
class Collator {
public:
    // plainTexts: every text it will be given is plain UTF-8 (IsPlainUtf8), which lets the C
    // library's wide collation make the keys: roughly twice as fast.
    Collator(const std::locale& locale, bool plainTexts);
    ~Collator();
    Collator(const Collator&) = delete;
    Collator& operator=(const Collator&) = delete;

    void AppendKey(std::string_view text, std::string& out);

private:
    const std::collate<char>& facet_;
#ifdef __GLIBC__
    locale_t wide_ = static_cast<locale_t>(nullptr);  // null where the facet's keys serve
    std::wstring text_;
    std::wstring key_;
    std::vector<char> ordered_;
#endif
};

}  // namespace morvane
