// Morvane on Windows: renames a batch of files to a list of new titles.

#include <windows.h>

#include <commctrl.h>
#include <ole2.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "win32/Look.h"
#include "win32/Unit1.h"
#include "win32/Win32Platform.h"

namespace {

// The files and folders named on the command line, as Explorer's "Rename with Morvane" passes the
// selected items: each made a full path, kept in order.
std::vector<std::string> PathsNamed() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> paths;
    for (int i = 1; i < count; ++i) {
        std::wstring full(GetFullPathNameW(arguments[i], 0, nullptr, nullptr), L'\0');
        const DWORD length =
            GetFullPathNameW(arguments[i], static_cast<DWORD>(full.size()), full.data(), nullptr);
        full.resize(length);
        paths.push_back(Narrow(length > 0 ? full : std::wstring(arguments[i])));
    }
    LocalFree(arguments);
    return paths;
}

// Runs until the main window closes: messages, and the folder watch's changes between them.
int RunMessageLoop(TForm1& form) {
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) return static_cast<int>(message.wParam);
            if (form.TranslateKeys(message)) continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        const std::vector<HANDLE>& watched = form.WatchHandles();
        const auto count = static_cast<DWORD>(watched.size());
        const DWORD woken = MsgWaitForMultipleObjectsEx(count, watched.data(), INFINITE,
                                                        QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woken - WAIT_OBJECT_0 < count) form.FolderChanged(woken - WAIT_OBJECT_0);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    OleInitialize(nullptr);  // for drops from Explorer
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    Win32Platform platform;
    int status = 0;
    {
        TForm1 form1(instance, platform);
        form1.ListAtStart(PathsNamed());
        form1.Show(showCommand);
        status = RunMessageLoop(form1);
    }
    OleUninitialize();
    return status;
}
