#pragma once
// The History window: the kept batches and undos, newest first, the files of the one selected, and
// what Put Back and Save as CSV offer. Each front-end draws it; this says what it shows.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/BatchHistory.h"
#include "window/MainWindowDesign.h"

namespace morvane {

inline constexpr std::string_view kHistoryCaption = "History";
inline constexpr std::string_view kHistoryPutBack = "Put Back";
inline constexpr std::string_view kHistoryExport = "Save as CSV…";
inline constexpr std::string_view kHistoryClose = "Close";
// What a screen reader calls the two lists.
inline constexpr std::string_view kHistoryListName = "Batches";
inline constexpr std::string_view kHistoryFilesName = "Files of the selected batch";
inline constexpr std::string_view kHistoryEmpty = "No batches have been renamed yet.";
// The columns of the two lists.
inline constexpr std::array<std::string_view, 5> kHistoryColumns = {"When", "Done", "Files",
                                                                    "Folders", "First file"};
inline constexpr std::array<std::string_view, 3> kHistoryFileColumns = {"Old name", "New name",
                                                                        "Folder"};
// The window's client size and font, and the widths of the columns, in the design's pixels.
inline constexpr WindowDesign kHistoryWindow{{720, 460}, {"Tahoma", 8}};
inline constexpr std::array<int, 5> kHistoryColumnWidths = {110, 70, 70, 210, 230};
inline constexpr std::array<int, 3> kHistoryFileColumnWidths = {200, 200, 290};

// A batch as the list shows it, column by column, and as a screen reader reads the row.
struct HistoryRow {
    std::string when;         // "3 Jan 14:02"
    std::string what;         // "Renamed" or "Put back"
    std::string files;        // "12 files"
    std::string folders;      // "Album One and 2 other folders"
    std::string firstRename;  // "IMG_0001.jpg → Beach.jpg"
    std::string accessibleName;
    bool operator==(const HistoryRow&) const = default;
};

// A file of the selected batch.
struct HistoryFileRow {
    std::string oldName;
    std::string newName;
    std::string folder;  // its whole path
    std::string accessibleName;
    bool operator==(const HistoryFileRow&) const = default;
};

class HistoryWindow {
public:
    // now tells which batches ran today, shown by their time alone.
    HistoryWindow(History history, HistoryTime now);
    // The history read again, as after a Put Back: the batch selected stays selected.
    void Show(History history, HistoryTime now);

    const std::vector<HistoryRow>& Rows() const { return rows_; }
    const std::vector<HistoryEntry>& Entries() const { return history_.entries; }
    // What the window says below the lists: that entries could not be read and where they were
    // set aside, and that there is no batch yet; empty when neither.
    const std::string& Notice() const { return notice_; }

    // A row, or none; a row past the end selects none.
    void Select(std::optional<std::size_t> row);
    std::optional<std::size_t> Selected() const { return selected_; }
    std::vector<HistoryFileRow> SelectedFiles() const;

    bool PutBackEnabled() const;
    bool ExportEnabled() const;
    // The name Save as CSV offers: "Renamed 2027-01-04 14-02.csv", in local time.
    std::string ExportFileName() const;

private:
    History history_;
    std::vector<HistoryRow> rows_;
    std::string notice_;
    std::optional<std::size_t> selected_;
};

}  // namespace morvane
