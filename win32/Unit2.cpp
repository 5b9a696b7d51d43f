#include "win32/Unit2.h"

#include "core/WideText.h"
#include "win32/ControlIds.h"
#include "win32/FixedWindow.h"
#include "win32/Pictures.h"
#include "win32/Resources.h"
#include "window/AboutText.h"

namespace {

constexpr wchar_t kLinkClass[] = L"TImage";

// Image2: a clickable area that paints nothing, so the banner under it shows the address it
// opens. Its window text is that address. A click is a left-button release inside it, as with a
// push button; it tells its parent as a button would.
LRESULT CALLBACK LinkProc(HWND area, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // Answering 1 says the background is already erased, so the pixels of the banner stay as
        // they are.
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            // The empty BeginPaint and EndPaint pair marks the area as painted; without it Windows
            // would keep sending WM_PAINT.
            BeginPaint(area, &paint);
            EndPaint(area, &paint);
            return 0;
        }
        case WM_LBUTTONDOWN:
            // Capture brings the release here even when the pointer has left the area, and lets
            // the release below ignore a press that began elsewhere.
            SetCapture(area);
            return 0;
        case WM_LBUTTONUP: {
            if (GetCapture() != area) return 0;
            ReleaseCapture();
            RECT inside{};
            GetClientRect(area, &inside);
            // Under capture the pointer can be left of or above the area, so the coordinates are
            // signed: x = -5 arrives as 65531 in the low word, and the cast makes it -5 again.
            const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            if (PtInRect(&inside, at)) {
                SendMessageW(GetParent(area), WM_COMMAND,
                             MAKEWPARAM(GetDlgCtrlID(area), BN_CLICKED),
                             reinterpret_cast<LPARAM>(area));
            }
            return 0;
        }
        default:
            return DefWindowProcW(area, message, wParam, lParam);
    }
}

void RegisterLinkClass() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // A class stays registered for the life of the process, so a second showing finds it here and
    // stops.
    if (GetClassInfoExW(instance, kLinkClass, &windowClass)) return;
    windowClass.lpfnWndProc = LinkProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_HAND);
    windowClass.lpszClassName = kLinkClass;
    RegisterClassExW(&windowClass);
}

class TForm2 : public FixedWindow {
public:
    TForm2(HWND owner, morvane::Desktop& desktop)
        : FixedWindow(owner, {L"TForm2", morvane::WideForDisplay(morvane::kAboutCaption),
                              morvane::kAboutWindow, Placement::OverOwner}),
          desktop_(desktop),
          banner_(LoadPicture(IDR_BANNER_PNG)) {
        // Paints its own strip over the banner, in the window's colour.
        AddControl(L"STATIC", morvane::WideForDisplay(morvane::AboutVersionLine()),
                   SS_CENTER | SS_NOPREFIX, {112, 28, 112 + 193, 28 + 13}, win32ids::AboutLabel1);
        RegisterLinkClass();
        AddControl(kLinkClass, morvane::WideForDisplay(morvane::kMakerWebPage), 0,
                   {118, 62, 118 + 177, 62 + 30}, win32ids::AboutImage2);
        ok_ = AddControl(L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP,
                         {128, 104, 128 + 75, 104 + 25}, win32ids::AboutButton1);
    }
    ~TForm2() override {
        if (banner_) DeleteObject(banner_);
    }

private:
    void OnShow() override { SetFocus(ok_); }

    void OnCommand(int id) override {
        if (id == win32ids::AboutImage2) {
            desktop_.OpenWebPage(morvane::kMakerWebPage);
        } else if (id == win32ids::AboutButton1 || id == IDOK || id == IDCANCEL) {
            Close();
        }
    }

    bool OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override {
        // The picture takes the top 103 units of the layout; the OK button starts just below, at
        // 104.
        if (message == WM_PAINT) {
            PAINTSTRUCT paint;
            const HDC canvas = BeginPaint(Handle(), &paint);
            // Image1, at the top-left and as large as its picture.
            if (banner_) DrawPicture(canvas, banner_, {0, 0, Scaled(323), Scaled(103)});
            EndPaint(Handle(), &paint);
            result = 0;
            return true;
        }
        if (message == WM_CTLCOLORSTATIC) {
            // Label1 is not transparent: it paints its strip in the button face.
            const auto canvas = reinterpret_cast<HDC>(wParam);
            SetBkColor(canvas, GetSysColor(COLOR_BTNFACE));
            SetTextColor(canvas, GetSysColor(COLOR_BTNTEXT));
            // The brush fills the label behind its text, so it matches the text background set
            // above. It belongs to the system and must not be deleted.
            result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
            return true;
        }
        return false;
    }

    morvane::Desktop& desktop_;
    // Owned: the destructor deletes it. It may be null, and then no picture is drawn.
    HBITMAP banner_;
    HWND ok_ = nullptr;
};

}  // namespace

void ShowAbout(HWND owner, morvane::Desktop& desktop) {
    TForm2 about(owner, desktop);
    about.ShowModal();
}
