#pragma once
// The main window: the files to rename on the left, their new titles on the right, the rename
// button below, and the drop target for files from Explorer.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "win32/DropIntake.h"
#include "win32/FolderWatch.h"
#include "win32/Look.h"
#include "win32/RenameButton.h"
#include "win32/Splitter.h"
#include "win32/StatusBar.h"
#include "win32/Tips.h"
#include "win32/TitleEditor.h"
#include "win32/Win32Platform.h"
#include "window/Commands.h"
#include "window/MainWindow.h"
#include "window/MenuStates.h"

class TForm1 : private morvane::MainWindowView {
public:
    TForm1(HINSTANCE instance, Win32Platform& platform);
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND Handle() const { return window_; }
    // Lists the paths named at start (the command line) as one drop of them would, once the
    // window is on the screen.
    void ListAtStart(std::vector<std::string> paths);
    // Shows the window; once it is on the screen, a batch cut short is offered for recovery and
    // the paths named at start are listed.
    void Show(int showCommand);
    // The window's keys, taken before the focused control sees them: the menu's shortcuts,
    // Ctrl+Return and the editor's Ctrl+Shift+T. True when the message was one of them.
    bool TranslateKeys(MSG& message);
    // The folders of the listed files are watched through these handles, which the message loop
    // waits on besides messages, telling the window of each one signalled.
    const std::vector<HANDLE>& WatchHandles() const { return folderWatch_->Handles(); }
    void FolderChanged(std::size_t handle) { folderWatch_->Signalled(handle); }

private:
    // Messages the window posts itself, to act once the current one is handled.
    static constexpr UINT kShownMessage = WM_APP + 1;        // on the screen for the first time
    static constexpr UINT kDropMessage = WM_APP + 2;         // a drop has ended
    static constexpr UINT kReviewFilesMessage = WM_APP + 3;  // the rows have settled
    static constexpr UINT_PTR kFolderWatchTimer = 1;
    static constexpr UINT kFirstCommand = 200;
    // While rows are dragged, the list scrolls on at an edge as often as this, as the system's
    // own drags go on over a pointer at rest.
    static constexpr UINT_PTR kRowDragTimer = 2;
    static constexpr UINT kRowDragRepeatMs = 200;

    // A press on a selected row, and the drag of the selected rows it becomes once the pointer
    // moves further than the system's drag threshold.
    struct RowDrag {
        POINT pressedAt{};  // in the list's coordinates
        LPARAM press = 0;   // the press's point, passed on to the list where it stays a click
        bool dragging = false;
    };

    struct Fonts {
        Font panel;   // the rows and the title lines
        Font header;  // the header bars' captions
        Font badge;   // the digit over each header's badge
        Font button;  // the rename button's caption
        Font status;
    };
    // Where each part of the client area is, in pixels.
    struct Places {
        RECT filePanel{};
        RECT titlePanel{};
        RECT splitter{};
        RECT fileHeader{};
        RECT titleHeader{};
        RECT listFrame{};    // the white frame around the list
        RECT listArea{};     // where the rows are
        RECT editorArea{};   // the title panel below its header
        RECT editorLines{};  // where the title lines are, level with the rows
        RECT bottomBar{};
        RECT renameButton{};
        RECT status{};
    };

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // Unit1.cpp: the window, its layout and its commands.
    void CreateControls();
    // The menus and their keys, from the table of commands.
    void BuildMenus();
    // The number of a command's menu item and key.
    static UINT CommandNumber(morvane::CommandId id) {
        return kFirstCommand + static_cast<UINT>(id);
    }
    void MakeFonts();
    int Scale(int designPixels) const;
    void FormShow();
    void ShowCaption(const std::string& text) override;
    void FormResize();
    void Layout();
    void Paint();
    void PaintHeader(HDC dc, const RECT& bar, const char* caption, const char* digit) const;
    void DrawItem(const DRAWITEMSTRUCT& item);
    void Command(int id, int code);
    void KeepControlsWhole(MINMAXINFO& limits) const;
    void DpiChanged(int dpi, const RECT& suggested);
    std::optional<morvane::ClearOption> AskClearOption() override;
    void KeepOnTop(bool onTop) override;
    void ShowCompanionsFollow(bool follow) override;
    void CloseWindow() override;
    void ShowHelpWindow() override;
    void ShowAboutWindow() override;
    void UndoInTitles() override;
    void CutTitles() override;
    void CopyTitles() override;
    void SelectAllTitles() override;
    void StartTitlesAfresh() override;
    void SetStatusText(const std::string& text);
    void ApplyFonts();

