/*
 * Runs the main window: a file list and a title editor side by side, with a rename button and a
 * status bar below. The constructor makes the window, its fonts, controls and menus in that order,
 * and messages then reach OnMessage through WindowProc. Commands go on to logic_, which is given
 * the form itself. Sizes are design pixels scaled by dpi_; Layout turns them into the rectangles
 * of places_, which painting and the mouse handling read. The row methods bring the list box in
 * step with files_, row by row for a few changes and by a rebuild for many.
 */
#include "win32/Unit1.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <array>
#include <utility>

#include "core/BatchJournal.h"
#include "win32/ControlIds.h"
#include "win32/Resources.h"
#include "win32/Unit2.h"
#include "win32/Unit3.h"
#include "win32/Unit4.h"
#include "window/AboutText.h"
#include "window/ClearOptions.h"
#include "window/FileRowMarks.h"
#include "window/MainWindowDesign.h"
#include "window/StatusBar.h"

namespace {

using namespace morvane;
namespace ids = win32ids;

constexpr wchar_t kClassName[] = L"TForm1";
constexpr int kBadgeCorner = 10;  // the diameter of the badge's rounded corners
// The narrowest a panel may be dragged.
constexpr int kNarrowestPanel = 40;

int Width(const RECT& rect) {
    return rect.right - rect.left;
}

int Height(const RECT& rect) {
    return rect.bottom - rect.top;
}

// The result may turn inside out where the rectangle is too small; Layout guards the bottoms it
// takes from here with std::max.
RECT Inset(const RECT& rect, int dx, int dy) {
    return {rect.left + dx, rect.top + dy, rect.right - dx, rect.bottom - dy};
}

// Keeping the z-order matters: the badges' digits lie over their header bars only by the order
// CreateControls made them in.
void PlaceControl(HWND control, const RECT& rect) {
    SetWindowPos(control, nullptr, rect.left, rect.top, Width(rect), Height(rect),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// Controls start without a size, and Layout places them later. WS_CLIPSIBLINGS keeps overlapping
// controls, such as a digit and its bar, from painting over each other. For a child window the
// menu argument carries the control's id.
HWND MakeControl(HWND parent, const wchar_t* className, const std::wstring& text, DWORD style,
                 int id) {
    return CreateWindowExW(
        0, className, text.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0, 0, 0,
        parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
}

// The stock DC brush takes its colour from the device context, so there is no brush to make and
// delete at each call.
void FillColour(HDC dc, const RECT& rect, COLORREF colour) {
    SetDCBrushColor(dc, colour);
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

}  // namespace

// The steps depend on their order: fonts before controls, both before ApplyFonts, and all controls
// before the first layout. logic_ is handed the form while none of these exist yet, so it is told
// separately, by TitleEditorMade, when the editor is there.
TForm1::TForm1(HINSTANCE instance, Win32Platform& platform)
    : instance_(instance), platform_(platform), logic_(JournalFolder(), platform, platform, *this) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_MORVANE));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour stands for a class brush as its index plus one.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);

    // The outer rectangle starts at its design size in the middle of the desktop's work area,
    // shrunk to fit one too small for it.
    dpi_ = static_cast<int>(GetDpiForSystem());
    RECT desktop{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &desktop, 0);
    const morvane::WindowRect outer = morvane::InitialOuterRect(
        {desktop.left, desktop.top, Width(desktop), Height(desktop)}, dpi_);
    // The form travels as the creation parameter; WindowProc takes it out and sets window_ before
    // this call returns, so the result is not needed.
    CreateWindowExW(0, kClassName, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, outer.left,
                    outer.top, outer.width, outer.height, nullptr, nullptr, instance, this);
    // The window may have opened on a monitor with another DPI than the system's, so it is read
    // again before fonts and controls are measured by it.
    dpi_ = static_cast<int>(GetDpiForWindow(window_));
    // Before CreateControls, since the list box asks for its row height while it is created, and
    // that is linePitch_, which is set here.
    MakeFonts();
    CreateControls();
    ApplyFonts();
    BuildMenus();
    SubclassControls();
    dropIntake_ = MakeDropIntake();
    folderWatch_ = std::make_unique<FolderWatch>(window_, kFolderWatchTimer, logic_.Folders());
    RegisterDrops();
    platform_.SetMainWindow(window_);
    // RDW_UPDATENOW and UpdateWindow paint at once, without waiting for the message loop to come
    // round to a WM_PAINT.
    platform_.OnBatchProgress([this](std::size_t, std::size_t) {
        RedrawWindow(ListBox1, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        UpdateWindow(StatusBar1);
    });
    platform_.OnBatchStatus([this](const std::string& text) { SetStatusText(text); });
    logic_.TitleEditorMade();
    // The first real layout: the WM_SIZE sent during creation came before StatusBar1 existed and
    // was passed over.
    FormResize();
}

// window_ is null if WM_DESTROY has come already. MainMenu1 goes with the window it is set on, but
// the two popup menus belong to no window and have to be destroyed here.
TForm1::~TForm1() {
    if (window_) DestroyWindow(window_);
    if (PopupMenu1) DestroyMenu(PopupMenu1);
    if (PopupMenu2) DestroyMenu(PopupMenu2);
    if (keys_) DestroyAcceleratorTable(keys_);
}

int TForm1::Scale(int designPixels) const {
    return Scaled(designPixels, dpi_);
}

void TForm1::Show(int showCommand) {
    FormShow();
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    // Posted and not called, so that the paths given at start are listed from the message loop,
    // after the window has been shown and painted.
    PostMessageW(window_, kShownMessage, 0, 0);
}

void TForm1::FormShow() {
    logic_.FirstShown();
    SetFocus(ListBox1);
}

void TForm1::ShowCaption(const std::string& text) {
    SetWindowTextW(window_, Wide(text).c_str());
}

// True means the key has become a command and the message needs no dispatch.
bool TForm1::TranslateKeys(MSG& message) {
    // Messages for other windows pass untouched, so Ctrl+Return pressed in one of them renames
    // nothing here.
    if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) return false;
    return TranslateAcceleratorW(window_, keys_, &message) != 0;
}

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* form =
            static_cast<TForm1*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        // Set at WM_NCCREATE because later creation messages are handled by OnMessage, which needs
        // the handle while CreateWindowExW is still running.
        form->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // A few messages, such as the first WM_GETMINMAXINFO, come before WM_NCCREATE, when no form is
    // attached yet.
    if (!form) return DefWindowProcW(window, message, wParam, lParam);
    return form->OnMessage(message, wParam, lParam);
}

