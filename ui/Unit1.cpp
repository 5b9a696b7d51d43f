#include "ui/Unit1.h"

#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include "ui/AfterFirstExpose.h"
#include "ui/FileRows.h"
#include "ui/Look.h"
#include "ui/QtPlatform.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "window/AboutText.h"
#include "window/FileRowMarks.h"
#include "window/MainWindowDesign.h"
#include "window/StatusBar.h"

namespace {

using morvane::kBottomBarHeight;
using morvane::kFewestRowsShown;
using morvane::kFileCaption;
using morvane::kHeaderHeight;
using morvane::kInitialFilePanelWidth;
using morvane::kLineHeight;
using morvane::kPanelBorder;
using morvane::kRenameCaption;
using morvane::kRenameTip;
using morvane::kRowHeight;
using morvane::kSplitSlack;
using morvane::kSplitterWidth;
using morvane::kStatusBarHeight;
using morvane::kStatusTextHeight;
using morvane::kTitleCaption;

constexpr QSize AsQSize(morvane::DesignSize size) {
    return {size.width, size.height};
}
constexpr QRect AsQRect(morvane::DesignRect rect) {
    return {rect.left, rect.top, rect.width, rect.height};
}

constexpr QSize kInitialOuterSize = AsQSize(morvane::kInitialOuterSize);
constexpr QRect kBadgeShape = AsQRect(morvane::kBadgeShape);
constexpr QRect kBadgeDigit = AsQRect(morvane::kBadgeDigit);
constexpr QRect kRenameButton = AsQRect(morvane::kRenameButton);
constexpr QSize kRenamePicture = AsQSize(morvane::kRenamePicture);
constexpr QSize kRenameButtonPadding = AsQSize(morvane::kRenameButtonPadding);
const QColor kBarColour = AsQColor(morvane::kBarColour);

template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

// The captions of both header bars fit the file panel at its first width.
QFont HeaderFont() {
    const int room = kInitialFilePanelWidth - 2 * kPanelBorder;
    return FittedFont(DesignFont(morvane::kCaptionFont), [room](const QFontMetrics& m) {
        return m.horizontalAdvance(kFileCaption) <= room && m.height() <= kHeaderHeight;
    });
}

// A badge's digit stays inside its badge.
QFont BadgeDigitFont() {
    return FittedFont(DesignFont(morvane::kBadgeFont), [](const QFontMetrics& m) {
        return m.horizontalAdvance(u'1') <= kBadgeDigit.width() &&
               m.height() <= kBadgeDigit.height();
    });
}

// A row of the list, and a line of the titles beside it, keep their fixed height.
QFont PanelFont() {
    return FittedFont(DesignFont(morvane::kPanelFont),
                      [](const QFontMetrics& m) { return m.height() <= kRowHeight; });
}

QFont RenameButtonFont() {
    const QSize room = kRenameButton.size() - kRenameButtonPadding;
    return FittedFont(DesignFont(morvane::kCaptionFont), [room](const QFontMetrics& m) {
        return m.horizontalAdvance(kRenameCaption) + kRenamePicture.width() <= room.width() &&
               m.height() <= room.height();
    });
}

QFrame* HorizontalLine(const char* name) {
    auto* line = Named(new QFrame, name);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    line->setFixedHeight(kLineHeight);
    return line;
}

QFrame* WhiteStrip(const char* name) {
    auto* strip = Named(new QFrame, name);
    strip->setFixedHeight(1);
    SetColours(*strip, Qt::white, Qt::black);
    return strip;
}

// A frame whose children sit in a column inside its border.
QVBoxLayout* ColumnIn(QFrame& frame, int border) {
    auto* column = new QVBoxLayout(&frame);
    column->setContentsMargins(border, border, border, border);
    column->setSpacing(0);
    return column;
}

QFrame* BorderedPanel(const char* name) {
    auto* panel = Named(new QFrame, name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return panel;
}

// A blue header bar whose caption follows a numbered badge.
struct HeaderBar {
    QLabel* bar;
    QFrame* badge;
    QLabel* digit;
};

HeaderBar MakeHeaderBar(const char* name, const char* caption, const char* badgeName,
                        const char* digitName, const char* digit) {
    auto* bar = Named(new QLabel(caption), name);
    bar->setFixedHeight(kHeaderHeight);
    bar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);  // a dragged splitter clips it
    bar->setTextFormat(Qt::PlainText);
    bar->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    bar->setFont(HeaderFont());
    SetColours(*bar, kBarColour, Qt::white);

    auto* badge = Named(new QFrame(bar), badgeName);
    badge->setGeometry(kBadgeShape);
    badge->setStyleSheet("background: white; border: 1px solid black; border-radius: 5px;");
    // Created after the badge, so it is drawn over it.
    auto* number = Named(new QLabel(digit, bar), digitName);
    number->setGeometry(kBadgeDigit);
    number->setFont(BadgeDigitFont());
    number->setStyleSheet("color: red;");
    return {bar, badge, number};
}

// Every row has the same fixed height, so the view lays out any number of rows at once.
class FixedRowHeight : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight};
    }
};

}  // namespace

