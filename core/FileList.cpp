/*
 * Keeps the ordered list of a batch's files and carries out its edits: adding, removing, sorting,
 * moving and renaming. An edit changes the entries first and calls the view last, so the view
 * reads the finished state. Duplicate lookups go through a hash table of the entries' indices;
 * edits that shift entries or rename them only mark it stale, so RefreshPaths has to run before
 * Listed is asked. Grouping with companions takes all paths out of the entries and builds the rows
 * afresh. The end of the code picks the sorting locale and splits the titles' text into lines.
 */
#include "core/FileList.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <unordered_set>

#include "core/NaturalOrder.h"
#include "core/SortKeys.h"
#include "core/TextRoutines.h"
#include "core/WindowsCollate.h"

namespace morvane {
namespace {

// Distinct rows that exist, ascending.
std::vector<std::size_t> ExistingRowsAscending(std::vector<std::size_t> rows, std::size_t count) {
    // Dropping rows past the end here lets the callers index entries with the result unchecked; it
    // may come back empty, so they test that before front() or back().
    std::erase_if(rows, [count](std::size_t row) { return row >= count; });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// Every name's collation key, in list order.
SortKeys CollationKeysOf(const std::vector<FileEntry>& entries, const std::locale& locale) {
    // A single name that is not plain UTF-8 turns the flag off for the whole list, so all the keys
    // compared with one another come from one collator set up one way.
    Collator collator(locale, NamesArePlainUtf8(entries));
    std::size_t nameBytes = 0;
    for (const FileEntry& entry : entries) nameBytes += entry.name.size();
    SortKeys keys;
    keys.Reserve(entries.size(), 8 * nameBytes);  // keys run about seven times their names
    for (const FileEntry& entry : entries) {
        collator.AppendKey(entry.name, keys.Building());
        keys.EndKey();
    }
    return keys;
}

}  // namespace

FileList::AddResult FileList::AddPaths(std::vector<std::string> paths) {
    // Must come before any lookup: after a removal or a sort the slots still hold old indices,
    // which may name another entry or lie past the end.
    RefreshPaths();
    AddResult result;
    // A listed companion is listed; one that merely lies beside its file may be added.
    std::unordered_set<std::string_view> listedCompanions;
    // The set holds views of strings inside each entry's companion vector. Growing entries_ below
    // moves that vector's buffer over whole, so the views stay valid through the loop.
    for (const FileEntry& entry : entries_) {
        for (const Companion& companion : entry.companions)
            if (companion.listed) listedCompanions.insert(companion.path);
    }
    entries_.reserve(entries_.size() + paths.size());
    // Room for the whole drop is made at once, so IndexPath finds a free slot in the loop and the
    // table is not rebuilt midway.
    IndexPaths(entries_.size() + paths.size());
    for (std::string& path : paths) {
        if (Listed(path) || listedCompanions.contains(path)) {
            result.duplicateSeen = true;
            continue;
        }
        // The name is read before the next line moves the path away.
        std::string name = ExtractFileName(path);
        entries_.push_back({std::move(name), std::move(path)});
        // Indexed at once, so that a path repeated later in the same drop is found by Listed.
        IndexPath(entries_.size() - 1);
        result.added = true;
    }
    if (!result.added) return result;
    // Regrouping covers the old rows too, since an added path may belong with a file listed long
    // before. Without companions the appended rows stand as they are.
    if (companionsFollow_) ListAgain(TakeListedPaths());
    ResetView();
    return result;
}

void FileList::SetCompanionsFollow(bool follow) {
    if (follow == companionsFollow_) return;
    companionsFollow_ = follow;
    // With no files only the flag changes; the next AddPaths acts on it.
    if (entries_.empty()) return;
    ListAgain(TakeListedPaths());
    ResetView();
}

std::size_t FileList::CompanionCount() const {
    std::size_t count = 0;
    for (const FileEntry& entry : entries_) count += entry.companions.size();
    return count;
}

std::vector<std::string> FileList::TakeListedPaths() {
    std::vector<std::string> paths;
    paths.reserve(entries_.size() + CompanionCount());
    for (FileEntry& entry : entries_) {
        paths.push_back(std::move(entry.path));
        for (Companion& companion : entry.companions)
            if (companion.listed) paths.push_back(std::move(companion.path));
    }
    // The entries left here have had their paths moved out, so they must go; unlisted companions
    // go with them.
    entries_.clear();
    return paths;
}

void FileList::ListAgain(std::vector<std::string> paths) {
    std::vector<CompanionRow> rows = companionsFollow_
                                         ? GroupCompanions(paths, ReadCompanionFolders(paths))
                                         : UngroupedRows(paths);
    entries_.reserve(rows.size());
    for (CompanionRow& row : rows) {
        std::string name = ExtractFileName(row.path);
        entries_.push_back({std::move(name), std::move(row.path), std::move(row.companions)});
    }
    // The rows have new indices now, so even the paths AddPaths has just indexed must be placed
    // again.
    pathsStale_ = true;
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
        // Moving an entry onto itself could empty it, hence the test. Removing rows 1 and 3 of
        // five moves entry 2 to 1 and entry 4 to 2, and leaves kept at 3.
        if (kept != i) entries_[kept] = std::move(entries_[i]);
        ++kept;
    }
    entries_.resize(kept);
    pathsStale_ = true;
    // These are the row numbers from before the removal, ascending and distinct as RemoveRows
    // asks.
    if (view_) view_->RemoveRows(rows);
}

void FileList::SortByName(const std::locale& locale) {
    Reorder(SortedOrder(CollationKeysOf(entries_, locale)));
    ResetView();
}

void FileList::SortNaturally(const std::locale& locale) {
    Reorder(NaturalOrder(entries_, locale));
    ResetView();
}

void FileList::Arrange(const std::vector<std::size_t>& order) {
    Reorder(order);
    ResetView();
}

// Sorting indices moves small values; each entry then moves once, to its place.
void FileList::Reorder(const std::vector<std::size_t>& order) {
    std::vector<FileEntry> sorted;
    sorted.reserve(entries_.size());
    // An index missing from the order would lose its entry, and a repeated one would add an entry
    // already moved from.
    for (std::size_t i : order) sorted.push_back(std::move(entries_[i]));
    entries_ = std::move(sorted);
    pathsStale_ = true;
}

std::vector<std::size_t> FileList::MoveRows(const std::vector<std::size_t>& rows, std::size_t gap) {
    const std::vector<std::size_t> moving = ExistingRowsAscending(rows, entries_.size());
    if (moving.empty()) return {};
    gap = std::min(gap, entries_.size());
    // Only the stretch from the first moving row or the gap to the last one or the gap changes.
    const std::size_t first = std::min(moving.front(), gap);
    // With six entries, rows 1 and 4 and gap 3, the stretch is [1, 5). Entry 2 goes to before, 1
    // and 4 to block, 3 to after; the block then starts at row 2 and the list reads 0, 2, 1, 4, 3,
    // 5.
    const std::size_t end = std::max(moving.back() + 1, gap);
    std::vector<FileEntry> before;
    std::vector<FileEntry> block;
    std::vector<FileEntry> after;
    block.reserve(moving.size());
    auto next = moving.begin();
    for (std::size_t i = first; i < end; ++i) {
        if (next != moving.end() && *next == i) {
            block.push_back(std::move(entries_[i]));
            ++next;
        } else {
            (i < gap ? before : after).push_back(std::move(entries_[i]));
        }
    }
    const std::size_t blockStart = first + before.size();
    // The three parts together hold exactly the entries taken from the stretch, so writing them
    // back in turn fills it without changing the list's size.
    auto into = entries_.begin() + static_cast<std::ptrdiff_t>(first);
    for (std::vector<FileEntry>* part : {&before, &block, &after})
        into = std::move(part->begin(), part->end(), into);
    pathsStale_ = true;
    if (view_) view_->RefreshRows(first, end);
    std::vector<std::size_t> moved(block.size());
    for (std::size_t k = 0; k < moved.size(); ++k) moved[k] = blockStart + k;
    return moved;
}

std::vector<std::size_t> FileList::MoveRowsOnePlace(const std::vector<std::size_t>& rows,
                                                    Step step) {
    std::vector<std::size_t> moving = ExistingRowsAscending(rows, entries_.size());
    const bool up = step == Step::Up;
    // One row at the end stops the whole move, so the selected rows keep their distances. The same
    // test keeps a - 1 and b + 2 below within the list.
    if (moving.empty() || (up ? moving.front() == 0 : moving.back() + 1 == entries_.size()))
        return moving;
    const auto at = [this](std::size_t i) {
        return entries_.begin() + static_cast<std::ptrdiff_t>(i);
    };
    // Each run of neighbouring rows trades places with the row beside it; runs stand apart, so
    // no two trades touch the same entry.
    for (auto runStart = moving.begin(); runStart != moving.end();) {
        // Moving rows 2, 3 and 5 up gives the runs 2 to 3 and 5 alone: entry 1 drops to row 3,
        // entry 4 to row 5, and the moved rows become 1, 2 and 4.
        auto runEnd = std::next(runStart);
        while (runEnd != moving.end() && *runEnd == *std::prev(runEnd) + 1) ++runEnd;
        const std::size_t a = *runStart;
        const std::size_t b = *std::prev(runEnd);
        if (up)
            std::rotate(at(a - 1), at(a), at(b + 1));
        else
            std::rotate(at(a), at(b + 1), at(b + 2));
        runStart = runEnd;
    }
    // Both bounds include the neighbours that were passed, and are taken before the loop below
    // changes the row numbers.
    const std::size_t first = up ? moving.front() - 1 : moving.front();
    const std::size_t end = up ? moving.back() + 1 : moving.back() + 2;
    for (std::size_t& row : moving) row = up ? row - 1 : row + 1;
    pathsStale_ = true;
    if (view_) view_->RefreshRows(first, end);
    return moving;
}

void FileList::ClearFiles() {
    entries_.clear();
    pathSlots_.clear();
    // An empty table is right for an empty list, so there is nothing to rebuild.
    pathsStale_ = false;
    ResetView();
}

void FileList::ApplyRename(std::size_t i, std::string_view newPath) {
    FileEntry& entry = entries_[i];
    entry.path = newPath;
    entry.name = FileNamePart(newPath);
    pathsStale_ = true;
    if (view_) view_->RenameRow(i);
}

// The table indexes only the rows' own paths, and AddPaths collects companion paths afresh, so
// renaming a companion does not make it stale.
void FileList::ApplyRename(ListedPlace place, std::string_view newPath) {
    if (!place.companion) return ApplyRename(place.row, newPath);
    // The row shows its companions' suffixes, which a rename keeps.
    entries_[place.row].companions[*place.companion].path = newPath;
}

const std::string& FileList::Location(ListedPlace place) const {
    const FileEntry& entry = entries_[place.row];
    return place.companion ? entry.companions[*place.companion].path : entry.path;
}

std::unordered_map<std::string, ListedPlace> FileList::PlacesByPath() const {
    std::unordered_map<std::string, ListedPlace> places;
    places.reserve(entries_.size() + CompanionCount());
    for (std::size_t row = 0; row < entries_.size(); ++row) {
        // emplace keeps the first place given for a path, so where two entries share one, the
        // earlier row is found.
        places.emplace(entries_[row].path, ListedPlace{row, std::nullopt});
        const std::vector<Companion>& companions = entries_[row].companions;
        for (std::size_t k = 0; k < companions.size(); ++k)
            places.emplace(companions[k].path, ListedPlace{row, k});
    }
    return places;
}

void FileList::RefreshPaths() {
    if (!pathsStale_) return;
    // Cleared first because IndexPaths leaves a table that is large enough untouched, old slots
    // included.
    pathSlots_.clear();
    IndexPaths(entries_.size());
    pathsStale_ = false;
}

namespace {

std::uint64_t PathHash(std::string_view path) {
    return std::hash<std::string_view>()(path);
}

// The lower half holds an index plus one, which limits the table to 4294967295 entries.
constexpr std::uint64_t kEntryBits = 0xFFFF'FFFF;

}  // namespace

bool FileList::Listed(std::string_view path) const {
    if (pathSlots_.empty()) return false;
    const std::uint64_t hash = PathHash(path);
    const std::size_t mask = pathSlots_.size() - 1;
    // The table's size is a power of two, so the mask wraps the walk round. It ends at a free
    // slot, which exists because at most half are taken.
    for (std::size_t at = hash & mask; pathSlots_[at] != 0; at = (at + 1) & mask) {
        const std::uint64_t slot = pathSlots_[at];
        // The hash's upper half rules out most other paths without touching their entries;
        // different paths can share it, so the full comparison decides.
        if ((slot & ~kEntryBits) == (hash & ~kEntryBits) &&
            entries_[(slot & kEntryBits) - 1].path == path)
            return true;
    }
    return false;
}

void FileList::IndexPaths(std::size_t room) {
    if (2 * room <= pathSlots_.size()) return;
    // Doubling from 16 until half the slots suffice: room for 8 entries takes 16 slots, room for 9
    // takes 32.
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
    // Adding one keeps the slot of entry 0 from reading as free when the upper half of its hash is
    // zero.
    pathSlots_[at] = (hash & ~kEntryBits) | (entry + 1);
}

void FileList::ResetView() {
    if (view_) view_->ResetRows();
}

bool NamesArePlainUtf8(const std::vector<FileEntry>& entries) {
    // An empty list counts as plain.
    return std::all_of(entries.begin(), entries.end(),
                       [](const FileEntry& entry) { return IsPlainUtf8(entry.name); });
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
        // Skipping the LF makes CR LF one break: "a\r\n\nb" gives "a", an empty line and "b".
        if (c == '\r' && at + 1 < text_.size() && text_[at + 1] == '\n') ++at;
        begin = at + 1;
    }
    // Text after the last line break is a line; nothing after it is not.
    if (begin < text_.size()) lines_.push_back({begin, text_.size() - begin});
}

std::string TitleLines::Line(std::size_t i) const {
    const Span line = lines_[i];
    // The cut is made on each call, while text_ keeps the whole line; i must be below Count().
    return LeftText(std::string_view(text_).substr(line.begin, line.length), kMaxLineChars);
}

}  // namespace morvane