// A case that returns has dealt with the message; one that breaks leaves it to the system's
// default handling after the switch.
LRESULT TForm1::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // A minimised window keeps its last layout, as there is no client area to divide then.
        case WM_SIZE:
            // Sizes given while the window is made come before its controls.
            if (wParam != SIZE_MINIMIZED && StatusBar1) FormResize();
            return 0;
        case WM_PAINT:
            Paint();
            return 0;
        // Sent while the list box is being created. A later change of the height goes through
        // LB_SETITEMHEIGHT in ApplyFonts.
        case WM_MEASUREITEM:
            reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight =
                static_cast<UINT>(linePitch_);
            return TRUE;
        case WM_DRAWITEM:
            DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
            // Black on white, the look of both panels under any theme.
            SetTextColor(reinterpret_cast<HDC>(wParam), kInk);
            SetBkColor(reinterpret_cast<HDC>(wParam), kPaper);
            // The control paints its background with the returned brush; a stock brush need not be
            // deleted.
            return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
        case WM_COMMAND:
            Command(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_NOTIFY:
            if (tips_) tips_->Notify(lParam);  // none while the controls are made
            return 0;
        case WM_MOUSEMOVE:
            if (const std::optional<int> moved = splitter_.Follow(GET_X_LPARAM(lParam))) {
                // Layout clamps the new width, so a drag stops at the narrowest panel on either
                // side. FormResize would not do here, since it splits the panels evenly again.
                filePanelWidth_ += *moved;
                Layout();
            }
            NotePointerAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_LBUTTONDOWN:
            splitter_.Press(window_, places_.splitter,
                            {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_LBUTTONUP:
        // Losing the mouse capture ends a drag too; the argument tells Release which of the two
        // happened.
        case WM_CAPTURECHANGED:
            splitter_.Release(message == WM_LBUTTONUP);
            return 0;
        case WM_SETCURSOR:
            // wParam is the window under the pointer, so over a child control the arrows are not
            // asked for. TRUE stops the system from setting its own cursor.
            if (reinterpret_cast<HWND>(wParam) == window_ &&
                splitter_.ShowArrows(window_, places_.splitter))
                return TRUE;
            break;
        case WM_MOUSEWHEEL: {
            // Below a panel's last row or line, the panel's paper still scrolls both.
            POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // Wheel messages carry screen coordinates, while places_ is in client coordinates.
            ScreenToClient(window_, &at);
            if (PtInRect(&places_.listFrame, at) || PtInRect(&places_.editorArea, at)) {
                ScrollByWheel(wParam);
                return 0;
            }
            break;
        }
        case WM_GETMINMAXINFO:
            KeepControlsWhole(*reinterpret_cast<MINMAXINFO*>(lParam));
            return 0;
        case WM_DPICHANGED:
            DpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_ACTIVATE:
            // The focused control is noted as the window goes inactive, and WM_SETFOCUS below
            // gives it the focus back. Without a noted control, the list gets it.
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus && IsChild(window_, focus)) lastFocus_ = focus;
            }
            break;
        case WM_SETFOCUS:
            SetFocus(lastFocus_ ? lastFocus_ : ListBox1);
            return 0;
        case WM_DROPFILES:
            TakeDroppedFiles(reinterpret_cast<HDROP>(wParam));
            return 0;
        case kShownMessage:
            // The exchange empties startPaths_ in the same step, so a second message of this kind
            // would list nothing twice.
            logic_.ListAtStart(std::exchange(startPaths_, {}));
            return 0;
        case kDropMessage:
            HandleDrops();
            return 0;
        case WM_TIMER:
            if (wParam == kFolderWatchTimer) folderWatch_->Settled();
            // The timer goes on following a drag while the mouse rests and sends no moves, so the
            // pointer's place is asked for and not taken from a message.
            if (wParam == kRowDragTimer && rowDrag_ && rowDrag_->dragging) {
                POINT at{};
                GetCursorPos(&at);
                ScreenToClient(ListBox1, &at);
                FollowRowDrag(at);
            }
            return 0;
        case kReviewFilesMessage:
            logic_.ReviewFiles();
            return 0;
        case WM_CLOSE:
            DestroyWindow(window_);
            return 0;
        case WM_DESTROY:
            WithdrawDrops();
            // Tells the destructor that there is no window left to destroy.
            window_ = nullptr;
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// Each font is asked for at its scaled design size together with a test, which measures the font
// against the room its text has. Runs again at each change of DPI, so the rooms are scaled afresh
// too.
void TForm1::MakeFonts() {
    const auto fitted = [this](const FaceInPixels& design, const auto& fits) {
        return FittedFont(Wide(design.face).c_str(), Scale(design.pixels), design.bold, fits);
    };
    const int row = Scale(kRowHeight);
    fonts_.panel =
        fitted(kPanelFont, [row](HDC, const TEXTMETRICW& m) { return m.tmHeight <= row; });
    // The captions of both header bars fit the file panel at its first width.
    const std::wstring caption = Wide(kFileCaption);
    // The panel's width less its border on both sides, which is the width Layout gives the header
    // bar.
    const int room = Scale(kInitialFilePanelWidth - 2 * kPanelBorder);
    const int bar = Scale(kHeaderHeight);
    fonts_.header = fitted(kCaptionFont, [&](HDC dc, const TEXTMETRICW& m) {
        return TextWidth(dc, caption) <= room && m.tmHeight <= bar;
    });
    // A badge's digit stays inside its badge.
    const int digitWidth = Scale(kBadgeDigit.width);
    const int digitHeight = Scale(kBadgeDigit.height);
    fonts_.badge = fitted(kBadgeFont, [&](HDC dc, const TEXTMETRICW& m) {
        return TextWidth(dc, L"1") <= digitWidth && m.tmHeight <= digitHeight;
    });
    const std::wstring renameCaption = Wide(kRenameCaption);
    // What the button leaves for its caption beside the padding and the picture.
    const int buttonRoom =
        Scale(kRenameButton.width - kRenameButtonPadding.width - kRenamePicture.width);
    const int buttonHeight = Scale(kRenameButton.height - kRenameButtonPadding.height);
    fonts_.button = fitted(kCaptionFont, [&](HDC dc, const TEXTMETRICW& m) {
        return TextWidth(dc, renameCaption) <= buttonRoom && m.tmHeight <= buttonHeight;
    });
    const int statusText = Scale(kStatusTextHeight);
    // A point is 1/72 inch, so 9 points at 96 DPI are 9 * 96 / 72 = 12 pixels.
    fonts_.status =
        FittedFont(Wide(kWindowFont.face).c_str(), MulDiv(kWindowFont.points, dpi_, 72), false,
                   [statusText](HDC, const TEXTMETRICW& m) { return m.tmHeight <= statusText; });
    // A title line is as high as the editor's font; each row is as high as a line.
    HDC dc = GetDC(nullptr);
    TEXTMETRICW metrics{};
    {
        // The inner block ends the selection before the device context is released.
        const Selected selected(dc, fonts_.panel.get());
        GetTextMetricsW(dc, &metrics);
    }
    ReleaseDC(nullptr, dc);
    // The one height shared by list rows and title lines, which lets line i stand level with row
    // i.
    linePitch_ = metrics.tmHeight;
}

// Each badge's digit is created before its bar, so it is drawn over the bar, and each bar just
// before its panel, so the bar's caption names the panel.
void TForm1::CreateControls() {
    Label3 = MakeControl(window_, L"STATIC", L"1", SS_OWNERDRAW, ids::Label3);
    Panel5 = MakeControl(window_, L"STATIC", Wide(kFileCaption), SS_OWNERDRAW, ids::Panel5);
    // LBS_HASSTRINGS has the list keep the names although the rows are drawn by the form.
    // LBS_NOINTEGRALHEIGHT leaves the list at the exact height it is given, where it would
    // otherwise shrink to whole rows and no longer match the editor.
    ListBox1 = MakeControl(window_, L"LISTBOX", L"",
                           WS_TABSTOP | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_EXTENDEDSEL |
                               LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                           ids::ListBox1);
    Label4 = MakeControl(window_, L"STATIC", L"2", SS_OWNERDRAW, ids::Label4);
    Panel6 = MakeControl(window_, L"STATIC", Wide(kTitleCaption), SS_OWNERDRAW, ids::Panel6);
    // ES_AUTOHSCROLL keeps long lines from wrapping, so one title stays one line of the control
    // and line numbers can be matched with row numbers.
    RichEdit1 = MakeControl(
        window_, L"EDIT", L"",
        WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, ids::RichEdit1);
    SendMessageW(RichEdit1, EM_SETLIMITTEXT, 0, 0);  // as long as memory allows
    editor_ = std::make_unique<TitleEditor>(RichEdit1);
    SpeedButton1 = MakeControl(window_, L"BUTTON", Wide(kRenameCaption), WS_TABSTOP | BS_OWNERDRAW,
                               ids::SpeedButton1);
    renameButton_ = std::make_unique<RenameButton>(SpeedButton1);
    StatusBar1 = MakeControl(window_, STATUSCLASSNAMEW, L"",
                             SBARS_SIZEGRIP | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER,
                             ids::StatusBar1);
    status_ = std::make_unique<StatusBar>(StatusBar1);
    // Made last, since it takes the handles of the button, the list and the editor.
    tips_ = std::make_unique<Tips>(instance_, window_, SpeedButton1, Wide(kRenameTip),
                                   std::initializer_list<HWND>{ListBox1, RichEdit1});
}

// Needs the controls and their helpers, so it follows CreateControls; DpiChanged calls it again
// with the new fonts.
void TForm1::ApplyFonts() {
    SendMessageW(ListBox1, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.panel.get()), TRUE);
    // The list asks for its row height at creation and not when its font changes, so it is told
    // here.
    SendMessageW(ListBox1, LB_SETITEMHEIGHT, 0, linePitch_);
    SendMessageW(RichEdit1, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.panel.get()), TRUE);
    // The strip left of the text, where a line that no file pairs with is marked.
    SendMessageW(RichEdit1, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                 MAKELPARAM(Scale(kLineMarksWidth), 0));
    SendMessageW(SpeedButton1, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.button.get()), TRUE);
    SendMessageW(StatusBar1, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.status.get()), TRUE);
    tips_->WrapAt(Scale(Tips::kWidth));
    status_->Remeasure();  // in the new font
    ShowCounts();
}