TForm1::TForm1(QtPlatform& platform)
    : platform_(platform), logic_(morvane::JournalFolder(), platform, platform, *this) {
    setObjectName("TForm1");
    setFont(DesignPointFont(morvane::kWindowFont));
    setWindowIcon(QIcon(":/images/morvane.png"));
    setCentralWidget(BuildClientArea());
    BuildMenus();
    BuildStatusBar();
    WatchPointerMoves();
    TakeDropsInWindowOnly();
    CoordinatePanels();
    BindKeys();
    BindAddKeys();
    KeepControlsWhole();
    PreviewBatch();
    CheckPastedTitles();
    platform_.AttachMainWindow(*this);
    platform_.AttachStatusText([this](const QString& text) { SetStatusText(text); });
    PlaceOnDesktop();
}

void TForm1::AttachWindows(TForm2& about, TForm3& help, TForm4& clearOptions) {
    about_ = &about;
    help_ = &help;
    clearOptions_ = &clearOptions;
}

QString TForm1::StatusText() const {
    return statusPanel_->text();
}

void TForm1::SetStatusText(const QString& text) {
    statusPanel_->setText(text);
}

QString TForm1::ShownName(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

QString TForm1::TitleText() const {
    // toPlainText() would turn a no-break space into a plain one, changing the title, and a line
    // separator within a line into a line break, adding a title the review never saw.
    QString text = RichEdit1->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

void TForm1::BuildMenus() {
    MainMenu1 = Named(new QMenuBar(this), "MainMenu1");
    setMenuBar(MainMenu1);
    std::array<QMenu*, morvane::kMenus.size()> menus{};
    for (const morvane::MenuRow& row : morvane::kMenus) {
        QMenu* menu = row.menu == morvane::Menu::Project || row.menu == morvane::Menu::Help
                          ? MainMenu1->addMenu(QString::fromStdString(AccessKeyCaption(row)))
                          : new QMenu(this);
        menus[static_cast<std::size_t>(row.menu)] = Named(menu, row.name);
    }
    Project1 = menus[static_cast<std::size_t>(morvane::Menu::Project)];
    Help1 = menus[static_cast<std::size_t>(morvane::Menu::Help)];
    PopupMenu1 = menus[static_cast<std::size_t>(morvane::Menu::FileList)];
    PopupMenu2 = menus[static_cast<std::size_t>(morvane::Menu::Titles)];

    for (const morvane::Command& command : morvane::kCommands) {
        QMenu& menu = *menus[static_cast<std::size_t>(command.menu)];
        if (command.separatorBefore) menu.addSeparator()->setObjectName(command.separatorBefore);
        QAction* item =
            Named(menu.addAction(QString::fromStdString(AccessKeyCaption(command))), command.name);
        item->setCheckable(command.checkable);
        item->setChecked(command.checkedAtStart);
        item->setEnabled(command.enabledAtStart);
        if (command.shortcut.letter) {
            QKeyCombination keys(Qt::ControlModifier,
                                 static_cast<Qt::Key>(Qt::Key_A + (command.shortcut.letter - 'A')));
            if (command.shortcut.shift)
                keys = QKeyCombination(keys.keyboardModifiers() | Qt::ShiftModifier, keys.key());
            item->setShortcut(QKeySequence(keys));
        }
        if (command.inEditorOnly) {
            item->setShortcutContext(Qt::WidgetShortcut);
            RichEdit1->addAction(item);
        }
        connect(item, &QAction::triggered, this, [this, id = command.id] { logic_.Run(id); });
        actions_[static_cast<std::size_t>(command.id)] = item;
    }
    ShowFileMenuStates({});
    ShowTitleMenuStates({});
}

// Everything the mouse does, the keyboard does too: F10 opens the menu, Tab walks from the files
// to the titles to the rename button, and Ctrl+Return renames from anywhere in the window.
void TForm1::BindKeys() {
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this,
            [this] { MainMenu1->setActiveAction(Project1->menuAction()); });
    auto* renameKeys = new QShortcut(this);
    renameKeys->setKeys(
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    connect(renameKeys, &QShortcut::activated, this, &TForm1::Button1Click);
    setTabOrder(ListBox1, RichEdit1);
    setTabOrder(RichEdit1, SpeedButton1);
}

// The narrowest window whose even split of the panels still shows the longer header caption
// whole; the lists keep a few rows in height.
void TForm1::KeepControlsWhole() {
    const int fileSide = Panel5->fontMetrics().horizontalAdvance(kFileCaption) + 2 * kPanelBorder;
    setMinimumWidth(2 * (fileSide + kSplitSlack));
}

QWidget* TForm1::BuildClientArea() {
    Splitter1 = Named(new QSplitter(Qt::Horizontal), "Splitter1");
    Splitter1->setHandleWidth(kSplitterWidth);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(BuildFilePanel());
    Splitter1->addWidget(BuildTitlePanel());
    // The title side takes every change of width; the file side keeps the width it was given.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);

    Panel1 = Named(new QFrame, "Panel1");
    auto* panels = new QHBoxLayout(Panel1);
    panels->setContentsMargins(kPanelBorder, kPanelBorder, kPanelBorder, kPanelBorder);
    panels->addWidget(Splitter1);

    Bevel2 = HorizontalLine("Bevel2");
    Bevel1 = HorizontalLine("Bevel1");
    auto* client = new QWidget;
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Bevel2);
    column->addWidget(Panel1, 1);
    column->addWidget(Bevel1);
    column->addWidget(BuildBottomBar());
    return client;
}

QFrame* TForm1::BuildFilePanel() {
    Panel3 = BorderedPanel("Panel3");
    const HeaderBar header = MakeHeaderBar("Panel5", kFileCaption, "Shape1", "Label3", "1");
    Panel5 = header.bar;
    Shape1 = header.badge;
    Label3 = header.digit;

    ListBox1 = Named(new FileRows, "ListBox1");
    ListBox1->setFrameShape(QFrame::NoFrame);
    ListBox1->setFont(PanelFont());
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setItemDelegate(new FixedRowHeight(ListBox1));
    ListBox1->setMinimumHeight(kFewestRowsShown * kRowHeight);
    ListBox1->setAccessibleName("Files to rename");

    Panel7 = Named(new QFrame, "Panel7");
    Panel7->setFrameStyle(QFrame::Box | QFrame::Plain);
    SetPaperColours(*Panel7);
    Panel8 = WhiteStrip("Panel8");
    Panel9 = WhiteStrip("Panel9");
    QVBoxLayout* list = ColumnIn(*Panel7, Panel7->frameWidth());
    list->addWidget(Panel8);
    list->addWidget(ListBox1, 1);
    list->addWidget(Panel9);

    QVBoxLayout* column = ColumnIn(*Panel3, kPanelBorder);
    column->addWidget(Panel5);
    column->addWidget(Panel7, 1);
    return Panel3;
}

QFrame* TForm1::BuildTitlePanel() {
    Panel4 = BorderedPanel("Panel4");
    const HeaderBar header = MakeHeaderBar("Panel6", kTitleCaption, "Shape2", "Label4", "2");
    Panel6 = header.bar;
    Shape2 = header.badge;
    Label4 = header.digit;

    RichEdit1 = Named(BuildTitleEditor(kRowHeight), "RichEdit1");
    RichEdit1->setFrameShape(QFrame::NoFrame);
    RichEdit1->setFont(PanelFont());
    SetPaperColours(*RichEdit1);
    RichEdit1->setAccessibleName("New titles");
    RichEdit1->setTabChangesFocus(true);  // a tab in a title would end up in a file name
    RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    QVBoxLayout* column = ColumnIn(*Panel4, kPanelBorder);
    column->addWidget(Panel6);
    column->addWidget(RichEdit1, 1);
    return Panel4;
}

QFrame* TForm1::BuildBottomBar() {
    Panel2 = Named(new QFrame, "Panel2");
    Panel2->setFixedHeight(kBottomBarHeight);
    SetColours(*Panel2, kBarColour, Qt::white);

    SpeedButton1 = Named(new QToolButton(Panel2), "SpeedButton1");
    SpeedButton1->setGeometry(kRenameButton);
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setFocusPolicy(Qt::TabFocus);  // a click leaves the focus where it was
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SpeedButton1->setIcon(QIcon(":/images/rename.png"));
    SpeedButton1->setIconSize(kRenamePicture);
    SpeedButton1->setText(kRenameCaption);
    SpeedButton1->setToolTip(kRenameTip);
    SpeedButton1->setFont(RenameButtonFont());
    // The style's own hover panel is near white and would hide the white caption.
    SpeedButton1->setStyleSheet(
        "QToolButton { color: white; } QToolButton:hover, QToolButton:pressed { border: 1px "
        "solid white; border-radius: 3px; background: rgba(255, 255, 255, 48); } "
        "QToolButton:focus { border: 1px dotted white; border-radius: 3px; }");
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm1::Button1Click);
    return Panel2;
}