    void ResetRows() override;
    void RenameRow(std::size_t row) override;
    void RemoveRows(const std::vector<std::size_t>& rows) override;
    void RefreshRows(std::size_t first, std::size_t end) override;
    // The list's own copy of the names of rows [first, end), which other programs read.
    void RefreshRowTexts(std::size_t first, std::size_t end);
    // The list's rows read again from the entries, each keeping its selected flag where asked.
    void RebuildRows(bool keepSelection);
    // The rows a batch renamed show their new names to other programs too.
    void SettleRenamedRows(const std::vector<std::size_t>& rows) override;

    // Unit1Add.cpp: files copied in Explorer, pasted onto the file list.
    void PasteFiles();

    // Unit1Drop.cpp: the pointer region and the drop intake.
    std::unique_ptr<DropIntake> MakeDropIntake();
    void RegisterDrops();
    void WithdrawDrops();
    // A mouse or a drag moved over this point of the client area.
    void NotePointerAt(POINT client);
    void TakeDrop(std::vector<std::string> paths);
    void TakeDroppedFiles(HDROP drop);
    void HandleDrops();
    void ShowTitleFile(const std::string& text) override;
    void ShowTitleFileFailure(const std::string& text) override;

    // Unit1Batch.cpp: the rename batch, the undo of the last one, and the recovery of one cut
    // short, run by the window logic's BatchFlow and drawn here.
    void Button1Click();
    void ShowStatus(const std::string& text) override;
    void EnableUndoLastRename(bool enabled) override;
    void ShowTitleLine(std::size_t line) override;