// Builds the menus and the accelerator table from the same kCommands entries, so a caption's
// shortcut and the key that works cannot differ. The menus are indexed by the value of Menu, which
// therefore has to stay within the size of kMenus.
void TForm1::BuildMenus() {
    std::array<HMENU, kMenus.size()> menus{};
    for (HMENU& menu : menus) menu = CreatePopupMenu();
    std::vector<ACCEL> keys;
    for (const morvane::Command& command : kCommands) {
        HMENU menu = menus[static_cast<std::size_t>(command.menu)];
        if (command.separatorBefore) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        const std::string shortcut = ShortcutText(command.shortcut);
        // The tab puts the shortcut in the menu's right-hand column.
        const std::wstring caption =
            Wide(AccessKeyCaption(command)) + (shortcut.empty() ? L"" : L"\t" + Wide(shortcut));
        AppendMenuW(menu,
                    MF_STRING | (command.enabledAtStart ? 0 : MF_GRAYED) |
                        (command.checkedAtStart ? MF_CHECKED : 0),
                    CommandNumber(command.id), caption.c_str());
        // With FVIRTKEY the table holds key codes, and those of the letters are the capital
        // letters themselves. Each such key takes Ctrl, and Shift as well where the command says
        // so.
        if (command.shortcut.letter) {
            keys.push_back(
                {static_cast<BYTE>(FCONTROL | FVIRTKEY | (command.shortcut.shift ? FSHIFT : 0)),
                 static_cast<WORD>(command.shortcut.letter),
                 static_cast<WORD>(CommandNumber(command.id))});
        }
    }
    // The bar shows the Project and Help menus; the file list's and the titles' menus are kept
    // apart as PopupMenu1 and PopupMenu2.
    MainMenu1 = CreateMenu();
    for (const MenuRow& row : kMenus) {
        HMENU menu = menus[static_cast<std::size_t>(row.menu)];
        if (row.menu == Menu::Project || row.menu == Menu::Help)
            AppendMenuW(MainMenu1, MF_POPUP, reinterpret_cast<UINT_PTR>(menu),
                        Wide(AccessKeyCaption(row)).c_str());
    }
    SetMenu(window_, MainMenu1);
    PopupMenu1 = menus[static_cast<std::size_t>(Menu::FileList)];
    PopupMenu2 = menus[static_cast<std::size_t>(Menu::Titles)];
    ShowFileMenuStates({});
    ShowTitleMenuStates({});

    // Ctrl+Return renames from anywhere in the window; F10 opens the menu as the system's own key.
    keys.push_back({FCONTROL | FVIRTKEY, VK_RETURN, ids::SpeedButton1});
    // The system copies the table, so the vector may go when this method ends.
    keys_ = CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
}

