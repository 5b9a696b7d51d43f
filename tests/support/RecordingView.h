/*
 * Turns the calls the window logic makes on its view into short text entries in one log, so a test
 * can compare a whole sequence at once. Title edits also act on a small in-memory editor:
 * ReplaceTitleLines and PasteTitles log themselves, then go through Replace, which changes the
 * lines and calls the edited hook. Questions to the user are logged and answered from choices set
 * beforehand, while plain reads such as TitleLine and SelectedRows leave no entry.
 */
#pragma once
// The main window's view for the window logic's tests: what the window is told to show, in one
// log, and a title editor of whole lines that tells the logic of each edit as an editor does.

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "window/MainWindow.h"

namespace morvane {

using Log = std::vector<std::string>;

// Joins row numbers with commas and no spaces: {0, 2, 5} gives "0,2,5". An empty list gives "", so
// the entry built from it ends in a space, as in "remove rows ".
inline std::string Rows(const std::vector<std::size_t>& rows) {
    std::string text;
    for (const std::size_t row : rows) text += (text.empty() ? "" : ",") + std::to_string(row);
    return text;
}

// Records what the window is told to show, and the platform's renames, in one order.
struct RecordingView : MainWindowView {
    Log log;

    void ResetRows() override { log.push_back("reset rows"); }
    void RenameRow(std::size_t row) override { log.push_back("rename row " + std::to_string(row)); }
    void RemoveRows(const std::vector<std::size_t>& rows) override {
        log.push_back("remove rows " + Rows(rows));
    }
    void RefreshRows(std::size_t first, std::size_t end) override {
        // Both bounds are logged as given: first 2 and end 5 read "refresh rows 2-5", and row 5
        // itself is outside the range, as in ListRows.
        log.push_back("refresh rows " + std::to_string(first) + "-" + std::to_string(end));
    }
    void ShowCaption(const std::string& text) override { log.push_back("caption " + text); }
    void ShowStatus(const std::string& text) override { log.push_back("status \"" + text + "\""); }
    void EnableUndoLastRename(bool enabled) override {
        log.push_back(enabled ? "undo on" : "undo off");
    }
    void ShowTitleLine(std::size_t line) override { log.push_back("line " + std::to_string(line)); }
    void ReviewWhenSettled() override { log.push_back("review when settled"); }
    void WatchFolders(const std::vector<std::string>& folders) override {
        // Only the number of folders is logged, so an expected entry does not depend on their
        // paths or order.
        log.push_back("watch " + std::to_string(folders.size()));
    }
    void StartFolderSettling() override { log.push_back("settle folders"); }
    void ShowReview() override { log.push_back("show review"); }
    void SettleRenamedRows(const std::vector<std::size_t>& rows) override {
        log.push_back("settle rows " + Rows(rows));
    }
    void SelectMovedRows(const MovedRows& moved) override {
        log.push_back("select " + Rows(moved.rows) + " current " + std::to_string(moved.current));
    }
    void EraseTitles() override { log.push_back("erase titles"); }
    void StartTitlesAfresh() override { log.push_back("titles afresh"); }
    void ShowTitleFile(const std::string& text) override { log.push_back("titles " + text); }
    void ShowTitleFileFailure(const std::string& text) override {
        log.push_back("failure " + text);
    }

    // A title editor of whole lines, which tells the window logic of each edit as an editor does.
    std::vector<std::string> lines{""};
    TitleSelection selection;
    std::vector<std::string> clipboard;
    // Takes the first line, the count removed and the lines put in. While it is empty, edits
    // change the lines and nobody is told.
    std::function<void(std::size_t, std::size_t, std::vector<std::string>)> edited;

