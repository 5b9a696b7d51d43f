#include "core/FileList.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>

#ifdef __GLIBC__
#include <locale.h>
#include <wchar.h>
#endif

#include "core/TextRoutines.h"
#include "core/WindowsCollate.h"

namespace morvane {
namespace {

// Distinct rows that exist, ascending.
std::vector<std::size_t> ExistingRowsAscending(std::vector<std::size_t> rows, std::size_t count) {
    std::erase_if(rows, [count](std::size_t row) { return row >= count; });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// Every name's collation key in one buffer, computed once: key i is bytes[ends[i-1], ends[i]).
class CollationKeys {
public:
    std::string_view Key(std::size_t i) const {
        const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(bytes_).substr(begin, ends_[i] - begin);
    }
    std::size_t Count() const { return ends_.size(); }
    void Add(std::string_view key) {
        bytes_ += key;
        ends_.push_back(bytes_.size());
    }
    void Reserve(std::size_t names, std::size_t bytes) {
        ends_.reserve(names);
        bytes_.reserve(bytes);
    }

private:
    std::string bytes_;
    std::vector<std::size_t> ends_;
};

// The keys of the locale's collate facet, as std::collate::compare orders names.
CollationKeys FacetKeys(const std::vector<FileEntry>& entries, const std::locale& locale) {
    const auto& collate = std::use_facet<std::collate<char>>(locale);
    CollationKeys keys;
    keys.Reserve(entries.size(), 0);
    for (const FileEntry& entry : entries) {
        keys.Add(collate.transform(entry.name.data(), entry.name.data() + entry.name.size()));
    }
    return keys;
}

#ifdef __GLIBC__

// The code points of a name that is strictly valid UTF-8 without a zero byte, or nothing.
bool DecodeUtf8(std::string_view name, std::wstring& out) {
    out.clear();
    for (std::size_t at = 0; at < name.size();) {
        const auto lead = static_cast<unsigned char>(name[at]);
        std::size_t length = 0;
        char32_t point = 0;
        char32_t least = 0;
        if (lead >= 0x01 && lead < 0x80) {
            length = 1, point = lead;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            length = 2, point = lead & 0x1F, least = 0x80;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            length = 3, point = lead & 0x0F, least = 0x800;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            length = 4, point = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (at + length > name.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(name[at + k]);
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3F);
        }
        if (point < least || point > 0x10FFFF || (point >= 0xD800 && point < 0xE000)) return false;
        out.push_back(static_cast<wchar_t>(point));
        at += length;
    }
    return true;
}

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

// The same order from the C library's wide collation, which reads code points instead of
// decoding UTF-8 for each weight: roughly twice as fast. Nothing when the locale has no name
// the C library knows, or a name is not plain UTF-8.
std::optional<CollationKeys> WideKeys(const std::vector<FileEntry>& entries,
                                      const std::locale& locale) {
    const std::string name = locale.name();
    const locale_t c = newlocale(LC_COLLATE_MASK, name.c_str(), static_cast<locale_t>(nullptr));
    if (c == static_cast<locale_t>(nullptr)) return std::nullopt;
    CollationKeys keys;
    std::size_t nameBytes = 0;
    for (const FileEntry& entry : entries) nameBytes += entry.name.size();
    keys.Reserve(entries.size(), 8 * nameBytes);  // keys run about seven times their names
    std::wstring wide;
    std::wstring key(256, L'\0');
    std::vector<char> ordered;
    bool plain = true;
    for (const FileEntry& entry : entries) {
        if (!DecodeUtf8(entry.name, wide)) {
            plain = false;
            break;
        }
        std::size_t length = wcsxfrm_l(key.data(), wide.c_str(), key.size(), c);
        if (length >= key.size()) {
            key.resize(length + 1);
            length = wcsxfrm_l(key.data(), wide.c_str(), key.size(), c);
        }
        ordered.resize(std::max(ordered.size(), 6 * length));
        keys.Add({ordered.data(), WriteOrderedUnits({key.data(), length}, ordered.data())});
    }
    freelocale(c);
    if (!plain) return std::nullopt;
    return keys;
}

#endif

CollationKeys KeysOf(const std::vector<FileEntry>& entries, const std::locale& locale) {
#ifdef __GLIBC__
    if (std::optional<CollationKeys> keys = WideKeys(entries, locale)) return std::move(*keys);
#endif
    return FacetKeys(entries, locale);
}

// The key's bytes from at on, big-endian, zero-padded: keys hold no zero byte, so a shorter
// key still comes first.
std::uint64_t EightBytesAt(std::string_view key, std::size_t at) {
    std::uint64_t value = 0;
    for (std::size_t k = at; k < at + 8; ++k) {
        value = (value << 8) | (k < key.size() ? static_cast<unsigned char>(key[k]) : 0u);
    }
    return value;
}

// How many bytes every key starts with alike.
std::size_t SharedStart(const CollationKeys& keys) {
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

// The order of the keys, ties kept in list order. Names of a series share a long start, so each
// key is first compared by the sixteen bytes after the start all keys share, held beside its
// index; only keys equal there are compared in full.
std::vector<std::size_t> SortedOrder(const CollationKeys& keys) {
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
        return rest != 0 ? rest < 0 : a.index < b.index;
    });
    std::vector<std::size_t> order(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) order[i] = items[i].index;
    return order;
}

}  // namespace

FileList::AddResult FileList::AddPaths(const std::vector<std::string>& paths) {
    RefreshPaths();
    AddResult result;
    entries_.reserve(entries_.size() + paths.size());
    IndexPaths(entries_.size() + paths.size());
    for (const std::string& path : paths) {
        if (Listed(path)) {
            result.duplicateSeen = true;
            continue;
        }
        entries_.push_back({ExtractFileName(path), path});
        IndexPath(entries_.size() - 1);
        result.added = true;
    }
    if (result.added) ResetView();
    return result;
}

void FileList::RemoveSelected(const std::vector<std::size_t>& selectedRows) {
    const std::vector<std::size_t> rows = ExistingRowsAscending(selectedRows, entries_.size());
    if (rows.empty()) return;
    std::vector<bool> removed(entries_.size(), false);
    for (std::size_t row : rows) removed[row] = true;
    // One compacting pass keeps removal linear however many rows go.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (removed[i]) continue;
        if (kept != i) entries_[kept] = std::move(entries_[i]);
        ++kept;
    }
    entries_.resize(kept);
    pathsStale_ = true;
    if (view_) view_->RemoveRows(rows);
}