// The code is 0 for a menu item, 1 for an accelerator key and a notification code for a control.
// BN_CLICKED is 0 too, so the button's case takes both its click and the key.
void TForm1::Command(int id, int code) {
    switch (id) {
        case ids::SpeedButton1:
            // A click, or Ctrl+Return.
            if (code == BN_CLICKED || code == 1) Button1Click();
            return;
        case ids::ListBox1:
            if (code == LBN_SELCHANGE) ListBox1Click();
            return;
        case ids::RichEdit1:
            if (code == EN_CHANGE) TitleTextChanged();
            return;
        default:
            break;
    }
    // Command numbers run on from kFirstCommand in the order of kCommands: kFirstCommand + 2 runs
    // kCommands[2]. A number before the first or past the last is ignored.
    const int index = id - static_cast<int>(kFirstCommand);
    if (index < 0 || index >= static_cast<int>(kCommands.size())) return;
    const morvane::Command& command = kCommands[static_cast<std::size_t>(index)];
    // The menu item shows its key; only the editor takes it.
    if (code == 1 && command.inEditorOnly && GetFocus() != RichEdit1) return;
    logic_.Run(command.id);
    FollowEditor();
}

// Keeps the rename button in the middle of the bar and splits the panels evenly again, both by
// the outer width.
void TForm1::FormResize() {
    RECT outer{};
    GetWindowRect(window_, &outer);
    // A width set by dragging the splitter is replaced here, so it lasts until the window is next
    // resized.
    filePanelWidth_ = LayoutForOuterWidth(Width(outer), dpi_).filePanelWidth;
    Layout();
}

