#pragma once
// The main window's logic, for every front-end to draw: the file list, the review of the titles
// against it, the rename batch, the drop target and the watch of the listed files' folders, and
// each command's sequence from the input to what the window shows. A front-end keeps its widgets,
// its system calls and the drawing, and implements MainWindowView.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/FileList.h"
#include "core/PastedFiles.h"
#include "core/Platform.h"
#include "core/TitleReview.h"
#include "window/BatchFlow.h"
#include "window/ClearOptions.h"
#include "window/Commands.h"
#include "window/Desktop.h"
#include "window/DropTarget.h"
#include "window/FolderChanges.h"
#include "window/KeepColumn.h"
#include "window/NumberTitlesDialog.h"
#include "window/TitleEdits.h"
#include "window/TitleLinesEdit.h"

namespace morvane {

// A run of neighbouring rows, [first, last].
struct RowRun {
    std::size_t first = 0;
    std::size_t last = 0;
    bool operator==(const RowRun&) const = default;
};

// The runs an ascending list of distinct rows makes, in order.
std::vector<RowRun> RowRuns(const std::vector<std::size_t>& rows);

// A list control removes or rewrites its rows a row or a run of them at a time, each change
// shifting every row after it: more changes than this at once are one rebuild from the entries.
inline constexpr std::size_t kListChangesBeforeRebuild = 64;

// How a list control's rows follow the removal of these rows (ascending) from the entries: the
// runs to remove, from the last to the first, or nothing where the rows are rebuilt instead. A
// control that removes a run in one change counts a change a run, another a change a row.
std::optional<std::vector<RowRun>> RunsRemovedInPlace(const std::vector<std::size_t>& rows,
                                                      bool runInOneChange);

// Rows that moved: they are the selection, the current row moved with them, and the block is in
// view, its first row first where it does not fit.
struct MovedRows {
    std::vector<std::size_t> rows;  // ascending
    std::size_t current = 0;
    bool operator==(const MovedRows&) const = default;
};

// The title editor's selection, from where it was started to the caret; both the same where
// nothing is selected.
struct TitleSelection {
    TextPlace anchor;
    TextPlace caret;
};

// What the main window shows; each front-end draws it. The rows are told as FileListView tells
// them.
class MainWindowView : public FileListView {
public:
    virtual void ShowCaption(const std::string& text) = 0;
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
    // A title file could not be read, or pasted text is no list of titles: the window shows itself
    // as it is now, then the error box.
    virtual void ShowTitleFileFailure(const std::string& text) = 0;

    // The title editor's lines, in UTF-8 without their line breaks, and its selection, the
    // columns in the editor's own characters.
    virtual std::size_t TitleLineCount() const = 0;
    virtual std::string TitleLine(std::size_t line) const = 0;
    virtual TitleSelection TitlesSelected() const = 0;
    // The edit of the titles' lines, as one edit that one Undo takes back.
    virtual void ReplaceTitleLines(const LinesEdit& edit) = 0;
    // Selects the titles from anchor to caret, each column cut to its line, the caret in view.
    virtual void SelectTitles(TextPlace anchor, TextPlace caret) = 0;
    // The clipboard's text at the caret, replacing any selection, each of its lines a title line.
    virtual void PasteTitles() = 0;
    // The row is the only one selected, current and in view. The status keeps its text.
    virtual void SelectSoleRow(std::size_t row) = 0;
    // The window is drawn as it is now, before the input goes on.
    virtual void DrawNow() = 0;
    // The title editor, drawn as it is now, takes the focus.
    virtual void FocusTitles() = 0;

    // The commands' parts that are each front-end's own: its windows and its controls' own edits.
    // The Clear Options window until it is closed: its choice, or nothing when cancelled.
    virtual std::optional<ClearOption> AskClearOption() = 0;
    // The window kept above the others, or no longer; the menu item's check shows which.
    virtual void KeepOnTop(bool onTop) = 0;
    // Whether companions follow their files, as the list menu's item shows it checked.
    virtual void ShowCompanionsFollow(bool follow) = 0;
    virtual void CloseWindow() = 0;
    virtual void ShowHelpWindow() = 0;
    virtual void ShowAboutWindow() = 0;
    // The list's selected rows, ascending; every row selected, the status keeping its text.
    virtual std::vector<std::size_t> SelectedRows() const = 0;
    virtual void SelectAllRows() = 0;
    // The title editor's own Undo, Cut, Copy and Select All.
    virtual void UndoInTitles() = 0;
    virtual void CutTitles() = 0;
    virtual void CopyTitles() = 0;
    virtual void SelectAllTitles() = 0;
    // The Keep One Column and Number Titles dialogs until they are closed: the user's choice, or
    // nothing when cancelled. The Number Titles dialog shows each change of its fields through
    // WithChoice on these lines.
    virtual std::optional<KeepColumnChoice> AskKeepColumn(const KeepColumnDialog& dialog) = 0;
    virtual std::optional<NumberingChoice> AskNumbering(const NumberTitlesDialog& dialog,
                                                        const std::vector<std::string>& lines) = 0;
};

class MainWindow : private FileListView, private BatchView {
public:
    MainWindow(std::string journalFolder, Platform& platform, Desktop& desktop,
               MainWindowView& view);
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    const FileList& Files() const { return files_; }
    const TitleReview& Review() const { return review_; }
    PointerRegion Region() const { return dropTarget_.Region(); }
    FolderChanges& Folders() { return folderChanges_; }