    std::size_t TitleLineCount() const override { return lines.size(); }
    std::string TitleLine(std::size_t line) const override { return lines.at(line); }
    TitleSelection TitlesSelected() const override { return selection; }
    void ReplaceTitleLines(const LinesEdit& edit) override {
        log.push_back("edit lines " + std::to_string(edit.first) + "+" +
                      std::to_string(edit.removed));
        Replace(edit.first, edit.removed, edit.lines);
    }
    void SelectTitles(TextPlace anchor, TextPlace caret) override {
        // Columns are cut to the line before they are stored and logged, so the log shows the
        // selection that results: column 99 on the line "Pilot" becomes 5.
        selection = {CutToLine(anchor), CutToLine(caret)};
        log.push_back("select titles " + Place(selection.anchor) + "-" + Place(selection.caret));
    }
    // At the caret, which is at the start of a line here.
    void PasteTitles() override {
        log.push_back("paste");
        Replace(selection.caret.line, 0, clipboard);
    }
    void SelectSoleRow(std::size_t row) override {
        log.push_back("sole row " + std::to_string(row));
    }
    void DrawNow() override { log.push_back("draw"); }
    void FocusTitles() override { log.push_back("focus titles"); }

    std::optional<ClearOption> clearChoice;
    // Set by the test; SelectAllRows only logs and leaves this as it is.
    std::vector<std::size_t> selectedRows;
    std::optional<ClearOption> AskClearOption() override {
        log.push_back("ask clear option");
        return clearChoice;
    }
    void KeepOnTop(bool onTop) override { log.push_back(onTop ? "on top" : "not on top"); }
    void ShowCompanionsFollow(bool follow) override {
        log.push_back(follow ? "companions follow" : "companions stay");
    }
    void CloseWindow() override { log.push_back("close"); }
    void ShowHelpWindow() override { log.push_back("help"); }
    void ShowAboutWindow() override { log.push_back("about"); }
    std::vector<std::size_t> SelectedRows() const override { return selectedRows; }
    void SelectAllRows() override { log.push_back("select all rows"); }
    void UndoInTitles() override { log.push_back("undo in titles"); }
    void CutTitles() override { log.push_back("cut titles"); }
    void CopyTitles() override { log.push_back("copy titles"); }
    void SelectAllTitles() override { log.push_back("select all titles"); }

    // The dialogs' answers, and what they were shown.
    std::optional<KeepColumnChoice> columnChoice;
    std::optional<NumberingChoice> numberingChoice;
    std::vector<KeepColumnDialog> columnDialogs;
    std::vector<NumberTitlesDialog> numberingDialogs;
    std::optional<KeepColumnChoice> AskKeepColumn(const KeepColumnDialog& dialog) override {
        log.push_back("ask column");
        // Keeps a copy, so a test can still inspect what the dialog was given after the call has
        // returned.
        columnDialogs.push_back(dialog);
        return columnChoice;
    }
    std::optional<NumberingChoice> AskNumbering(const NumberTitlesDialog& dialog,
                                                const std::vector<std::string>&) override {
        log.push_back("ask numbering");
        numberingDialogs.push_back(dialog);
        return numberingChoice;
    }

    // Erasing gives the place where the new lines go in: a, b, c with first 1, removed 1 and x, y
    // put in becomes a, x, y, c. The range must lie within the lines. The hook runs last, so a
    // listener that reads TitleLine sees the new text.
    void Replace(std::size_t first, std::size_t removed, const std::vector<std::string>& with) {
        const auto at = lines.begin() + static_cast<std::ptrdiff_t>(first);
        lines.insert(lines.erase(at, at + static_cast<std::ptrdiff_t>(removed)), with.begin(),
                     with.end());
        if (edited) edited(first, removed, with);
    }
    // The line must exist, or at() throws. Columns count the string's bytes, so a UTF-8 "é" takes
    // two.
    TextPlace CutToLine(TextPlace place) const {
        return {place.line, std::min(place.column, lines.at(place.line).size())};
    }
    static std::string Place(TextPlace place) {
        return std::to_string(place.line) + ":" + std::to_string(place.column);
    }
};

}  // namespace morvane
