#include "win32/Win32Platform.h"

#include <mmsystem.h>
#include <shellapi.h>

#include <cctype>
#include <chrono>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "core/AlertPlacement.h"
#include "core/FileLookup.h"
#include "core/NativeRename.h"
#include "core/WideText.h"
#include "win32/QuestionBox.h"

namespace {

// The coordinates every alert offset is given in: a screen of 96 dots per inch.
constexpr int kDesignDpi = 96;

// A RECT holds edges, a WindowRect a corner and a size: 100, 50, 900, 650 becomes 100, 50, 800,
// 600.
morvane::WindowRect RectOf(const RECT& rect) {
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// Places the message box this thread shows next, as the system activates it: the moment it has
// its final size and is not yet on the screen.
class AlertPlacer {
public:
    AlertPlacer(morvane::ScreenPoint centre, int dx, int dy) : centre_(centre), dx_(dx), dy_(dy) {
        current_ = this;
        hook_ = SetWindowsHookExW(WH_CBT, &AlertPlacer::OnCbt, nullptr, GetCurrentThreadId());
    }
    ~AlertPlacer() {
        if (hook_) UnhookWindowsHookEx(hook_);
        current_ = nullptr;
    }
    AlertPlacer(const AlertPlacer&) = delete;
    AlertPlacer& operator=(const AlertPlacer&) = delete;

private:
    static LRESULT CALLBACK OnCbt(int code, WPARAM wParam, LPARAM lParam) {
        AlertPlacer* const placement = current_;
        if (code == HCBT_ACTIVATE && placement && !placement->placed_ &&
            IsMessageBox(reinterpret_cast<HWND>(wParam))) {
            placement->placed_ = true;
            placement->Place(reinterpret_cast<HWND>(wParam));
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    // "#32770" is the system's window class for dialogs, message boxes included. A longer class
    // name is cut to seven characters, so it cannot match these six by accident.
    static bool IsMessageBox(HWND window) {
        wchar_t name[8] = {};
        GetClassNameW(window, name, 8);
        return std::wstring_view(name) == L"#32770";
    }

    // Works in screen coordinates, with the work area of the monitor nearest the box. The zero
    // width and height are ignored because of SWP_NOSIZE.
    void Place(HWND box) const {
        RECT frame{};
        GetWindowRect(box, &frame);
        MONITORINFO monitor{};
        // GetMonitorInfoW fails unless the size is filled in first.
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTONEAREST), &monitor);
        const morvane::ScreenPoint topLeft =
            morvane::AlertTopLeft(centre_, dx_, dy_, RectOf(monitor.rcWork),
                                  frame.right - frame.left, frame.bottom - frame.top);
        SetWindowPos(box, nullptr, topLeft.x, topLeft.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    static thread_local AlertPlacer* current_;
    morvane::ScreenPoint centre_;
    int dx_;
    int dy_;
    HHOOK hook_ = nullptr;
    bool placed_ = false;  // only the box itself, not a window it activates in turn
};

thread_local AlertPlacer* AlertPlacer::current_ = nullptr;

// The offsets are the design's pixels; the window and its alerts grow with the screen's.
int Scaled(int designPixels, HWND window) {
    // Without a window, or when its DPI cannot be read, the offset stays unscaled. At 144 DPI an
    // offset of 161 gives 241.5, which MulDiv rounds to 242.
    const UINT dpi = window ? GetDpiForWindow(window) : 0;
    return dpi ? MulDiv(designPixels, static_cast<int>(dpi), kDesignDpi) : designPixels;
}

// FormatMessageW allocates the buffer, which LocalFree must release once the text is copied. An
// error without a text gives an empty string.
std::wstring SystemMessage(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring message(buffer, length);
    LocalFree(buffer);
    // System messages end in a line break; with it gone, ShowErrorBox can see whether the text
    // ends in a full stop.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r')) {
        message.pop_back();
    }
    return message;
}

// The clipboard is one for the whole desktop: another program may hold it for a moment.
bool OpenClipboardSoon(HWND owner) {
    // Ten tries with 10 ms between them hold up the calling thread for about a tenth of a second
    // at worst.
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (OpenClipboard(owner)) return true;
        Sleep(10);
    }
    return false;
}

// Puts text on the opened clipboard: 0 when done, else the system's error.
DWORD PutOnClipboard(const std::wstring& text) {
    // Emptying also makes the window that opened the clipboard its owner, so it comes before the
    // new data is set.
    if (!EmptyClipboard()) return GetLastError();
    // CF_UNICODETEXT needs the terminating null: "ab" takes (2 + 1) * 2 = 6 bytes.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory) return GetLastError();
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    // Once this succeeds the memory belongs to the system and must not be freed here. After a
    // failure it is still ours, and the error is read before GlobalFree can change it.
    if (SetClipboardData(CF_UNICODETEXT, memory)) return 0;
    const DWORD error = GetLastError();
    GlobalFree(memory);
    return error;
}

bool IsWebAddress(std::string_view url) {
    const auto startsWith = [url](std::string_view scheme) {
        if (url.size() <= scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

std::int64_t SteadyMilliseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

// Long work takes the thread's messages as a modal window would: what another thread sends and
// every paint are answered, so the system never marks the window "Not Responding"; the keys and
// clicks given meanwhile are dropped, and whatever else waits (timers, the program's own
// messages) waits for the work to end.
void AnswerWithoutInput() {
    MSG message;
    for (const auto& [first, last] :
         {std::pair{WM_KEYFIRST, WM_KEYLAST}, std::pair{WM_MOUSEFIRST, WM_MOUSELAST},
          std::pair{WM_NCMOUSEMOVE, WM_NCXBUTTONDBLCLK}}) {
        while (PeekMessageW(&message, nullptr, first, last, PM_REMOVE | PM_NOYIELD)) {
        }
    }
    while (PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE | PM_NOYIELD)) {
        DispatchMessageW(&message);
    }
}

}  // namespace

std::error_code Win32Platform::RenameFile(const std::string& from, const std::string& to,
                                          const morvane::FileIdentity& file) {
    return morvane::RenameIfStill(from, to, file);
}

std::vector<std::optional<morvane::FileIdentity>> Win32Platform::IdentifyFiles(
    const std::vector<std::string_view>& paths) {
    return morvane::IdentifyFiles(paths);
}

void Win32Platform::PlayAlertSound() {
    // Returns at once; a machine without sound stays silent.
    PlaySoundW(L"SystemExclamation", nullptr, SND_ALIAS | SND_ASYNC);
}

// Measured afresh on each call, so it follows a window that has been moved.
morvane::ScreenPoint Win32Platform::AlertCentre() {
    RECT frame{};
    GetWindowRect(mainWindow_, &frame);
    return morvane::CentreOf(RectOf(frame));
}

void Win32Platform::CentredAlert(morvane::AlertKind kind, const std::string& text,
                                 morvane::ScreenPoint centre, int dx, int dy) {
    const bool error = kind == morvane::AlertKind::Error;
    const std::wstring shown = morvane::WideForDisplay(morvane::AlertDisplayText(text));
    const AlertPlacer placement(centre, Scaled(dx, mainWindow_), Scaled(dy, mainWindow_));
    // One "OK" button, which Enter and Esc press alike.
    MessageBoxW(mainWindow_, shown.c_str(), error ? L"Error" : L"Information",
                MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
}

std::size_t Win32Platform::Ask(const morvane::Question& question) {
    return AskQuestion(mainWindow_, question);
}

void Win32Platform::BatchProgress(std::size_t done, std::size_t total) {
    Show(pace_.Report(done, total, SteadyMilliseconds()), done, total);
}

void Win32Platform::CheckProgress(std::size_t done, std::size_t total) {
    Show(pace_.Checking(done, total, SteadyMilliseconds()), done, total);
}

void Win32Platform::Show(const morvane::BatchPace::Step& step, std::size_t done,
                         std::size_t total) {
    if (!step.repaint) return;
    if (showStatus_ && step.status) showStatus_(*step.status);
    if (repaint_) repaint_(done, total);
    AnswerWithoutInput();
}

void Win32Platform::SetClipboardText(const std::string& text) {
    if (!OpenClipboardSoon(mainWindow_)) {
        ShowErrorBox(morvane::Utf8FromWide(SystemMessage(GetLastError())));
        return;
    }
    const DWORD error = PutOnClipboard(morvane::WideForDisplay(text));
    // Closed before any error box, which would otherwise keep the clipboard from other programs
    // until the user answered.
    CloseClipboard();
    if (error) ShowErrorBox(morvane::Utf8FromWide(SystemMessage(error)));
}

void Win32Platform::OpenWebPage(const std::string& url) {
    // The shell would as well start a program that any other text names.
    if (!IsWebAddress(url)) return;
    ShellExecuteW(mainWindow_, L"open", morvane::WideForDisplay(url).c_str(), nullptr, nullptr,
                  SW_SHOWNORMAL);
}

// Not placed by AlertPlacement, so the system chooses its position. "Not found" is shown as "Not
// found."
void Win32Platform::ShowErrorBox(const std::string& text) {
    std::wstring shown = morvane::WideForDisplay(text);
    if (!shown.ends_with(L'.')) shown += L'.';
    MessageBoxW(mainWindow_, shown.c_str(), L"Morvane", MB_OK | MB_ICONERROR);
}