    // A command of the menus or its shortcut.
    void Run(CommandId id);

    // The title editor is made, empty: the review reads its one empty line, and the view shows it.
    void TitleEditorMade();
    // The window is on the screen for the first time: both panels start empty, the caption names
    // the version and the status bar shows the hint.
    void FirstShown();
    // Once the window is on the screen, before anything else: a batch cut short is offered for
    // recovery.
    void OfferRecovery();
    // The paths named at start take a drop's road onto the file list, after the recovery.
    void ListAtStart(std::vector<std::string> paths);

    // The rename button, and Project > Undo Last Rename; the watch tells of their own renames only
    // once they are done.
    void Rename(const std::string& titleText);
    void UndoLastRename();
    // Project > New, with the Clear Options window's choice; nothing when it was cancelled.
    void New(std::optional<ClearOption> choice);

    // Project > Add Files… and Add Folder…, and Ctrl+V on the file list: the files take the
    // drop's road onto the list.
    void AddFiles();
    void AddFolder();
    void PasteFiles(const PastedFiles& pasted);

    // The file list's menu and keys.
    void ClearFiles();
    void SortByName();
    void SortNaturally();
    void SortByDate();
    void ListFilesInside(const std::vector<std::size_t>& selected);
    void RemoveSelected(const std::vector<std::size_t>& selected);
    // The names of the rows flagged, for the clipboard.
    void CopySelected(const std::vector<bool>& selected);
    // Alt+Up and Alt+Down on the selected rows, and the selected rows dragged to a gap.
    void MoveRowsOnePlace(const std::vector<std::size_t>& selected, std::size_t current, Step step);
    void MoveRowsTo(const std::vector<std::size_t>& selected, std::size_t current, std::size_t gap);
    // The list's selection changed by the user: the status tells of the sole selected row.
    void SelectionChanged(std::optional<std::size_t> sole);

    // The title editor's menu and keys. Alt+Up and Alt+Down on the selected lines, or the caret's,
    // and Tidy Titles on the selected ones, or every title.
    void MoveTitleLines(Step step);
    void TidyTitles();
    // Keep One Column and Number Titles on the selected lines, or every title: each asks with its
    // dialog and makes one edit.
    void KeepOneColumn();
    void NumberTitles();
    // Paste: the caret ends at the end of the first line, and that line's file is selected.
    void PasteTitles();
    // The caret may stand on another line: the file of its line, if any, is the one selected.
    void SyncListToCaretLine();

    // The pointer moved over a part of the window, a drag passing over it included.
    void PointerOver(PointerPlace place);
    // Paths dropped onto the window, once the drag has ended.
    void Drop(std::vector<std::string> paths);

    // The rows have settled since they changed: the files are reviewed from their folders.
    void ReviewFiles();
    // Text about to be pasted into the titles: false where it is no list of titles (the error box
    // says why) or so long that the user would rather not paste it.
    bool MayPasteTitles(std::string_view text);
    // Text pasted into the titles: the status says where its lines hold columns.
    void TitlesPasted(std::string_view text);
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
    void ShowStatusIfAny(const std::optional<std::string>& status);
    // The lines a command on titles works on, from the returned range's first: the selected
    // ones, or every title.
    LineRange TitlesToWorkOn(std::vector<std::string>& lines) const;
    // The outcome of such a command on the lines of range: its edit made, the lines worked on
    // selected where they were selected, and the status shown.
    void ShowLinesOutcome(const LinesOutcome& outcome, LineRange range, TitleSelection selected);

    Desktop& desktop_;
    MainWindowView& view_;
    FileList files_;
    TitleReview review_;
    DropTarget dropTarget_;
    FolderChanges folderChanges_;
    BatchFlow batch_;
    std::vector<std::size_t> renamedRows_;  // by the running batch or undo, for the review
    bool reviewDue_ = false;                // the rows changed and the files are not reviewed yet
    bool onTop_ = false;                    // the window kept above the others
    std::string pastedColumns_;             // what the status says of the columns last pasted
};

}  // namespace morvane
