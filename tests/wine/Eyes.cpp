// The eyes of the suite under Wine: prints what a person sees of another program's windows, read
// from outside through the messages every Windows control answers. Controls are not X windows
// under Wine, so this is how the suite reads them.
//
// Usage: wine_eyes windows           every visible top-level window
//        wine_eyes window SELECTOR   one visible top-level window and everything in it; SELECTOR
//                                    is a class name ("TForm1", "#32770") or a handle ("0x1a2b")
//        wine_eyes clipboard         the clipboard's text as Windows programs get it (X programs
//                                    are handed it with LF for CR LF)
// One fact per line, fields separated by one space, the text last (it may hold spaces):
//   window HANDLE CLASS LEFT TOP WIDTH HEIGHT CLIENT_WIDTH CLIENT_HEIGHT FLAGS CAPTION
//   control ID CLASS LEFT TOP WIDTH HEIGHT FLAGS TEXT
//   row ID INDEX FLAGS LEFT TOP WIDTH HEIGHT TEXT       (a list box's rows)
//   line ID INDEX LEFT TOP TEXT                         (an edit control's lines, where they start)
//   part ID INDEX TEXT                                  (a status bar's parts)
//   clipboard TEXT
// Positions are on the screen, sizes the outer ones. FLAGS holds a letter for each that applies,
// "-" for none: v visible, d disabled, t topmost, a the active window, f has the keyboard focus,
// c checked, s selected. Texts are UTF-8 (a lone surrogate kept as its own three bytes); control
// characters are written \r, \n, \t or \xHH. Exits 1 when no window matches or the clipboard
// holds no text.

#include <windows.h>

#include <commctrl.h>
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Utf8.h"

namespace {

// Long enough for a window that is busy repainting; a hung one fails the read.
constexpr UINT kAnswerMs = 3000;

LRESULT Ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kAnswerMs, &result))
        return -1;
    return static_cast<LRESULT>(result);
}

// UTF-8 of UTF-16 as it stands, control characters escaped: a lone surrogate becomes its own
// three bytes rather than a replacement character, so a name that is no valid UTF-16 still reads
// back as itself.
void AppendEscaped(std::string& out, const std::wstring& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        if (code < 0x20 || code == 0x7F) {
            static const char* const named[] = {"\\t", "\\n", nullptr, nullptr, "\\r"};
            const char* name = code >= 9 && code <= 13 ? named[code - 9] : nullptr;
            char escaped[8];
            if (!name)
                std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(code));
            out += name ? name : escaped;
        } else {
            morvane::AppendUtf8(out, code);
        }
    }
}

void Print(const std::string& fields, const std::wstring& text) {
    std::string line = fields + ' ';
    AppendEscaped(line, text);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
}

std::string Fields(std::initializer_list<long long> numbers) {
    std::string out;
    for (const long long number : numbers) out += ' ' + std::to_string(number);
    return out;
}

std::string Flags(std::initializer_list<std::pair<bool, char>> flags) {
    std::string out;
    for (const auto& [set, letter] : flags) {
        if (set) out += letter;
    }
    return out.empty() ? "-" : out;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

bool IsClass(HWND window, const wchar_t* name) {
    return lstrcmpiW(ClassOf(window).c_str(), name) == 0;
}

std::string Narrow(const std::wstring& text) {
    std::string out;
    AppendEscaped(out, text);
    return out;
}

// WM_GETTEXT rather than GetWindowText: an edit control keeps its text to itself.
std::wstring TextOf(HWND window) {
    const LRESULT length = Ask(window, WM_GETTEXTLENGTH);
    if (length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = Ask(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus
                                                                              : nullptr;
}

void PrintWindow(HWND window) {
    RECT r{}, client{};
    GetWindowRect(window, &r);
    GetClientRect(window, &client);
    char handle[32];
    std::snprintf(handle, sizeof handle, "0x%llx",
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
    const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    const std::string flags = Flags({{IsWindowVisible(window) != 0, 'v'},
                                     {!IsWindowEnabled(window), 'd'},
                                     {(exStyle & WS_EX_TOPMOST) != 0, 't'},
                                     {GetForegroundWindow() == window, 'a'}});
    Print("window " + std::string(handle) + ' ' + Narrow(ClassOf(window)) +
              Fields({r.left, r.top, r.right - r.left, r.bottom - r.top, client.right,
                      client.bottom}) +
              ' ' + flags,
          TextOf(window));
}

void PrintRows(HWND list, int id) {
    const LRESULT count = Ask(list, LB_GETCOUNT);
    for (LRESULT row = 0; row < count; ++row) {
        const LRESULT length = Ask(list, LB_GETTEXTLEN, row);
        std::wstring text(length > 0 ? static_cast<std::size_t>(length) + 1 : 1, L'\0');
        const LRESULT copied = Ask(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(&text[0]));
        text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
        RECT r{};
        Ask(list, LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r));
        MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&r), 2);
        Print("row" + Fields({id, row}) + ' ' + Flags({{Ask(list, LB_GETSEL, row) > 0, 's'}}) +
                  Fields({r.left, r.top, r.right - r.left, r.bottom - r.top}),
              text);
    }
}

// Each line is cut from the text WM_GETTEXT read: EM_GETLINE is not asked across processes,
// since Wine 8 sizes its answer from a word before the buffer and can send back tens of
// kilobytes, which breaks the program's connection to the Wine server.
void PrintLines(HWND edit, int id, const std::wstring& text) {
    const LRESULT count = Ask(edit, EM_GETLINECOUNT);
    for (LRESULT line = 0; line < count; ++line) {
        const LRESULT start = Ask(edit, EM_LINEINDEX, line);
        if (start < 0) break;
        // The index in wParam and the point in the result.
        const LRESULT packed = Ask(edit, EM_POSFROMCHAR, start);
        POINT at{static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))};
        ClientToScreen(edit, &at);
        const LRESULT length = std::max<LRESULT>(Ask(edit, EM_LINELENGTH, start), 0);
        // The text may have changed since it was read; a later look sees it settled.
        const std::size_t from = std::min<std::size_t>(start, text.size());
        Print("line" + Fields({id, line, at.x, at.y}), text.substr(from, length));
    }
}

