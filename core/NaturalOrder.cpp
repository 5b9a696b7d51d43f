#include "core/NaturalOrder.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "core/SortKeys.h"

namespace morvane {
namespace {

// Each run's part of a name's key starts with its kind; the kinds order as their runs compare.
constexpr char kNameEnds = '\x01';
constexpr char kNumber = '\x02';
constexpr char kText = '\x03';
// Closes a text's collation key, which holds no zero byte: a text whose key starts another's
// comes first.
constexpr char kTextEnds = '\0';
// A count of digits this large or larger is written in eight bytes after this one.
constexpr unsigned char kLongCount = 0xFF;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Writes names' keys: comparing two keys' bytes compares their entries in natural order.
class NaturalKeys {
public:
    NaturalKeys(const std::locale& locale, bool plainNames) : collator_(locale, plainNames) {}

    void Append(const FileEntry& entry, std::string& key) {
        zeros_.clear();
        std::string_view name = entry.name;
        while (!name.empty()) {
            const bool digits = IsDigit(name.front());
            std::size_t run = 1;
            while (run < name.size() && IsDigit(name[run]) == digits) ++run;
            if (digits)
                AppendNumber(name.substr(0, run), key);
            else
                AppendText(name.substr(0, run), key);
            name.remove_prefix(run);
        }
        key += kNameEnds;
        // Only names whose runs all agree get this far, so both hold as many numbers.
        key += zeros_;
        key += entry.path;
    }

private:
    // A larger number has more digits once its leading zeros go, or the larger first digit
    // that differs.
    void AppendNumber(std::string_view digits, std::string& key) {
        const std::size_t zeros = std::min(digits.find_first_not_of('0'), digits.size());
        const std::string_view value = digits.substr(zeros);
        key += kNumber;
        if (value.size() < kLongCount) {
            key += static_cast<char>(value.size());
        } else {
            key += static_cast<char>(kLongCount);
            for (int shift = 56; shift >= 0; shift -= 8)
                key += static_cast<char>((value.size() >> shift) & 0xFF);
        }
        key += value;
        zeros_ += static_cast<char>(std::min<std::size_t>(zeros, 0xFF));
    }

    // The names of a series repeat their texts, so each text is collated once. The texts are
    // views of the names, which outlive the keys; their keys are kept in one buffer.
    void AppendText(std::string_view text, std::string& key) {
        auto [known, added] = textKeys_.try_emplace(text);
        if (added) {
            const std::size_t start = collated_.size();
            collator_.AppendKey(text, collated_);
            known->second = {start, collated_.size() - start};
        }
        key += kText;
        key.append(collated_, known->second.first, known->second.second);
        key += kTextEnds;
    }

    Collator collator_;
    std::unordered_map<std::string_view, std::pair<std::size_t, std::size_t>> textKeys_;
    std::string collated_;
    std::string zeros_;  // each number's leading zeros, of the name being written
};

}  // namespace

std::vector<std::size_t> NaturalOrder(const std::vector<FileEntry>& entries,
                                      const std::locale& locale) {
    NaturalKeys naturalKeys(locale, NamesArePlainUtf8(entries));
    std::size_t bytes = 0;
    for (const FileEntry& entry : entries) bytes += 8 * entry.name.size() + entry.path.size();
    SortKeys keys;
    keys.Reserve(entries.size(), bytes);
    for (const FileEntry& entry : entries) {
        naturalKeys.Append(entry, keys.Building());
        keys.EndKey();
    }
    return SortedOrder(keys);
}

}  // namespace morvane
