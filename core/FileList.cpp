#include "core/FileList.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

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

// Each name's collation key, computed once, so that sorting compares plain byte strings.
std::vector<std::string> CollationKeys(const std::vector<FileEntry>& entries,
                                       const std::locale& locale) {
    const auto& collate = std::use_facet<std::collate<char>>(locale);
    std::vector<std::string> keys;
    keys.reserve(entries.size());
    for (const FileEntry& entry : entries) {
        keys.push_back(collate.transform(entry.name.data(), entry.name.data() + entry.name.size()));
    }
    return keys;
}

}  // namespace

FileList::AddResult FileList::AddPaths(const std::vector<std::string>& paths) {
    RefreshPaths();
    AddResult result;
    entries_.reserve(entries_.size() + paths.size());
    paths_.reserve(paths_.size() + paths.size());
    for (const std::string& path : paths) {
        if (paths_.contains(path)) {
            result.duplicateSeen = true;
            continue;
        }
        paths_.insert(path);
        entries_.push_back({ExtractFileName(path), path});
        result.added = true;
    }
    if (result.added) ResetView();
    return result;
}

void FileList::RemoveSelected(const std::vector<std::size_t>& selectedRows) {
    const std::vector<std::size_t> rows = ExistingRowsAscending(selectedRows, entries_.size());
    if (rows.empty()) return;
    RefreshPaths();
    std::vector<bool> removed(entries_.size(), false);
    for (std::size_t row : rows) {
        removed[row] = true;
        paths_.erase(paths_.find(entries_[row].path));
    }
    // One compacting pass keeps removal linear however many rows go.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (removed[i]) continue;
        if (kept != i) entries_[kept] = std::move(entries_[i]);
        ++kept;
    }
    entries_.resize(kept);
    if (view_) view_->RemoveRows(rows);
}

void FileList::SortByName(const std::locale& locale) {
    const std::vector<std::string> keys = CollationKeys(entries_, locale);
    // Sorting indices moves small values; each entry then moves once, to its place.
    std::vector<std::size_t> order(entries_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<FileEntry> sorted;
    sorted.reserve(entries_.size());
    for (std::size_t i : order) sorted.push_back(std::move(entries_[i]));
    entries_ = std::move(sorted);
    ResetView();
}

void FileList::ClearFiles() {
    entries_.clear();
    paths_.clear();
    pathsStale_ = false;
    ResetView();
}

void FileList::ApplyRename(std::size_t i, const std::string& newPath) {
    FileEntry& entry = entries_[i];
    entry.path = newPath;
    entry.name = ExtractFileName(newPath);
    pathsStale_ = true;
    if (view_) view_->RenameRow(i);
}

void FileList::RefreshPaths() {
    if (!pathsStale_) return;
    paths_.clear();
    for (const FileEntry& entry : entries_) paths_.insert(entry.path);
    pathsStale_ = false;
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
