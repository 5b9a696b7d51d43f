#pragma once
// The main window: the files to rename on the left, their new titles on the right, the rename
// button below, and the drop target for files from the desktop.

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "window/AboutText.h"
#include "window/Commands.h"
#include "window/MainWindow.h"
#include "window/MenuStates.h"

class FolderWatch;
class QAction;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QFrame;
class QKeyEvent;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QMenuBar;
class QMouseEvent;
class QPlainTextEdit;
class QSplitter;
class QStatusBar;
class QTimer;
class QToolButton;
class QtPlatform;
class TForm2;
class TForm3;
class TForm4;

class TForm1 : public QMainWindow, private morvane::MainWindowView {
    Q_OBJECT

public:
    explicit TForm1(QtPlatform& platform);

    // The About, Help and Clear Options windows, created after this one.
    void AttachWindows(TForm2& about, TForm3& help, TForm4& clearOptions);
    // Lists the paths named at start (the command line) as one drop of them onto the file list
    // would, once the window is first on the screen.
    void ListAtStart(std::vector<std::string> paths);

    // Where the pointer was last seen moving, as a morvane::PointerRegion's value.
    int PointerRegion() const { return static_cast<int>(logic_.Region()); }
    QString StatusText() const;
    void SetStatusText(const QString& text);
    const morvane::FileList& Files() const { return logic_.Files(); }