void FileList::SortByName(const std::locale& locale) {
    // Sorting indices moves small values; each entry then moves once, to its place.
    const std::vector<std::size_t> order = SortedOrder(KeysOf(entries_, locale));
    std::vector<FileEntry> sorted;
    sorted.reserve(entries_.size());
    for (std::size_t i : order) sorted.push_back(std::move(entries_[i]));
    entries_ = std::move(sorted);
    pathsStale_ = true;
    ResetView();
}

void FileList::ClearFiles() {
    entries_.clear();
    pathSlots_.clear();
    pathsStale_ = false;
    ResetView();
}

void FileList::ApplyRename(std::size_t i, const std::string& newPath) {
    FileEntry& entry = entries_[i];
    entry.path = newPath;
    entry.name = FileNamePart(newPath);
    pathsStale_ = true;
    if (view_) view_->RenameRow(i);
}

void FileList::RefreshPaths() {
    if (!pathsStale_) return;
    pathSlots_.clear();
    IndexPaths(entries_.size());
    pathsStale_ = false;
}

namespace {

std::uint64_t PathHash(std::string_view path) {
    return std::hash<std::string_view>()(path);
}

constexpr std::uint64_t kEntryBits = 0xFFFF'FFFF;

}  // namespace

bool FileList::Listed(std::string_view path) const {
    if (pathSlots_.empty()) return false;
    const std::uint64_t hash = PathHash(path);
    const std::size_t mask = pathSlots_.size() - 1;
    for (std::size_t at = hash & mask; pathSlots_[at] != 0; at = (at + 1) & mask) {
        const std::uint64_t slot = pathSlots_[at];
        if ((slot & ~kEntryBits) == (hash & ~kEntryBits) &&
            entries_[(slot & kEntryBits) - 1].path == path)
            return true;
    }
    return false;
}

void FileList::IndexPaths(std::size_t room) {
    if (2 * room <= pathSlots_.size()) return;
    std::size_t size = 16;
    while (size < 2 * room) size *= 2;
    pathSlots_.assign(size, 0);
    for (std::size_t i = 0; i < entries_.size(); ++i) IndexPath(i);
}

void FileList::IndexPath(std::size_t entry) {
    const std::uint64_t hash = PathHash(entries_[entry].path);
    const std::size_t mask = pathSlots_.size() - 1;
    std::size_t at = hash & mask;
    while (pathSlots_[at] != 0) at = (at + 1) & mask;
    pathSlots_[at] = (hash & ~kEntryBits) | (entry + 1);
}

void FileList::ResetView() {
    if (view_) view_->ResetRows();
}

std::locale UserLocale() {
#ifdef _WIN32
    return WindowsUserLocale();
#else
    try {
        return std::locale("");
    } catch (const std::runtime_error&) {
        return std::locale::classic();
    }
#endif
}

TitleLines::TitleLines(std::string text) : text_(std::move(text)) {
    std::size_t begin = 0;
    for (std::size_t at = 0; at < text_.size(); ++at) {
        const char c = text_[at];
        if (c != '\n' && c != '\r') continue;
        lines_.push_back({begin, at - begin});
        if (c == '\r' && at + 1 < text_.size() && text_[at + 1] == '\n') ++at;
        begin = at + 1;
    }
    // Text after the last line break is a line; nothing after it is not.
    if (begin < text_.size()) lines_.push_back({begin, text_.size() - begin});
}

std::string TitleLines::Line(std::size_t i) const {
    const Span line = lines_[i];
    return LeftText(std::string_view(text_).substr(line.begin, line.length), kMaxLineChars);
}

}  // namespace morvane