// Works from the outside in: the two bars up from the bottom edge, the panels in what remains,
// then each panel's header and content. The rectangles are all set before the controls are placed
// by them, and Paint draws from the same ones.
void TForm1::Layout() {
    RECT client{};
    GetClientRect(window_, &client);
    const int line = Scale(kLineHeight);
    const int border = Scale(kPanelBorder);
    const int header = Scale(kHeaderHeight);
    Places& p = places_;
    p.status = {0, client.bottom - Scale(kStatusBarHeight), client.right, client.bottom};
    p.bottomBar = {0, p.status.top - Scale(kBottomBarHeight), client.right, p.status.top};
    const int top = line + border;
    // In a window too low for the panels, bottom stays at top, so the panels get no height instead
    // of a negative one.
    const int bottom = std::max(top, static_cast<int>(p.bottomBar.top) - line - border);
    const int left = border;
    const int right = std::max(left, static_cast<int>(client.right) - border);
    const int splitter = Scale(kSplitterWidth);
    const int narrowest = Scale(kNarrowestPanel);
    // With 500 pixels between left and right, a splitter of 4 and a narrowest panel of 40, the
    // file panel may be 40 to 456 wide. The inner std::max keeps the upper bound from falling
    // below the lower, which std::clamp does not allow.
    filePanelWidth_ = std::clamp(filePanelWidth_, narrowest,
                                 std::max(narrowest, right - left - splitter - narrowest));
    p.filePanel = {left, top, left + filePanelWidth_, bottom};
    p.splitter = {p.filePanel.right, top, p.filePanel.right + splitter, bottom};
    p.titlePanel = {p.splitter.right, top, std::max(static_cast<int>(p.splitter.right), right),
                    bottom};

    const RECT file = Inset(p.filePanel, border, border);
    p.fileHeader = {file.left, file.top, file.right, file.top + header};
    p.listFrame = {file.left, p.fileHeader.bottom, file.right,
                   std::max(p.fileHeader.bottom, file.bottom)};
    // Inside the frame's one-pixel box, between two white strips of a pixel each.
    p.listArea = Inset(p.listFrame, 1, 2);
    const RECT title = Inset(p.titlePanel, border, border);
    p.titleHeader = {title.left, title.top, title.right, title.top + header};
    p.editorArea = {title.left, p.titleHeader.bottom, title.right,
                    std::max(p.titleHeader.bottom, title.bottom)};
    // Line i stands level with row i, and as many lines show as rows.
    p.editorLines = {p.editorArea.left, p.listArea.top, p.editorArea.right, p.listArea.bottom};

    RECT outer{};
    GetWindowRect(window_, &outer);
    const int buttonLeft = LayoutForOuterWidth(Width(outer), dpi_).renameButtonLeft;
    const int buttonTop = p.bottomBar.top + Scale(kRenameButton.top);
    p.renameButton = {buttonLeft, buttonTop, buttonLeft + Scale(kRenameButton.width),
                      buttonTop + Scale(kRenameButton.height)};

    // The digit's place in its bar, as PaintHeader computes it; the two must agree for the digit
    // to be drawn whole.
    const auto digit = [this](const RECT& bar) {
        const int left = bar.left + Scale(kBadgeDigit.left);
        const int top = bar.top + Scale(kBadgeDigit.top);
        return RECT{left, top, left + Scale(kBadgeDigit.width), top + Scale(kBadgeDigit.height)};
    };
    PlaceControl(Panel5, p.fileHeader);
    PlaceControl(Label3, digit(p.fileHeader));
    PlaceControl(Panel6, p.titleHeader);
    PlaceControl(Label4, digit(p.titleHeader));
    PlaceControl(SpeedButton1, p.renameButton);
    PlaceControl(StatusBar1, p.status);
    status_->Remeasure();  // the parts follow the bar's width
    ShowCounts();
    PlacePanels();
    // The edges, frames and paper are drawn by Paint at the old rectangles, so the whole window
    // has to be drawn again.
    InvalidateRect(window_, nullptr, TRUE);
}

