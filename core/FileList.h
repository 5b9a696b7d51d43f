#pragma once
// The files of one batch (left panel) and the new titles (right panel).

#include <cstddef>
#include <cstdint>
#include <locale>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Companions.h"

namespace morvane {

struct FileEntry {
    std::string name;                     // ExtractFileName(path): what the left panel shows
    std::string path;                     // the full path as dropped (raw bytes on Linux)
    std::vector<Companion> companions{};  // renamed with the file, by suffix
    bool operator==(const FileEntry&) const = default;
};

// Where a listed file is: its row, and which of the row's companions it is, if one.
struct ListedPlace {
    std::size_t row = 0;
    std::optional<std::size_t> companion;
};

// The left panel's rows mirror the entries; the list tells its view what to redraw.
class FileListView {
public:
    virtual ~FileListView() = default;
    // Clear the rows and refill them with every entry's name, all unselected.
    virtual void ResetRows() = 0;
    // Row i shows entry i's new name and ends unselected; other rows are unchanged.
    virtual void RenameRow(std::size_t row) = 0;
    // Delete these rows (ascending, distinct) in one operation.
    virtual void RemoveRows(const std::vector<std::size_t>& rows) = 0;
    // Rows [first, end) show their entries' names again after a move among them; each row keeps
    // its selected flag, which the mover sets.
    virtual void RefreshRows(std::size_t first, std::size_t end) = 0;
};

enum class Step { Up, Down };

class FileList {
public:
    struct AddResult {
        bool added = false;          // any entry appended
        bool duplicateSeen = false;  // any path already listed (or repeated in this drop)
    };

    void SetView(FileListView* view) { view_ = view; }

    // Appends each path that is not listed yet, in order; resets the rows when anything was added.
    // The paths are taken over: a drop may hold a hundred thousand. While companions follow their
    // files, a path that is the companion of a listed file joins its row, and a listed row that
    // is the companion of an added file joins that file's row; a companion lying beside a listed
    // file joins it unlisted.
    AddResult AddPaths(std::vector<std::string> paths);
    // Whether companions follow their files (off at first). Turned on, the listed files are
    // grouped again from their folders; turned off, every listed file is a row of its own again,
    // after the row it followed, and companions that were not listed leave.
    void SetCompanionsFollow(bool follow);
    bool CompanionsFollow() const { return companionsFollow_; }
    // How many companions the rows carry.
    std::size_t CompanionCount() const;
    // Deletes the entries (and rows) at these indices; order and repeats do not matter.
    void RemoveSelected(const std::vector<std::size_t>& selectedRows);
    // Sorts by name with the locale's case-sensitive collation; each path travels with its name.
    void SortByName(const std::locale& locale);
    // Sorts as file managers do (NaturalOrder); each path travels with its name.
    void SortNaturally(const std::locale& locale);
    // Puts the entries in this order of their indices (each index once), as a sort does.
    void Arrange(const std::vector<std::size_t>& order);
    void ClearFiles();
    // Entry i takes newPath and its file name; row i shows it.
    void ApplyRename(std::size_t i, std::string_view newPath);
    // The file at this place takes newPath; a row's file as above, a companion keeping its suffix.
    void ApplyRename(ListedPlace place, std::string_view newPath);
    // Every listed file's place by its path, companions included.
    std::unordered_map<std::string, ListedPlace> PlacesByPath() const;
    const std::string& Location(std::size_t i) const { return entries_[i].path; }
    const std::string& Location(ListedPlace place) const;
    // Gathers the entries at these rows, in their order, into one block at the gap before row
    // `gap` (Count() for the end). Returns the block's rows.
    std::vector<std::size_t> MoveRows(const std::vector<std::size_t>& rows, std::size_t gap);
    // Moves each of these rows one place up or down, past the row beside its run; nothing moves
    // when one of them already stands at that end. Returns where the rows stand then.
    std::vector<std::size_t> MoveRowsOnePlace(const std::vector<std::size_t>& rows, Step step);

    const std::vector<FileEntry>& Entries() const { return entries_; }
    std::size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }

private:
    void ResetView();
    void RefreshPaths();
    // The entries in this order of their indices.
    void Reorder(const std::vector<std::size_t>& order);
    // Whether an entry has this path.
    bool Listed(std::string_view path) const;
    // Places every entry in a table with room for this many.
    void IndexPaths(std::size_t room);
    void IndexPath(std::size_t entry);
    // Every listed path, each row's file before its listed companions; no entry is left.
    std::vector<std::string> TakeListedPaths();
    // The entries become these paths, grouped with the companions their folders hold while
    // companions follow, else one row each.
    void ListAgain(std::vector<std::string> paths);

    std::vector<FileEntry> entries_;
    // Every entry, for duplicate lookups: its index (plus one) below the upper half of its path's
    // hash, placed by that hash in a table at most half full, 0 where free. A rename onto the
    // path of a listed file that has vanished leaves two entries on one path, both there.
    std::vector<std::uint64_t> pathSlots_;
    // Renames, removals, sorting and moves only mark the table stale and the next use rebuilds it:
    // hashing between the system calls of a batch would slow the batch far more than one rebuild
    // afterwards.
    bool pathsStale_ = false;
    bool companionsFollow_ = false;
    FileListView* view_ = nullptr;
};

// Whether every entry's name is plain UTF-8 (IsPlainUtf8), which the faster collation needs.
bool NamesArePlainUtf8(const std::vector<FileEntry>& entries);

// The user's locale for sorting, or the classic one when the environment names none that exists.
// On Windows the classic locale with the system's own collation.
std::locale UserLocale();

// The right panel's text read as lines. A last line that is empty is not counted; CR LF, LF and CR
// each end a line. Each line is cut to its first 4096 characters.
class TitleLines {
public:
    static constexpr std::uint16_t kMaxLineChars = 4096;

    explicit TitleLines(std::string text);
    std::size_t Count() const { return lines_.size(); }
    std::string Line(std::size_t i) const;

private:
    struct Span {
        std::size_t begin = 0;
        std::size_t length = 0;
    };

    std::string text_;
    std::vector<Span> lines_;  // byte ranges of text_, without line breaks; survive copies
};

}  // namespace morvane
