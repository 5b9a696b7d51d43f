#pragma once
// The main window's logic, for every front-end to draw: the file list, the review of the titles
// against it, the rename batch, the drop target and the watch of the listed files' folders, and
// each command's sequence from the input to what the window shows. A front-end keeps its widgets,
// its system calls and the drawing, and implements MainWindowView.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/FileList.h"
#include "core/Platform.h"
#include "core/TitleReview.h"
#include "window/BatchFlow.h"
#include "window/ClearOptions.h"
#include "window/Desktop.h"
#include "window/DropTarget.h"
#include "window/FolderChanges.h"
#include "window/HistoryWindow.h"
#include "window/TitleEdits.h"

namespace morvane {

// A run of neighbouring rows, [first, last].
struct RowRun {
    std::size_t first = 0;
    std::size_t last = 0;
    bool operator==(const RowRun&) const = default;
};

// The runs an ascending list of distinct rows makes, in order.
std::vector<RowRun> RowRuns(const std::vector<std::size_t>& rows);

// Rows that moved: they are the selection, the current row moved with them, and the block is in
// view, its first row first where it does not fit.
struct MovedRows {
    std::vector<std::size_t> rows;  // ascending
    std::size_t current = 0;
    bool operator==(const MovedRows&) const = default;
};

// What the main window shows; each front-end draws it. The rows are told as FileListView tells
// them.
class MainWindowView : public FileListView {
public:
    virtual void ShowStatus(const std::string& text) = 0;
    // Project > Undo Last Rename.
    virtual void EnableUndoLastRename(bool enabled) = 0;
    // After a refused batch, the title its alert named is where the caret is.
    virtual void ShowTitleLine(std::size_t line) = 0;
    // Call MainWindow::ReviewFiles once the rows have settled (after the input being handled).
    virtual void ReviewWhenSettled() = 0;
    // Watch these folders for names coming and going, telling MainWindow::Folders().Changed.
    virtual void WatchFolders(const std::vector<std::string>& folders) = 0;
    // Start a one-shot timer of FolderChanges::kSettleMilliseconds ending in
    // MainWindow::Folders().Settled().
    virtual void StartFolderSettling() = 0;
    // The review has changed: marks, reasons and counts are drawn again.
    virtual void ShowReview() = 0;
    // A batch or undo renamed these rows: the front-end's own copies of their names follow.
    virtual void SettleRenamedRows(const std::vector<std::size_t>& rows) = 0;
    // The rows moved; see MovedRows. The status keeps its text.
    virtual void SelectMovedRows(const MovedRows& moved) = 0;
    // The titles emptied in one edit that Undo takes back.
    virtual void EraseTitles() = 0;
    // The titles emptied afresh: no Undo goes back from it.
    virtual void StartTitlesAfresh() = 0;
    // A title file's text (UTF-8, lines ended by '\n') replaces the titles in one edit that Undo
    // takes back, the caret at the start.
    virtual void ShowTitleFile(const std::string& text) = 0;
    // A title file could not be read: the window shows itself as it is now, then the error box.
    virtual void ShowTitleFileFailure(const std::string& text) = 0;
};

class MainWindow : private FileListView, private BatchView {
public:
    MainWindow(std::string journalFolder, Platform& platform, Desktop& desktop,
               MainWindowView& view);
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    const FileList& Files() const { return files_; }
    const TitleReview& Review() const { return review_; }
    // Tidy Titles on the editor's lines [first, first + lines.size()), judged by this review.
    TidyEdit TidyTitleLines(std::size_t first, const std::vector<std::string>& lines) {
        return TidyEditOf(first, lines, review_);
    }
    PointerRegion Region() const { return dropTarget_.Region(); }
    FolderChanges& Folders() { return folderChanges_; }

    // Once the window is on the screen, before anything else: a batch cut short is offered for
    // recovery.
    void OfferRecovery();
    // The paths named at start take a drop's road onto the file list, after the recovery.
    void ListAtStart(std::vector<std::string> paths);

    // The rename button, and Project > Undo Last Rename; the watch tells of their own renames only
    // once they are done.
    void Rename(const std::string& titleText);
    // After a restart it asks first, naming the batch.
    void UndoLastRename();
    // What Undo Last Rename takes back, for its tip; "" when nothing.
    std::string UndoLastRenameTip() { return batch_.UndoDescription(); }

    // Project > History…: the kept batches as the History window shows them, read now.
    HistoryWindow OpenHistory();
    // The History window's Put Back of its selected batch, which it then shows as the history is.
    void PutBack(HistoryWindow& history);
    // Its Save as CSV…: asks where, then saves the selected batch's moves there.
    void SaveMoves(const HistoryWindow& history);
    // Project > New, with the Clear Options window's choice; nothing when it was cancelled.
    void New(std::optional<ClearOption> choice);

    // The file list's menu and keys.
    void ClearFiles();
    void SortByName();
    void SortNaturally();
    void RemoveSelected(const std::vector<std::size_t>& selected);
    // The names of the rows flagged, for the clipboard.
    void CopySelected(const std::vector<bool>& selected);
    // Alt+Up and Alt+Down on the selected rows, and the selected rows dragged to a gap.
    void MoveRowsOnePlace(const std::vector<std::size_t>& selected, std::size_t current, Step step);
    void MoveRowsTo(const std::vector<std::size_t>& selected, std::size_t current, std::size_t gap);
    // The list's selection changed by the user: the status tells of the sole selected row.
    void SelectionChanged(std::optional<std::size_t> sole);

    // The pointer moved over a part of the window, a drag passing over it included.
    void PointerOver(PointerPlace place);
    // Paths dropped onto the window, once the drag has ended.
    void Drop(std::vector<std::string> paths);

    // The rows have settled since they changed: the files are reviewed from their folders.
    void ReviewFiles();
    // Lines [first, first + removed) of the titles are now these lines.
    void TitlesEdited(std::size_t first, std::size_t removed, std::vector<std::string> lines);

private:
    // FileListView: the rows change, and the review follows once they settle.
    void ResetRows() override;
    void RenameRow(std::size_t row) override;
    void RemoveRows(const std::vector<std::size_t>& rows) override;
    void RefreshRows(std::size_t first, std::size_t end) override;
    // BatchView.
    void ShowStatus(const std::string& text) override;
    void EnableUndoLastRename(bool enabled) override;
    void FilesMayHaveChanged() override;
    void ShowTitleLine(std::size_t line) override;

    void ReviewSoon();
    // Names came or went in these folders of the listed files, perhaps through another program.
    void ReviewFolders(const std::vector<std::string>& folders);
    void ShowMoved(const std::vector<std::size_t>& before, std::size_t current,
                   std::vector<std::size_t> after);
    void LoadTitleFile(const std::string& path);

    Desktop& desktop_;
    MainWindowView& view_;
    FileList files_;
    TitleReview review_;
    DropTarget dropTarget_;
    FolderChanges folderChanges_;
    BatchFlow batch_;
    std::vector<std::size_t> renamedRows_;  // by the running batch or undo, for the review
    bool reviewDue_ = false;                // the rows changed and the files are not reviewed yet
};

}  // namespace morvane