// BeginPaint marks the area as painted, without which WM_PAINT would keep coming. The window's
// WS_CLIPCHILDREN keeps these fills off the controls.
void TForm1::Paint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window_, &paint);
    RECT client{};
    GetClientRect(window_, &client);
    const int line = Scale(kLineHeight);
    // The sunken lines above and below the panels.
    RECT topLine{0, 0, client.right, line};
    DrawEdge(dc, &topLine, EDGE_ETCHED, BF_TOP);
    RECT bottomLine{0, places_.bottomBar.top - line, client.right, places_.bottomBar.top};
    DrawEdge(dc, &bottomLine, EDGE_ETCHED, BF_TOP);
    for (RECT panel : {places_.filePanel, places_.titlePanel})
        DrawEdge(dc, &panel, BDR_RAISEDINNER, BF_RECT);
    // The paper goes first, as it would cover the black frame drawn on the same rectangle.
    FillColour(dc, places_.listFrame, kPaper);
    FrameRect(dc, &places_.listFrame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    FillColour(dc, places_.editorArea, kPaper);
    FillColour(dc, places_.bottomBar, AsColorRef(kBarColour));
    EndPaint(window_, &paint);
}

// A header bar, in its own coordinates: the caption after a white rounded badge with a red digit.
// The digit's own control paints the same, through its window on the bar.
void TForm1::PaintHeader(HDC dc, const RECT& bar, const char* caption, const char* digit) const {
    FillColour(dc, bar, AsColorRef(kBarColour));
    // Without this the texts would be drawn on boxes of the background colour.
    SetBkMode(dc, TRANSPARENT);
    {
        const Selected font(dc, fonts_.header.get());
        SetTextColor(dc, kPaper);
        RECT text = bar;
        const std::wstring wide = Wide(caption);
        DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &text,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    {
        // The badge covers what lies under it, so it comes after the caption and before its digit.
        const Selected brush(dc, GetStockObject(WHITE_BRUSH));
        const Selected pen(dc, GetStockObject(BLACK_PEN));
        const int left = bar.left + Scale(kBadgeShape.left);
        const int top = bar.top + Scale(kBadgeShape.top);
        RoundRect(dc, left, top, left + Scale(kBadgeShape.width), top + Scale(kBadgeShape.height),
                  Scale(kBadgeCorner), Scale(kBadgeCorner));
    }
    const Selected font(dc, fonts_.badge.get());
    SetTextColor(dc, AsColorRef(kBadgeDigitColour));
    const int left = bar.left + Scale(kBadgeDigit.left);
    const int top = bar.top + Scale(kBadgeDigit.top);
    RECT box{left, top, left + Scale(kBadgeDigit.width), top + Scale(kBadgeDigit.height)};
    const std::wstring wide = Wide(digit);
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &box,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
}

void TForm1::DrawItem(const DRAWITEMSTRUCT& item) {
    const auto header = [&](const RECT& bar, const char* caption, const char* digit) {
        // In the control's own coordinates, the bar starts where the control is off its left.
        RECT control{};
        GetWindowRect(item.hwndItem, &control);
        // Two points at once turn the whole rectangle from screen to client coordinates, the ones
        // places_ is in.
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&control), 2);
        POINT previous{};
        // Moves the drawing so that the bar's corner is the origin. For a bar at 10 and a digit's
        // control at 16 the origin becomes -6, and the control shows the part of the bar that
        // starts 6 pixels in.
        SetViewportOrgEx(item.hDC, bar.left - control.left, bar.top - control.top, &previous);
        PaintHeader(item.hDC, {0, 0, Width(bar), Height(bar)}, caption, digit);
        // The device context is lent for this message, so its origin is put back.
        SetViewportOrgEx(item.hDC, previous.x, previous.y, nullptr);
    };
    switch (item.CtlID) {
        case ids::ListBox1:
            DrawRow(item);
            break;
        case ids::SpeedButton1:
            renameButton_->Draw(item, fonts_.button.get(), dpi_);
            break;
        case ids::Panel5:
        case ids::Label3:
            header(places_.fileHeader, kFileCaption, "1");
            break;
        case ids::Panel6:
        case ids::Label4:
            header(places_.titleHeader, kTitleCaption, "2");
            break;
        default:
            break;
    }
}

