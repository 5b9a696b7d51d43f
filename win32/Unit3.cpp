/*
 * Builds the modal Help window and runs it until it is closed. ShowHelp makes a TForm3, whose
 * constructor registers the panel's window class, creates the panel, fills it with a static
 * control for each help text and adds the OK button below. The panel has its own window procedure
 * because a static control asks its parent for its colours. OK, Enter and Esc all close the
 * window.
 */
#include "win32/Unit3.h"

#include "core/WideText.h"
#include "win32/ControlIds.h"
#include "win32/FixedWindow.h"
#include "win32/Look.h"
#include "window/HelpText.h"

namespace {

constexpr wchar_t kPanelClass[] = L"TPanel";

// Panel1: white and lowered by a sunken edge one pixel deep, drawn inside it so that its texts
// stand where the design puts them; its texts black on white.
LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        // BeginPaint marks the area as painted, without which WM_PAINT would keep coming, and has
        // the class's white brush erase the background first.
        const HDC canvas = BeginPaint(panel, &paint);
        RECT edge{};
        GetClientRect(panel, &edge);
        DrawEdge(canvas, &edge, BDR_SUNKENOUTER, BF_RECT);
        EndPaint(panel, &paint);
        return 0;
    }
    if (message == WM_CTLCOLORSTATIC) {
        const auto canvas = reinterpret_cast<HDC>(wParam);
        SetBkColor(canvas, RGB(255, 255, 255));
        SetTextColor(canvas, RGB(0, 0, 0));
        // Fills the background behind the text; a stock brush belongs to the system, so nothing
        // has to delete it.
        return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    }
    return DefWindowProcW(panel, message, wParam, lParam);
}

void RegisterPanelClass() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // The class outlives the window, so from the second showing on it is found here and not
    // registered again.
    if (GetClassInfoExW(instance, kPanelClass, &windowClass)) return;
    windowClass.lpfnWndProc = PanelProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = kPanelClass;
    RegisterClassExW(&windowClass);
}

// Only Wrap breaks lines at the box's width; text of the other two is cut off at its right edge.
DWORD StyleOf(morvane::HelpFit fit) {
    switch (fit) {
        case morvane::HelpFit::Wrap:
            return SS_LEFT;
        case morvane::HelpFit::OneLine:
        case morvane::HelpFit::Content:
            break;
    }
    return SS_LEFTNOWORDWRAP;
}

class TForm3 : public FixedWindow {
public:
    explicit TForm3(HWND owner)
        : FixedWindow(owner, {L"TForm3", morvane::WideForDisplay(morvane::kHelpCaption),
                              morvane::kHelpWindow, Placement::OnDesktop}) {
        // Has to come before the panel is added: no window can be created of an unregistered
        // class.
        RegisterPanelClass();
        const HWND panel = AddControl(kPanelClass, L"", WS_CLIPCHILDREN, {8, 8, 8 + 505, 8 + 265},
                                      win32ids::HelpPanel1);
        AddHelpTexts(panel, PixelFont(Wide(morvane::kHelpTextFont.face).c_str(),
                                      morvane::kHelpTextFont.pixels));
        ok_ = AddControl(L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP,
                         {224, 286, 224 + 75, 286 + 25}, win32ids::HelpButton1);
    }

private:
    void AddHelpTexts(HWND panel, HFONT font) {
        for (const morvane::HelpText& help : morvane::kHelpTexts) {
            const std::wstring text = morvane::WideForDisplay(help.text);
            RECT box{help.left, help.top, help.left + help.width, help.top + help.height};
            // Replaces the size set above: left 20 and a text 130 wide give a right edge of 150.
            if (help.fit == morvane::HelpFit::Content) {
                // One line as high as the font's, as wide as the text.
                box.right = help.left + TextSize(text, font).cx;
                box.bottom = help.top + 16;
            }
            // SS_NOPREFIX shows an ampersand as it stands instead of underlining the next letter.
            AddControl(L"STATIC", text, StyleOf(help.fit) | SS_NOPREFIX, box,
                       win32ids::HelpLabel0 + help.label, panel, font);
        }
    }

    void OnShow() override { SetFocus(ok_); }

    void OnCommand(int id) override {
        if (id == win32ids::HelpButton1 || id == IDOK || id == IDCANCEL) Close();
    }

    HWND ok_ = nullptr;
};

}  // namespace

void ShowHelp(HWND owner) {
    TForm3 help(owner);
    help.ShowModal();
}
