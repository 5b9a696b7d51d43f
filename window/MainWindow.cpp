/*
 * Carries out the window's commands by joining the view, the file list, the batch and the title
 * review. The list reports its changes to the row methods here, which pass them to the view and
 * ask for one later review, while TitlesEdited takes the editor's changes to the review at once.
 * Renamed rows gather in renamedRows_ until FilesMayHaveChanged. Tidying, numbering and keeping a
 * column each work out one edit and end in ShowLinesOutcome. Status texts replace one another, so
 * the order in which they are shown matters.
 */
#include "window/MainWindow.h"

#include <algorithm>
#include <utility>

#include "core/DateOrder.h"
#include "window/AboutText.h"
#include "window/Commands.h"
#include "window/CopiedNames.h"
#include "window/FolderRows.h"
#include "window/KeepColumn.h"
#include "window/StatusBar.h"
#include "window/TitleFile.h"

namespace morvane {

// Joins neighbouring rows into runs: 2, 3, 4 and 7 give the runs 2 to 4 and 7 to 7. The rows must
// ascend, since a row joins only when it follows the last one directly; 4 before 3 would give two
// runs.
std::vector<RowRun> RowRuns(const std::vector<std::size_t>& rows) {
    std::vector<RowRun> runs;
    for (const std::size_t row : rows) {
        if (!runs.empty() && runs.back().last + 1 == row)
            runs.back().last = row;
        else
            runs.push_back({row, row});
    }
    return runs;
}

// Counts the changes a removal would cost, one a run or one a row, and gives nothing when they
// exceed kListChangesBeforeRebuild. Rows 2, 3, 4 and 7 count as two changes by run and four by
// row.
std::optional<std::vector<RowRun>> RunsRemovedInPlace(const std::vector<std::size_t>& rows,
                                                      bool runInOneChange) {
    std::vector<RowRun> runs = RowRuns(rows);
    if ((runInOneChange ? runs.size() : rows.size()) > kListChangesBeforeRebuild)
        return std::nullopt;
    // The last run comes first, so that removing it leaves the row numbers of the runs still to go
    // unchanged.
    std::reverse(runs.begin(), runs.end());
    return runs;
}

MainWindow::MainWindow(std::string journalFolder, Platform& platform, Desktop& desktop,
                       MainWindowView& view)
    : desktop_(desktop),
      view_(view),
      folderChanges_([this] { view_.StartFolderSettling(); },
                     [this](std::vector<std::string> folders) { ReviewFolders(folders); }),
      batch_(std::move(journalFolder), files_, platform, desktop, *this) {
    // From here on the list's changes reach the row methods below, from ResetRows to RefreshRows.
    files_.SetView(this);
    files_.SetCompanionsFollow(CommandOf(CommandId::CompanionsFollow).checkedAtStart);
}

void MainWindow::Run(CommandId id) {
    switch (id) {
        case CommandId::New:
            return New(view_.AskClearOption());
        case CommandId::UndoLastRename:
            return UndoLastRename();
        case CommandId::AddFiles:
            return AddFiles();
        case CommandId::AddFolder:
            return AddFolder();
        case CommandId::StayOnTop:
            onTop_ = !onTop_;
            return view_.KeepOnTop(onTop_);
        case CommandId::Exit:
            return view_.CloseWindow();
        case CommandId::Help:
            return view_.ShowHelpWindow();
        case CommandId::About:
            return view_.ShowAboutWindow();
        case CommandId::ClearLeftPanel:
            return ClearFiles();
        case CommandId::SortList:
            return SortByName();
        case CommandId::SortNaturally:
            return SortNaturally();
        case CommandId::SortByDate:
            return SortByDate();
        case CommandId::CopySelected: {
            // CopiedNames takes one flag a row, not row numbers: rows 0 and 2 of four become true,
            // false, true, false. A row past the end is passed over rather than written outside
            // the flags.
            std::vector<bool> selected(files_.Count(), false);
            for (const std::size_t row : view_.SelectedRows()) {
                if (row < selected.size()) selected[row] = true;
            }
            return CopySelected(selected);
        }
        case CommandId::RemoveSelected:
            return RemoveSelected(view_.SelectedRows());
        case CommandId::ListFilesInside:
            return ListFilesInside(view_.SelectedRows());
        case CommandId::SelectAllRows:
            return view_.SelectAllRows();
        case CommandId::CompanionsFollow:
            // The list holds this setting, so the view is told what the list then says.
            files_.SetCompanionsFollow(!files_.CompanionsFollow());
            return view_.ShowCompanionsFollow(files_.CompanionsFollow());
        case CommandId::ClearRightPanel:
            return view_.EraseTitles();
        case CommandId::Undo:
            return view_.UndoInTitles();
        case CommandId::Cut:
            return view_.CutTitles();
        case CommandId::Copy:
            return view_.CopyTitles();
        case CommandId::Paste:
            return PasteTitles();
        case CommandId::SelectAll:
            return view_.SelectAllTitles();
        case CommandId::TidyTitles:
            return TidyTitles();
        case CommandId::KeepColumn:
            return KeepOneColumn();
        case CommandId::NumberTitles:
            return NumberTitles();
    }
}

void MainWindow::TitleEditorMade() {
    // Gives the review the one empty line an editor starts with, so that the line numbers of later
    // edits agree with it.
    TitlesEdited(0, 0, {std::string()});
}

void MainWindow::FirstShown() {
    // ClearFiles empties the status, so the start hint has to be shown after it.
    ClearFiles();
    view_.StartTitlesAfresh();
    view_.ShowCaption(std::string(kCaptionPrefix) + kVersionText);
    view_.ShowStatus(kStartHint);
}

void MainWindow::OfferRecovery() {
    batch_.OfferRecovery();
}

void MainWindow::ListAtStart(std::vector<std::string> paths) {
    // Recovery is offered even when there are no paths to list, and before any file is listed.
    OfferRecovery();
    if (paths.empty()) return;
    ShowStatusIfAny(ListPaths(files_, std::move(paths), desktop_));
}

void MainWindow::Rename(const std::string& titleText) {
    // The hold must have a name: it then lasts until the method returns and covers the whole
    // batch, whereas an unnamed temporary would be destroyed at the end of this line.
    const FolderChanges::Hold ownRenames(folderChanges_);
    batch_.Rename(titleText);
}

void MainWindow::UndoLastRename() {
    const FolderChanges::Hold ownRenames(folderChanges_);
    batch_.UndoLastRename();
}

void MainWindow::New(std::optional<ClearOption> choice) {
    // No choice means that nothing is cleared, neither files nor titles.
    if (!choice) return;
    const ClearedPanels cleared = PanelsToClear(*choice);
    if (cleared.files) ClearFiles();
    if (cleared.titles) view_.StartTitlesAfresh();
}

void MainWindow::AddFiles() {
    std::vector<std::string> paths = desktop_.AskForFiles();
    if (!paths.empty()) ShowStatusIfAny(ListPaths(files_, std::move(paths), desktop_));
}

void MainWindow::AddFolder() {
    const std::optional<std::string> folder = desktop_.AskForFolder();
    if (!folder) return;
    // A folder gives either paths to list or a status that tells why it has none.
    FolderContents contents = ContentsOfFolder(*folder, UserLocale());
    if (contents.paths.empty()) {
        view_.ShowStatus(contents.status);
        return;
    }
    ShowStatusIfAny(ListPaths(files_, std::move(contents.paths), desktop_));
}

void MainWindow::PasteFiles(const PastedFiles& pasted) {
    // The files are listed first, even when others were skipped. Of the statuses, the one about
    // skipped files wins, then the hint that nothing was pasted, and the listing's own comes last.
    const std::optional<std::string> status =
        pasted.paths.empty() ? std::nullopt : ListPaths(files_, pasted.paths, desktop_);
    if (pasted.skipped)
        view_.ShowStatus(LeftOutOfPasteStatus(pasted.skipped));
    else if (pasted.paths.empty())
        view_.ShowStatus(kNoFilesPastedHint);
    else
        ShowStatusIfAny(status);
}

void MainWindow::ClearFiles() {
    files_.ClearFiles();
    view_.ShowStatus({});
}

void MainWindow::SortByName() {
    files_.SortByName(UserLocale());
}

void MainWindow::SortNaturally() {
    files_.SortNaturally(UserLocale());
}

void MainWindow::SortByDate() {
    // The times are read for the entries in their present order, and DateOrder gets both together.
    files_.Arrange(DateOrder(files_.Entries(), ModificationTimes(files_.Entries()), UserLocale()));
}

void MainWindow::ListFilesInside(const std::vector<std::size_t>& selected) {
    // The qualifier is needed: inside the class the bare name finds this method and hides the
    // function of the same name. KeepOneColumn and NumberTitles do the same.
    ShowStatusIfAny(morvane::ListFilesInside(files_, selected, desktop_, UserLocale()));
}

void MainWindow::RemoveSelected(const std::vector<std::size_t>& selected) {
    // An empty list keeps the status as it is; otherwise the status is cleared even if no row was
    // selected.
    if (files_.Empty()) return;
    files_.RemoveSelected(selected);
    view_.ShowStatus({});
}

void MainWindow::CopySelected(const std::vector<bool>& selected) {
    std::vector<std::string> names;
    names.reserve(files_.Count());
    // All the names go in, selected or not, because the flags are matched to them by row.
    for (const FileEntry& entry : files_.Entries()) names.push_back(entry.name);
    desktop_.SetClipboardText(CopiedNames(names, selected));
}

void MainWindow::MoveRowsOnePlace(const std::vector<std::size_t>& selected, std::size_t current,
                                  Step step) {
    ShowMoved(selected, current, files_.MoveRowsOnePlace(selected, step));
}

void MainWindow::MoveRowsTo(const std::vector<std::size_t>& selected, std::size_t current,
                            std::size_t gap) {
    ShowMoved(selected, current, files_.MoveRows(selected, gap));
}

// The current row moves with its file; a current row outside the selection gives way to the
// block's first row.
void MainWindow::ShowMoved(const std::vector<std::size_t>& before, std::size_t current,
                           std::vector<std::size_t> after) {
    // An empty result means that no row moved, so the selection is left alone.
    if (after.empty()) return;
    // before and after match place by place. With rows 2 and 3 moved to 1 and 2, a current row 3
    // is found at place 1 and becomes 2; a current row 5 is not found and becomes 1.
    const auto at = std::find(before.begin(), before.end(), current);
    const std::size_t moved =
        at == before.end() ? after.front() : after[static_cast<std::size_t>(at - before.begin())];
    view_.SelectMovedRows({std::move(after), moved});
}

void MainWindow::SelectionChanged(std::optional<std::size_t> sole) {
    view_.ShowStatus(SelectionStatus(files_, sole));
}

// The lines and the line beside them trade places in one edit, which one Undo takes back; the
// selection, or the caret, moves with its lines.
void MainWindow::MoveTitleLines(Step step) {
    TitleSelection selected = view_.TitlesSelected();
    const std::optional<LineMove> move =
        MoveLines(LinesTouched(selected.anchor, selected.caret), view_.TitleLineCount(), step);
    if (!move) return;
    LinesEdit edit{move->replaced.first, move->replaced.count, {}};
    // The lines are read in their new order while the editor still holds the old one, so this has
    // to come before the replacement.
    for (const std::size_t line : move->order) edit.lines.push_back(view_.TitleLine(line));
    view_.ReplaceTitleLines(edit);
    // Both ends shift by the same number of lines and keep their columns, so the selection keeps
    // its extent and its direction.
    selected.anchor.line += move->shift;
    selected.caret.line += move->shift;
    view_.SelectTitles(selected.anchor, selected.caret);
}

// The lines from the first that changes to the last are replaced in one edit that one Undo takes
// back. The selection then holds the lines tidied whole; the caret stays where it was.
void MainWindow::TidyTitles() {
    // Taken before the edit, because ShowLinesOutcome needs the selection the user made, not what
    // the replacement leaves.
    const TitleSelection selected = view_.TitlesSelected();
    std::vector<std::string> lines;
    const LineRange range = TitlesToWorkOn(lines);
    TidyEdit tidied = TidyEditOf(range.first, lines, review_);
    ShowLinesOutcome({std::move(tidied.edit), std::move(tidied.status)}, range, selected);
}

LineRange MainWindow::TitlesToWorkOn(std::vector<std::string>& lines) const {
    const TitleSelection selected = view_.TitlesSelected();
    const std::size_t count = view_.TitleLineCount();
    // LinesToWorkOn is also told whether the last line is empty. The test of count comes first
    // because count - 1 would wrap round at zero.
    const LineRange range = LinesToWorkOn(selected.anchor, selected.caret, count,
                                          count > 0 && view_.TitleLine(count - 1).empty());
    lines.clear();
    lines.reserve(range.count);
    for (std::size_t line = range.first; line < range.first + range.count; ++line)
        lines.push_back(view_.TitleLine(line));
    return range;
}

void MainWindow::KeepOneColumn() {
    const TitleSelection selected = view_.TitlesSelected();
    std::vector<std::string> lines;
    const LineRange range = TitlesToWorkOn(lines);
    // The chooser is called only if the lines hold columns, so the dialog does not open for plain
    // titles.
    ShowLinesOutcome(morvane::KeepOneColumn(range.first, lines,
                                            [this](const KeepColumnDialog& dialog) {
                                                return view_.AskKeepColumn(dialog);
                                            }),
                     range, selected);
}

void MainWindow::NumberTitles() {
    const TitleSelection selected = view_.TitlesSelected();
    std::vector<std::string> lines;
    const LineRange range = TitlesToWorkOn(lines);
    // Whether anything is selected is passed on too, since the range alone does not tell a caret
    // from a selection.
    ShowLinesOutcome(morvane::NumberTitles(range.first, lines, selected.anchor != selected.caret,
                                           [this, &lines](const NumberTitlesDialog& dialog) {
                                               return view_.AskNumbering(dialog, lines);
                                           }),
                     range, selected);
}

// The selection then holds the lines worked on, whole, as many as the edit left; the caret stays
// where it was where nothing was selected. A command cancelled leaves the status as it was.
void MainWindow::ShowLinesOutcome(const LinesOutcome& outcome, LineRange range,
                                  TitleSelection selected) {
    if (outcome.edit) {
        view_.ReplaceTitleLines(*outcome.edit);
        // The range grows or shrinks with the edit: of 6 lines, an edit that puts 3 in place of 4
        // leaves 5.
        range.count = range.count + outcome.edit->lines.size() - outcome.edit->removed;
    }
    if (selected.anchor != selected.caret) {
        const std::size_t last = range.first + std::max<std::size_t>(range.count, 1) - 1;
        view_.SelectTitles({range.first, 0}, {last, std::string::npos});
    } else {
        // Where lines were left out, the caret's line may be gone.
        TextPlace caret = selected.caret;
        caret.line = std::min(caret.line, std::max<std::size_t>(view_.TitleLineCount(), 1) - 1);
        view_.SelectTitles(caret, caret);
    }
    if (!outcome.status.empty()) view_.ShowStatus(outcome.status);
}

// The status tells of the columns pasted, not of the file the caret's line selects.
void MainWindow::PasteTitles() {
    // Emptied first so that a paste that is refused or holds no columns does not bring back the
    // text of an earlier one. TitlesPasted fills it.
    pastedColumns_.clear();
    view_.PasteTitles();
    view_.DrawNow();
    view_.SelectTitles({0, std::string::npos}, {0, std::string::npos});
    view_.FocusTitles();
    SyncListToCaretLine();
    if (!pastedColumns_.empty()) view_.ShowStatus(pastedColumns_);
}

// The line of the selection's start, or of the caret.
void MainWindow::SyncListToCaretLine() {
    const TitleSelection selected = view_.TitlesSelected();
    const std::size_t line = LinesTouched(selected.anchor, selected.caret).first;
    // There may be more titles than files; a line without a file leaves the rows and the status as
    // they are.
    if (line >= files_.Count()) return;
    view_.SelectSoleRow(line);
    SelectionChanged(line);
}

void MainWindow::PointerOver(PointerPlace place) {
    if (std::optional<std::string> status = dropTarget_.PointerOver(place))
        view_.ShowStatus(*status);
}

void MainWindow::Drop(std::vector<std::string> paths) {
    const TakenDrop taken = dropTarget_.Take(std::move(paths), files_, desktop_);
    // The title file is loaded first, so a status of the drop itself replaces what the loading
    // showed.
    if (taken.titleFile) LoadTitleFile(*taken.titleFile);
    ShowStatusIfAny(taken.status);
}

void MainWindow::ShowStatusIfAny(const std::optional<std::string>& status) {
    if (status) view_.ShowStatus(*status);
}

// An unreadable file leaves the titles empty, as one edit that Undo takes back; a large one the
// user would rather not load leaves them as they are.
void MainWindow::LoadTitleFile(const std::string& path) {
    // The first reading may come back with a question instead of the titles. Only the answer 0 has
    // the file read again, this time without asking; any other answer returns before the titles
    // are touched.
    TitleFile file = ReadTitleFile(path, LargeFiles::Ask);
    if (!file.question.empty()) {
        if (desktop_.Ask(LargeTitlesQuestion(file, LargeTitles::File)) != 0) return;
        file = ReadTitleFile(path, LargeFiles::Load);
    }
    if (!file.text) {
        view_.EraseTitles();
        view_.ShowTitleFileFailure(file.failure);
        return;
    }
    view_.ShowTitleFile(*file.text);
    // Comes after the titles are shown, so that the status about their columns is the last one set
    // here.
    TitlesPasted(*file.text);
}

// A text that fails the check is refused and the failure shown. One that raises a question is
// allowed only on the answer 0, and one that raises none is allowed without asking.
bool MainWindow::MayPasteTitles(std::string_view text) {
    const TitleFile pasted = CheckPastedText(text);
    if (!pasted.failure.empty()) {
        view_.ShowTitleFileFailure(pasted.failure);
        return false;
    }
    return pasted.question.empty() ||
           desktop_.Ask(LargeTitlesQuestion(pasted, LargeTitles::Pasted)) == 0;
}

void MainWindow::TitlesPasted(std::string_view text) {
    // Shown at once, which is enough for a loaded file, and kept as well because PasteTitles
    // selects a row afterwards and has to show it again.
    pastedColumns_ = ColumnsFoundStatus(text);
    if (!pastedColumns_.empty()) view_.ShowStatus(pastedColumns_);
}

void MainWindow::ReviewFiles() {
    // Cleared before the folders are read, so that a change of rows from here on asks for a new
    // review.
    reviewDue_ = false;
    // The same folders are read for the review and then watched, so later changes in them can
    // reach ReviewFolders.
    const std::vector<std::string> folders = FoldersOf(files_.Entries());
    review_.SetFiles(files_.Entries(), ReadFolderEntries(folders));
    view_.WatchFolders(folders);
    view_.ShowReview();
}

void MainWindow::ReviewFolders(const std::vector<std::string>& folders) {
    // Reads just the folders given, not those of the whole list, and redraws only if the review
    // says so.
    if (review_.UpdateFolders(ReadFolderEntries(folders))) view_.ShowReview();
}

void MainWindow::TitlesEdited(std::size_t first, std::size_t removed,
                              std::vector<std::string> lines) {
    review_.ReplaceLines(first, removed, std::move(lines));
    view_.ShowReview();
}

// The folders are read once the rows have settled, not once per change of rows.
void MainWindow::ReviewSoon() {
    // Sets the flag and tests its old value in one step. Of three changes in a row, the first asks
    // the view for a review and the other two return here, until ReviewFiles clears the flag.
    if (std::exchange(reviewDue_, true)) return;
    view_.ReviewWhenSettled();
}

void MainWindow::ResetRows() {
    view_.ResetRows();
    ReviewSoon();
}

void MainWindow::RenameRow(std::size_t row) {
    view_.RenameRow(row);
    // No review is asked for here: the row is kept for FilesMayHaveChanged, which brings the
    // review up to date for all renamed rows together.
    renamedRows_.push_back(row);
}

void MainWindow::RemoveRows(const std::vector<std::size_t>& rows) {
    view_.RemoveRows(rows);
    ReviewSoon();
}

// The rows' files pair with other lines now.
void MainWindow::RefreshRows(std::size_t first, std::size_t end) {
    view_.RefreshRows(first, end);
    ReviewSoon();
}

void MainWindow::ShowStatus(const std::string& text) {
    view_.ShowStatus(text);
}

void MainWindow::EnableUndoLastRename(bool enabled) {
    view_.EnableUndoLastRename(enabled);
}

void MainWindow::ShowTitleLine(std::size_t line) {
    view_.ShowTitleLine(line);
}

// The batch or undo that renamed these rows knows the names it gave: the review follows them
// without reading the folders, unless the list has changed since the files were last reviewed.
void MainWindow::FilesMayHaveChanged() {
    // Takes the rows and leaves the member empty, so that the next batch starts with none and no
    // row is followed twice.
    const std::vector<std::size_t> rows = std::exchange(renamedRows_, {});
    view_.SettleRenamedRows(rows);
    // With a review due, ReviewFiles will read the files and folders anyway.
    if (rows.empty() || reviewDue_) return;
    std::vector<TitleReview::Renamed> renamed;
    renamed.reserve(rows.size());
    // The list already holds the new names, so each row is paired with where its file is now.
    for (const std::size_t row : rows) renamed.push_back({row, files_.Location(row)});
    // When the review cannot follow the renames, the files and folders are read in full;
    // ReviewFiles shows the review itself, hence the return.
    if (!review_.FollowRenames(renamed)) {
        ReviewFiles();
        return;
    }
    view_.ShowReview();
}

}  // namespace morvane