// The narrowest window whose even split of the panels still shows the longer header caption
// whole; the lists keep a few rows in height.
void TForm1::KeepControlsWhole(MINMAXINFO& limits) const {
    if (!Panel5) return;  // still being created
    HDC dc = GetDC(window_);
    int caption = 0;
    {
        const Selected font(dc, fonts_.header.get());
        // Measured in the fitted header font, so the limit follows the DPI.
        caption = TextWidth(dc, Wide(kFileCaption));
    }
    ReleaseDC(window_, dc);
    RECT outer{};
    RECT client{};
    GetWindowRect(window_, &outer);
    GetClientRect(window_, &client);
    // The client rectangle starts at 0, so its right and bottom are its width and height, and the
    // difference is what the frame, title and menu take.
    const int frameWidth = Width(outer) - client.right;
    const int frameHeight = Height(outer) - client.bottom;
    const int fileSide = caption + 2 * Scale(kPanelBorder);
    // The even split gives each panel half, so the file side's need counts twice. A caption of 150
    // with a scaled border of 2 makes fileSide 154, to which the slack is added before doubling.
    limits.ptMinTrackSize.x = 2 * (fileSide + Scale(kSplitSlack)) + frameWidth;
    // Has to add up as Layout divides: the border counts four times, outside and inside the panel
    // at top and bottom, and the 4 is the list's inset of 2 pixels at each end of its frame.
    const int panels = Scale(4 * kPanelBorder + kHeaderHeight) + 4 + kFewestRowsShown * linePitch_;
    limits.ptMinTrackSize.y =
        Scale(2 * kLineHeight + kBottomBarHeight + kStatusBarHeight) + panels + frameHeight;
}

// The fonts come first, so that the resize below is laid out with the new sizes.
void TForm1::DpiChanged(int dpi, const RECT& suggested) {
    dpi_ = dpi;
    MakeFonts();
    ApplyFonts();
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, Width(suggested),
                 Height(suggested), SWP_NOZORDER | SWP_NOACTIVATE);
    // The new size may have led to a layout already through WM_SIZE; this one covers a suggested
    // size equal to the old.
    FormResize();
}