    // The menu item of a command; each has the command's name as its object name too.
    QAction* Action(morvane::CommandId id) const { return actions_[static_cast<std::size_t>(id)]; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Unit1.cpp: the window and its commands.
    // The menus and their keys, from the table of commands.
    void BuildMenus();
    QWidget* BuildClientArea();
    QFrame* BuildFilePanel();
    QFrame* BuildTitlePanel();
    QFrame* BuildBottomBar();
    void BuildStatusBar();
    void BindKeys();
    void KeepControlsWhole();
    void PlaceOnDesktop();

    void FormShow();
    void ShowCaption(const std::string& text) override;
    void FormResize();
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
    // The editor's text exactly as typed, lines separated by '\n'.
    QString TitleText() const;
    // A name or path, kept as the file system's bytes, as the window shows it.
    static QString ShownName(const std::string& bytes);

    void ResetRows() override;
    void RenameRow(std::size_t row) override;
    void RemoveRows(const std::vector<std::size_t>& rows) override;
    void RefreshRows(std::size_t first, std::size_t end) override;

    // Unit1Drop.cpp: the pointer region and the drop intake.
    void WatchPointerMoves();
    void TakeDropsInWindowOnly();
    void NotePointerOver(const QWidget* widget);
    void ShowTitleFile(const std::string& text) override;
    void ShowTitleFileFailure(const std::string& text) override;

    // Unit1Batch.cpp: the rename batch, the undo of the last one, and the recovery of one cut
    // short, run by the window logic's BatchFlow and drawn here.
    void Button1Click();
    void OfferRecovery();
    void ShowStatus(const std::string& text) override;
    void EnableUndoLastRename(bool enabled) override;
    void SettleRenamedRows(const std::vector<std::size_t>& rows) override;

    // Unit1Panels.cpp: the panels kept in step, and their context menus.
    void CoordinatePanels();
    void SelectSoleRow(std::size_t row) override;
    void ListBox1Click();
    void ListBox1MouseDown();
    void ShowFileMenuStates(const morvane::FileMenuStates& states);
    void RichEdit1MouseDown(const QMouseEvent& event);
    void ShowTitleMenuStates(const morvane::TitleMenuStates& states);
    void RichEdit1KeyUp(const QKeyEvent& event);
    void SelectAllRows() override;
    void PasteTitles() override;
    void DrawNow() override;
    void FocusTitles() override;
    std::vector<std::size_t> SelectedRows() const override;

    // Unit1Arrange.cpp: the pairing put right in the window: files and titles moved, the list
    // sorted as file managers sort, the titles tidied.
    void BindArrangeKeys();
    void MoveSelectedRows(morvane::Step step);
    std::size_t TitleLineCount() const override;
    std::string TitleLine(std::size_t line) const override;
    morvane::TitleSelection TitlesSelected() const override;
    void ReplaceTitleLines(const morvane::LinesEdit& edit) override;
    void SelectTitles(morvane::TextPlace anchor, morvane::TextPlace caret) override;
    void SelectMovedRows(const morvane::MovedRows& moved) override;
    // The title editor's lines read and edited for the window logic.
    // A drag of the list's own rows, which only the list takes, showing where they would go;
    // false for any other drag.
    bool FollowRowsDrag(QDragMoveEvent& event);
    bool DropRows(QDropEvent& event);

    // Unit1Add.cpp: files copied in a file manager, pasted onto the file list.
    void BindAddKeys();
    void PasteFiles();
    // Unit1Titles.cpp: the Keep One Column and Number Titles dialogs, and text pasted into the
    // titles checked before it comes in.
    void CheckPastedTitles();
    std::optional<morvane::KeepColumnChoice> AskKeepColumn(
        const morvane::KeepColumnDialog& dialog) override;
    std::optional<morvane::NumberingChoice> AskNumbering(
        const morvane::NumberTitlesDialog& dialog, const std::vector<std::string>& lines) override;

    // Unit1Preview.cpp: the panels as one view of the batch, every title beside its file with the
    // name it will get and a mark where the batch would refuse it.
    QPlainTextEdit* BuildTitleEditor(int linePitch);
    void PreviewBatch();
    void ReviewWhenSettled() override;
    void WatchFolders(const std::vector<std::string>& folders) override;
    void StartFolderSettling() override;
    void ReviewTitleEdit(int position, int removed, int added);
    void ShowReview() override;
    void ShowFileReasons();
    // The row's tip and description: why it is marked, and its companions.
    void ShowFileTip(QListWidgetItem& item, std::size_t row);
    void ShowTitleLine(std::size_t line) override;
    void DescribeCurrentRow(QListWidgetItem* current, QListWidgetItem* previous);
    void EraseTitles() override;
    void StartTitlesAfresh() override;

    // The widgets, each with its component name as its object name, by which tests find them.
    QMenuBar* MainMenu1;
    QMenu* Project1;
    QMenu* Help1;

    QFrame* Bevel2;
    QFrame* Panel1;
    QSplitter* Splitter1;
    QFrame* Panel3;
    QLabel* Panel5;
    QFrame* Shape1;
    QLabel* Label3;
    QFrame* Panel7;
    QFrame* Panel8;
    QListWidget* ListBox1;
    QFrame* Panel9;
    QFrame* Panel4;
    QLabel* Panel6;
    QFrame* Shape2;
    QLabel* Label4;
    QPlainTextEdit* RichEdit1;
    QFrame* Bevel1;
    QFrame* Panel2;
    QToolButton* SpeedButton1;
    QStatusBar* StatusBar1;

    QMenu* PopupMenu1;  // the file list's context menu
    QMenu* PopupMenu2;  // the title editor's context menu

    QtPlatform& platform_;
    TForm2* about_ = nullptr;
    TForm3* help_ = nullptr;
    TForm4* clearOptions_ = nullptr;
    QLabel* statusPanel_ = nullptr;
    morvane::MainWindow logic_;
    std::array<QAction*, morvane::kCommands.size()> actions_{};
    int linePitch_ = 0;  // of the title editor's lines and the file rows
    QTimer* filesReview_ = nullptr;
    FolderWatch* folderWatch_ = nullptr;  // the folders of the listed files
    std::uint64_t shownFileIssues_ = 0;   // the review's FileIssuesVersion the rows show
    QLabel* countsPanel_ = nullptr;
    bool shownBefore_ = false;
};