    // Unit1Panels.cpp: the panels kept in step, their context menus, and their keys.
    static LRESULT CALLBACK ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR id, DWORD_PTR form);
    LRESULT ListMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT EditorMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void SubclassControls();
    // Tab and Shift+Tab walk from the files to the titles to the rename button.
    bool WalkFocus(HWND from);
    void ShowPopupMenu(HWND control, HMENU menu, LPARAM at);
    void SelectSoleRow(std::size_t row) override;
    void ListBox1Click();
    void ListBox1MouseDown();
    void ShowFileMenuStates(const morvane::FileMenuStates& states);
    void RichEdit1MouseDown(UINT message, WPARAM keys);
    void ShowTitleMenuStates(const morvane::TitleMenuStates& states);
    void RichEdit1KeyUp(WPARAM key);
    void SelectAllRows() override;
    void PasteTitles() override;
    void DrawNow() override;
    void FocusTitles() override;
    // Each edit of the titles is kept for Undo and reviewed; Undo and Redo take steps of them
    // back and make them again, the panels following the caret.
    void TitleTextChanged();
    void UndoTitleEdit();
    void RedoTitleEdit();
    void EraseTitles() override;
    std::vector<std::size_t> SelectedRows() const override;

    // Unit1Arrange.cpp: the pairing put right in the window: files and titles moved, the list
    // sorted as file managers sort, the titles tidied.
    // The list's current row, which moves with the selected rows.
    std::size_t CaretRow() const;
    void MoveSelectedRows(morvane::Step step);
    void SelectMovedRows(const morvane::MovedRows& moved) override;
    // The title editor's lines read and edited for the window logic.
    std::size_t TitleLineCount() const override;
    std::string TitleLine(std::size_t line) const override;
    morvane::TitleSelection TitlesSelected() const override;
    void ReplaceTitleLines(const morvane::LinesEdit& edit) override;
    void SelectTitles(morvane::TextPlace anchor, morvane::TextPlace caret) override;
    // Rows dragged within the list: a press on a selected row keeps the selection, and moving
    // on with the button down drags it, showing where it will go; Esc cancels.
    bool PressSelectedRow(WPARAM keys, LPARAM at);
    void FollowRowDrag(POINT at);
    void EndRowDrag(POINT at);
    void CancelRowDrag();
    // The rows' part of the list panel, in the list's coordinates: below the last row too.
    RECT RowsArea() const;
    int FirstRowTop() const;
    void ShowInsertionLine(std::optional<std::size_t> gap);
    void PaintInsertionLine();

    // Unit1Titles.cpp: the Keep One Column and Number Titles dialogs.
    std::optional<morvane::KeepColumnChoice> AskKeepColumn(
        const morvane::KeepColumnDialog& dialog) override;
    std::optional<morvane::NumberingChoice> AskNumbering(
        const morvane::NumberTitlesDialog& dialog, const std::vector<std::string>& lines) override;

    // Unit1Preview.cpp: the panels as one view of the batch, every title beside its file with the
    // name it will get and a mark where the batch would refuse it.
    void ScrollPanelsTo(int top);
    void PlacePanels();
    bool PlaceScrolled(HWND control, RECT area, int count) const;
    // After any message to a panel: the other follows where it scrolled.
    void FollowList();
    void FollowEditor();
    // Typing or moving the caret brings the editor back to its own lines.
    void BringEditorBack();
    void ScrollByWheel(WPARAM wParam);
    // The title line at this height of the editor, or -1 where none is shown.
    int EditorLineAt(int y) const;
    void ReviewWhenSettled() override;
    void WatchFolders(const std::vector<std::string>& folders) override;
    void StartFolderSettling() override;
    void ReviewTitleEdit(std::wstring text);
    void ShowReview() override;
    void ShowCounts();
    void DrawRow(const DRAWITEMSTRUCT& item);
    void PaintLineMarks();
    void ShowReasonAt(HWND control, POINT at);

    HINSTANCE instance_;
    Win32Platform& platform_;
    HWND window_ = nullptr;
    HWND ListBox1 = nullptr;
    HWND RichEdit1 = nullptr;
    HWND SpeedButton1 = nullptr;
    HWND StatusBar1 = nullptr;
    HWND Panel5 = nullptr;
    HWND Panel6 = nullptr;
    HWND Label3 = nullptr;
    HWND Label4 = nullptr;
    HMENU MainMenu1 = nullptr;
    HMENU PopupMenu1 = nullptr;  // the file list's context menu
    HMENU PopupMenu2 = nullptr;  // the title editor's context menu
    HACCEL keys_ = nullptr;
    HICON icon_ = nullptr;
    int dpi_ = 96;
    Fonts fonts_;
    Places places_;
    int filePanelWidth_ = 0;
    int linePitch_ = 16;

    morvane::MainWindow logic_;
    const morvane::FileList& files_ = logic_.Files();
    const morvane::TitleReview& review_ = logic_.Review();
    std::unique_ptr<RenameButton> renameButton_;
    std::unique_ptr<StatusBar> status_;
    std::unique_ptr<TitleEditor> editor_;
    std::unique_ptr<Tips> tips_;
    std::unique_ptr<DropIntake> dropIntake_;
    std::unique_ptr<FolderWatch> folderWatch_;  // the folders of the listed files
    std::vector<std::vector<std::string>> pendingDrops_;
    std::vector<std::string> startPaths_;

    std::wstring reviewedText_;  // the editor's text as the review last read it
    std::optional<RowDrag> rowDrag_;
    std::optional<std::size_t> insertionGap_;  // where the line shows dragged rows would go
    int top_ = 0;                              // the first row and line both panels show
    bool scrolling_ = false;
    bool editorPastEnd_ = false;  // the rows go on below the editor's last line at its bottom
    int wheelRest_ = 0;           // of a wheel's turn too small for a line
    Splitter splitter_;
    HWND lastFocus_ = nullptr;  // given back when the window is active again
    bool undoOffered_ = false;  // the editor's Undo, once offered
};