// The existing window asks to be kept above others, or no longer, without moving or activating.
void TForm1::KeepOnTop(bool onTop) {
    SetWindowPos(window_, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // By command number the item is found in the bar's submenus too.
    CheckMenuItem(MainMenu1, CommandNumber(CommandId::StayOnTop),
                  MF_BYCOMMAND | (onTop ? MF_CHECKED : MF_UNCHECKED));
}

void TForm1::ShowCompanionsFollow(bool follow) {
    // This item is in the file list's popup menu, so it is looked for there and not in the bar.
    CheckMenuItem(PopupMenu1, CommandNumber(CommandId::CompanionsFollow),
                  MF_BYCOMMAND | (follow ? MF_CHECKED : MF_UNCHECKED));
}

void TForm1::CloseWindow() {
    // Posted, so the command that asks for it can return before the window is destroyed.
    PostMessageW(window_, WM_CLOSE, 0, 0);
}

void TForm1::ShowAboutWindow() {
    ShowAbout(window_, platform_);
}

void TForm1::ShowHelpWindow() {
    ShowHelp(window_);
}

// New: the panels the Clear Options window names, when it was closed with "OK".
std::optional<ClearOption> TForm1::AskClearOption() {
    // The leading :: reaches the free function, which this method's name would hide.
    return ::AskClearOption(window_);
}

// The editor's own edits, as its keys and its messages make them.
void TForm1::UndoInTitles() {
    SendMessageW(RichEdit1, EM_UNDO, 0, 0);
}

void TForm1::CutTitles() {
    SendMessageW(RichEdit1, WM_CUT, 0, 0);
}

void TForm1::CopyTitles() {
    SendMessageW(RichEdit1, WM_COPY, 0, 0);
}

void TForm1::SelectAllTitles() {
    // From 0 to -1 selects the whole text.
    SendMessageW(RichEdit1, EM_SETSEL, 0, -1);
}

void TForm1::StartTitlesAfresh() {
    SetWindowTextW(RichEdit1, L"");
    // A multi-line editor tells of no change its own text setting makes.
    ReviewTitleEdit(editor_->Text());
}

void TForm1::SetStatusText(const std::string& text) {
    status_->SetText(text);
}

// The list's own changes to the rows are no clicks of the user's: the list tells of none, and
// the status keeps its text.
void TForm1::ResetRows() {
    RebuildRows(false);
    ScrollPanelsTo(0);
}

// A batch renames rows by the thousand: each row is drawn from its entry, so the new name shows
// at the batch's next frame; the list's own copy of the names follows once the batch is done.
void TForm1::RenameRow(std::size_t row) {
    const auto index = static_cast<WPARAM>(row);
    // A renamed row ends unselected. LB_GETSEL answers -1 for a row the list does not have, which
    // this test passes over too.
    if (SendMessageW(ListBox1, LB_GETSEL, index, 0) > 0)
        SendMessageW(ListBox1, LB_SETSEL, FALSE, index);
}

void TForm1::RemoveRows(const std::vector<std::size_t>& rows) {
    // A rebuild reads the entries, which have lost those rows already. The rows removed are the
    // selected ones, so the rows left end unselected either way.
    if (const std::optional<std::vector<RowRun>> runs = RunsRemovedInPlace(rows, false)) {
        for (const RowRun& run : *runs) {
            // Deletes from the end, so the rows still to go keep their numbers: a run from 3 to 5
            // goes 5, 4, 3. The test comes before the step down, so a run from row 0 stops after
            // deleting it although the counter is unsigned.
            for (std::size_t row = run.last + 1; row-- > run.first;)
                SendMessageW(ListBox1, LB_DELETESTRING, row, 0);
        }
    } else {
        RebuildRows(false);
    }
    FollowList();
    PlacePanels();
}

void TForm1::RefreshRows(std::size_t first, std::size_t end) {
    // Needs first to be no greater than end, as the difference is unsigned. A count equal to the
    // limit is still done row by row.
    if (end - first > kListChangesBeforeRebuild)
        RebuildRows(true);
    else
        RefreshRowTexts(first, end);
}

// A list box has no message to change a row's text, so each row is deleted and inserted again at
// the same index. The number of rows stays the same after each turn, so the later indexes hold.
void TForm1::RefreshRowTexts(std::size_t first, std::size_t end) {
    const LRESULT top = SendMessageW(ListBox1, LB_GETTOPINDEX, 0, 0);
    SendMessageW(ListBox1, WM_SETREDRAW, FALSE, 0);
    for (std::size_t row = first; row < end; ++row) {
        // Read before the deletion, which takes the selection with it.
        const bool selected = SendMessageW(ListBox1, LB_GETSEL, row, 0) > 0;
        SendMessageW(ListBox1, LB_DELETESTRING, row, 0);
        SendMessageW(ListBox1, LB_INSERTSTRING, row,
                     reinterpret_cast<LPARAM>(Wide(FileRowText(files_.Entries()[row])).c_str()));
        if (selected) SendMessageW(ListBox1, LB_SETSEL, TRUE, row);
    }
    // The deletions may have scrolled the list, so its first visible row is put back while drawing
    // is still off.
    SendMessageW(ListBox1, LB_SETTOPINDEX, top, 0);
    SendMessageW(ListBox1, WM_SETREDRAW, TRUE, 0);
    // What changed while drawing was off has not been painted, so the list is drawn anew.
    InvalidateRect(ListBox1, nullptr, TRUE);
}

// Empties the list and fills it again from files_. Keeping the selection goes by row number, so it
// suits changed names but not removed or moved rows.
void TForm1::RebuildRows(bool keepSelection) {
    const std::vector<std::size_t> selected =
        keepSelection ? SelectedRows() : std::vector<std::size_t>();
    // The caret and the first visible row are read now, because LB_RESETCONTENT loses them.
    const LRESULT caret = SendMessageW(ListBox1, LB_GETCARETINDEX, 0, 0);
    const LRESULT top = SendMessageW(ListBox1, LB_GETTOPINDEX, 0, 0);
    SendMessageW(ListBox1, WM_SETREDRAW, FALSE, 0);
    SendMessageW(ListBox1, LB_RESETCONTENT, 0, 0);
    // An estimate of the text's memory: a name of 9 characters adds (9 + 1) * 2 = 20 bytes. The
    // list reserves it in one go instead of growing row by row, and can still grow if it falls
    // short.
    std::size_t bytes = 0;
    for (const FileEntry& entry : files_.Entries())
        bytes += (entry.name.size() + 1) * sizeof(wchar_t);
    SendMessageW(ListBox1, LB_INITSTORAGE, files_.Count(), static_cast<LPARAM>(bytes));
    for (const FileEntry& entry : files_.Entries())
        SendMessageW(ListBox1, LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(Wide(FileRowText(entry)).c_str()));
    if (keepSelection) {
        // Rows 2, 3, 4 and 7 take two messages, one for 2 to 4 and one for 7, not one for each
        // row.
        for (const RowRun& run : RowRuns(selected))
            SendMessageW(ListBox1, LB_SELITEMRANGEEX, run.first, run.last);
        if (caret >= 0) SendMessageW(ListBox1, LB_SETCARETINDEX, caret, TRUE);
        // Comes last, since setting the caret may scroll the list to show it.
        SendMessageW(ListBox1, LB_SETTOPINDEX, top, 0);
    }
    SendMessageW(ListBox1, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(ListBox1, nullptr, TRUE);
}

// Brings the list's own copy of the names up to date, which RenameRow leaves as it was. The rows
// need not be adjacent, so each is refreshed as a range of one, and above the limit a single
// rebuild replaces them all.
void TForm1::SettleRenamedRows(const std::vector<std::size_t>& rows) {
    if (rows.size() > kListChangesBeforeRebuild) {
        RebuildRows(true);
        return;
    }
    for (const std::size_t row : rows) RefreshRowTexts(row, row + 1);
}
