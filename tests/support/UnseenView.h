/*
 * Lets the window logic run against a view that ignores what it is told to show and describes a
 * bare window: one empty title line, a default title selection and no selected rows. Questions
 * come back without a choice, so commands that ask get no answer to act on. The only state is the
 * undo flag, which holds whatever the latest EnableUndoLastRename call said.
 */
#pragma once
// A main window whose drawing a test does not look at: it keeps only whether Undo Last Rename is
// offered.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "window/MainWindow.h"

namespace morvane {

struct UnseenView : MainWindowView {
    void ShowCaption(const std::string&) override {}
    void ResetRows() override {}
    void RenameRow(std::size_t) override {}
    void RemoveRows(const std::vector<std::size_t>&) override {}
    void RefreshRows(std::size_t, std::size_t) override {}
    void ShowStatus(const std::string&) override {}
    void EnableUndoLastRename(bool enabled) override { undoEnabled = enabled; }
    void ShowTitleLine(std::size_t) override {}
    void ReviewWhenSettled() override {}
    void WatchFolders(const std::vector<std::string>&) override {}
    void StartFolderSettling() override {}
    void ShowReview() override {}
    void SettleRenamedRows(const std::vector<std::size_t>&) override {}
    void SelectMovedRows(const MovedRows&) override {}
    void EraseTitles() override {}
    void StartTitlesAfresh() override {}
    void ShowTitleFile(const std::string&) override {}
    void ShowTitleFileFailure(const std::string&) override {}
    // One line rather than none, the same as RecordingView starts with. TitleLine answers with
    // empty text whatever index it is given.
    std::size_t TitleLineCount() const override { return 1; }
    std::string TitleLine(std::size_t) const override { return {}; }
    TitleSelection TitlesSelected() const override { return {}; }
    void ReplaceTitleLines(const LinesEdit&) override {}
    void SelectTitles(TextPlace, TextPlace) override {}
    void PasteTitles() override {}
    void SelectSoleRow(std::size_t) override {}
    void DrawNow() override {}
    void FocusTitles() override {}
    // No choice, as RecordingView also answers until a test sets one.
    std::optional<ClearOption> AskClearOption() override { return std::nullopt; }
    void KeepOnTop(bool) override {}
    void ShowCompanionsFollow(bool) override {}
    void CloseWindow() override {}
    void ShowHelpWindow() override {}
    void ShowAboutWindow() override {}
    void ShowHistoryWindow() override {}
    std::vector<std::size_t> SelectedRows() const override { return {}; }
    void SelectAllRows() override {}
    void UndoInTitles() override {}
    void CutTitles() override {}
    void CopyTitles() override {}
    void SelectAllTitles() override {}
    std::optional<KeepColumnChoice> AskKeepColumn(const KeepColumnDialog&) override {
        return std::nullopt;
    }
    std::optional<NumberingChoice> AskNumbering(const NumberTitlesDialog&,
                                                const std::vector<std::string>&) override {
        return std::nullopt;
    }

    // Starts false, so a test that finds it true knows the logic has switched undo on.
    bool undoEnabled = false;
};

}  // namespace morvane