void TForm1::BuildStatusBar() {
    StatusBar1 = Named(new QStatusBar, "StatusBar1");
    StatusBar1->setFixedHeight(kStatusBarHeight);
    statusPanel_ = new QLabel;
    statusPanel_->setTextFormat(Qt::PlainText);
    statusPanel_->setFont(
        FittedFont(font(), [](const QFontMetrics& m) { return m.height() <= kStatusTextHeight; }));
    statusPanel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // long texts clip
    StatusBar1->addWidget(statusPanel_, 1);
    setStatusBar(StatusBar1);
}

// The outer rectangle starts at its design size in the middle of the desktop. Where the platform
// knows the window frame only once the window is on the screen, the frame counts as none here.
void TForm1::PlaceOnDesktop() {
    create();
    const QMargins frame = windowHandle()->frameMargins();
    QRect outer(QPoint(0, 0), kInitialOuterSize);
    outer.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
    setGeometry(outer.marginsRemoved(frame));
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first showing starts afresh: a window restored from the taskbar keeps its panels.
    if (shownBefore_) return;
    shownBefore_ = true;
    FormShow();
    new AfterFirstExpose(*windowHandle(), *this, [this] { OfferRecovery(); });
}

void TForm1::FormShow() {
    logic_.FirstShown();
    if (about_) about_->Label1->setText(QString::fromStdString(morvane::AboutVersionLine()));
}

