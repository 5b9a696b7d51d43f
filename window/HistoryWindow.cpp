/*
 * Turns the kept history into the rows, notice and export name that a front-end draws, and
 * remembers which entry is selected. Show builds rows_ one for one with history_.entries, so the
 * index in selected_ serves both. Select drops an index past the rows, and the other methods rely
 * on that when they index the entries. The selected files, the button states and the export name
 * are worked out again at each call.
 */
#include "window/HistoryWindow.h"

#include <utility>

#include "core/HistoryTexts.h"
#include "core/TextRoutines.h"

namespace morvane {
namespace {

constexpr std::string_view kArrow = " \u2192 ";

HistoryRow RowOf(const HistoryEntry& entry, HistoryTime now) {
    const BatchSummary summary = SummaryOf(FilesOf(entry));
    HistoryRow row;
    row.when = ShortWhenText(entry.ran, now);
    row.what = entry.content.kind == JournalKind::Undo ? "Put back" : "Renamed";
    row.files = FilesText(summary.files);
    row.accessibleName = row.when + ", " + row.what + " " + row.files;
    // An entry without files keeps folders and firstRename empty, and its accessible name ends at
    // the count.
    if (summary.files == 0) return row;
    row.folders = FoldersText(summary);
    row.firstRename = summary.firstOldName + std::string(kArrow) + summary.firstNewName;
    row.accessibleName +=
        " in " + row.folders + ", first " + summary.firstOldName + " to " + summary.firstNewName;
    return row;
}

std::string SetAsideText(const std::vector<SetAside>& setAside) {
    if (setAside.empty()) return {};
    if (setAside.size() == 1) {
        return "An entry of the history could not be read and was set aside as \"" +
               setAside.front().path + "\".";
    }
    // The folder named is that of the first path alone.
    return std::to_string(setAside.size()) +
           " entries of the history could not be read and were set aside in \"" +
           FolderOf(setAside.front().path) + "\".";
}

std::string NoticeOf(const History& history) {
    std::string notice = SetAsideText(history.setAside);
    if (!history.entries.empty()) return notice;
    return notice.empty() ? std::string(kHistoryEmpty) : notice + " " + std::string(kHistoryEmpty);
}

}  // namespace

HistoryWindow::HistoryWindow(History history, HistoryTime now) {
    Show(std::move(history), now);
}

void HistoryWindow::Show(History history, HistoryTime now) {
    // The path is copied before history_ is replaced, because an index does not carry over: a new
    // entry in front moves the old row 0 to row 1. If no new entry has the path, nothing is
    // selected.
    const std::string selected = selected_ ? history_.entries[*selected_].path : std::string();
    history_ = std::move(history);
    notice_ = NoticeOf(history_);
    rows_.clear();
    rows_.reserve(history_.entries.size());
    selected_.reset();
    for (std::size_t i = 0; i < history_.entries.size(); ++i) {
        rows_.push_back(RowOf(history_.entries[i], now));
        if (!selected.empty() && history_.entries[i].path == selected) selected_ = i;
    }
}

void HistoryWindow::Select(std::optional<std::size_t> row) {
    selected_ = row && *row < rows_.size() ? row : std::nullopt;
}

std::vector<HistoryFileRow> HistoryWindow::SelectedFiles() const {
    std::vector<HistoryFileRow> files;
    if (!selected_) return files;
    for (const RenamedFile& file : FilesOf(history_.entries[*selected_])) {
        HistoryFileRow row{ExtractFileName(file.oldPath),
                           ExtractFileName(file.newPath),
                           FolderOf(file.oldPath),
                           {}};
        row.accessibleName = row.oldName + " to " + row.newName + ", in " + row.folder;
        files.push_back(std::move(row));
    }
    return files;
}

bool HistoryWindow::PutBackEnabled() const {
    // A selected entry may still yield no files, so both tests are needed; the first also guards
    // the dereference.
    return selected_.has_value() && !FilesOf(history_.entries[*selected_]).empty();
}

bool HistoryWindow::ExportEnabled() const {
    return PutBackEnabled();
}

std::string HistoryWindow::ExportFileName() const {
    if (!selected_) return {};
    return "Renamed " + TimeForFileName(history_.entries[*selected_].ran) + ".csv";
}

}  // namespace morvane