// A status bar's texts live in its own process, and the system carries no SB_GETTEXT across:
// the text is asked into a buffer lent inside that process and read from there.
void PrintParts(HWND bar, int id) {
    const LRESULT parts = Ask(bar, SB_GETPARTS);
    DWORD processId = 0;
    GetWindowThreadProcessId(bar, &processId);
    const HANDLE process =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (!process) return;
    for (LRESULT part = 0; part < parts; ++part) {
        const LRESULT info = Ask(bar, SB_GETTEXTLENGTHW, part);
        if (info < 0 || (HIWORD(info) & SBT_OWNERDRAW)) {
            Print("part" + Fields({id, part}), L"");
            continue;
        }
        const SIZE_T bytes = (LOWORD(info) + 1) * sizeof(wchar_t);
        void* lent = VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT, PAGE_READWRITE);
        std::wstring text(LOWORD(info) + 1, L'\0');
        if (lent && Ask(bar, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(lent)) >= 0)
            ReadProcessMemory(process, lent, &text[0], bytes, nullptr);
        if (lent) VirtualFreeEx(process, lent, 0, MEM_RELEASE);
        text.resize(LOWORD(info));
        Print("part" + Fields({id, part}), text);
    }
    CloseHandle(process);
}

struct Controls {
    HWND focus;
};

BOOL CALLBACK PrintControl(HWND control, LPARAM context) {
    const HWND focus = reinterpret_cast<Controls*>(context)->focus;
    const int id = GetDlgCtrlID(control);
    RECT r{};
    GetWindowRect(control, &r);
    const bool button = IsClass(control, WC_BUTTONW);
    const std::string flags = Flags({{IsWindowVisible(control) != 0, 'v'},
                                     {!IsWindowEnabled(control), 'd'},
                                     {control == focus, 'f'},
                                     {button && Ask(control, BM_GETCHECK) == BST_CHECKED, 'c'}});
    const std::wstring text = TextOf(control);
    Print("control" + Fields({id}) + ' ' + Narrow(ClassOf(control)) +
              Fields({r.left, r.top, r.right - r.left, r.bottom - r.top}) + ' ' + flags,
          text);
    if (IsClass(control, WC_LISTBOXW)) PrintRows(control, id);
    if (IsClass(control, WC_EDITW)) PrintLines(control, id, text);
    if (IsClass(control, STATUSCLASSNAMEW)) PrintParts(control, id);
    return TRUE;
}

std::vector<HWND> VisibleTopWindows() {
    std::vector<HWND> windows;
    EnumWindows(
        [](HWND window, LPARAM found) {
            if (IsWindowVisible(window))
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

bool Matches(HWND window, const std::wstring& selector) {
    if (selector.rfind(L"0x", 0) == 0)
        return reinterpret_cast<UINT_PTR>(window) == std::wcstoull(selector.c_str(), nullptr, 16);
    return lstrcmpiW(ClassOf(window).c_str(), selector.c_str()) == 0;
}

bool PrintClipboard() {
    if (!OpenClipboard(nullptr)) return false;
    const HANDLE data = GetClipboardData(CF_UNICODETEXT);
    const auto* text = data ? static_cast<const wchar_t*>(GlobalLock(data)) : nullptr;
    if (text) {
        Print("clipboard", text);
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text != nullptr;
}

int Usage() {
    std::fputs("usage: wine_eyes windows | window CLASS|0xHANDLE | clipboard\n", stderr);
    return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    _setmode(_fileno(stdout), _O_BINARY);
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"windows" && argc == 2) {
        for (const HWND window : VisibleTopWindows()) PrintWindow(window);
        return 0;
    }
    if (command == L"clipboard" && argc == 2) return PrintClipboard() ? 0 : 1;
    if (command != L"window" || argc != 3) return Usage();
    for (const HWND window : VisibleTopWindows()) {
        if (!Matches(window, argv[2])) continue;
        PrintWindow(window);
        Controls controls{FocusOf(window)};
        EnumChildWindows(window, PrintControl, reinterpret_cast<LPARAM>(&controls));
        return 0;
    }
    return 1;
}