void TForm1::ShowCaption(const std::string& text) {
    setWindowTitle(QString::fromStdString(text));
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

// Keeps the rename button in the middle of the bar and splits the panels evenly again, both by
// the outer width.
void TForm1::FormResize() {
    const morvane::WidthLayout layout = morvane::LayoutForOuterWidth(frameGeometry().width());
    SpeedButton1->move(layout.renameButtonLeft, kRenameButton.y());
    const int fileSide = layout.filePanelWidth;
    Splitter1->setSizes({fileSide, std::max(0, Splitter1->width() - fileSide)});
}

// Changing the widget's own flags would hide the window and give it a new native one, which
// flashes and replaces its taskbar entry: the existing window asks the window manager instead.
void TForm1::KeepOnTop(bool onTop) {
    overrideWindowFlags(windowFlags().setFlag(Qt::WindowStaysOnTopHint, onTop));
    windowHandle()->setFlag(Qt::WindowStaysOnTopHint, onTop);
}

void TForm1::ShowCompanionsFollow(bool follow) {
    Action(morvane::CommandId::CompanionsFollow)->setChecked(follow);
}

void TForm1::CloseWindow() {
    close();
}

void TForm1::ShowAboutWindow() {
    if (about_) about_->exec();
}

void TForm1::ShowHelpWindow() {
    if (help_) help_->exec();
}

// New: the panels the Clear Options window names, when it was closed with "OK".
std::optional<morvane::ClearOption> TForm1::AskClearOption() {
    if (!clearOptions_) return std::nullopt;
    clearOptions_->exec();
    return clearOptions_->ClearChoice() ? std::optional(clearOptions_->Choice()) : std::nullopt;
}

void TForm1::UndoInTitles() {
    RichEdit1->undo();
}

void TForm1::CutTitles() {
    RichEdit1->cut();
}

void TForm1::CopyTitles() {
    RichEdit1->copy();
}

void TForm1::SelectAllTitles() {
    RichEdit1->selectAll();
}

void TForm1::StartTitlesAfresh() {
    RichEdit1->clear();
}

// The file list's own changes to the rows are no clicks of the user's: the status keeps its text.
void TForm1::ResetRows() {
    const QSignalBlocker notAClick(ListBox1);
    QStringList names;
    names.reserve(static_cast<qsizetype>(Files().Count()));
    for (const morvane::FileEntry& entry : Files().Entries())
        names.append(ShownName(morvane::FileRowText(entry)));
    ListBox1->setUpdatesEnabled(false);
    ListBox1->clear();
    ListBox1->addItems(names);
    ListBox1->setUpdatesEnabled(true);
}

// A batch renames rows by the thousand: the view is not told of each row, whose change it would
// look up and mark for repainting, but has all its rows repainted once, at the batch's next frame.
void TForm1::RenameRow(std::size_t row) {
    const QSignalBlocker notAClick(ListBox1);
    QListWidgetItem* item = ListBox1->item(static_cast<int>(row));
    {
        const QSignalBlocker quietRows(ListBox1->model());
        item->setText(ShownName(morvane::FileRowText(Files().Entries()[row])));
    }
    ListBox1->viewport()->update();
    if (item->isSelected()) item->setSelected(false);  // deselecting costs even an unselected row
}

void TForm1::RefreshRows(std::size_t first, std::size_t end) {
    for (std::size_t row = first; row < end; ++row) {
        ListBox1->item(static_cast<int>(row))
            ->setText(ShownName(morvane::FileRowText(Files().Entries()[row])));
    }
}

void TForm1::RemoveRows(const std::vector<std::size_t>& rows) {
    // A rebuild reads the entries, which have lost those rows already. The rows removed are the
    // selected ones, so the rows left end unselected either way.
    const std::optional<std::vector<morvane::RowRun>> runs =
        morvane::RunsRemovedInPlace(rows, true);
    if (!runs) {
        ResetRows();
        return;
    }
    const QSignalBlocker notAClick(ListBox1);
    for (const morvane::RowRun& run : *runs) {
        ListBox1->model()->removeRows(static_cast<int>(run.first),
                                      static_cast<int>(run.last - run.first + 1));
    }
}
