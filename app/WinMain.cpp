// Morvane on Windows: renames a batch of files to a list of new titles.

#include <windows.h>

#include <commctrl.h>
#include <ole2.h>
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "shell/ShellOptions.h"
#include "win32/ExplorerSelection.h"
#include "win32/Look.h"
#include "win32/Unit1.h"
#include "win32/Win32Platform.h"

namespace {

std::vector<std::wstring> Arguments() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> named(arguments + std::min(count, 1), arguments + count);
    LocalFree(arguments);
    return named;
}

std::string FullPath(const std::wstring& path) {
    std::wstring full(GetFullPathNameW(path.c_str(), 0, nullptr, nullptr), L'\0');
    const DWORD length =
        GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    full.resize(length);
    return Narrow(length > 0 ? full : path);
}

// The files and folders named on the command line, or gathered from the processes Explorer's
// "Rename with Morvane" starts for its selection: each made a full path, kept in order. Nothing
// when this process handed its items to another window.
std::optional<std::vector<std::string>> PathsNamed() {
    const std::optional<std::vector<std::wstring>> named = PathsToList(Arguments());
    if (!named) return std::nullopt;
    std::vector<std::string> paths;
    paths.reserve(named->size());
    for (const std::wstring& path : *named) paths.push_back(FullPath(path));
    return paths;
}

bool HasStandardHandle(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// A program built for the window has no console of its own: output that is not redirected goes
// to the console it was started from, if any.
void UseParentConsole() {
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    SetConsoleOutputCP(CP_UTF8);
    if (!HasStandardHandle(STD_OUTPUT_HANDLE)) std::freopen("CONOUT$", "w", stdout);
    if (!HasStandardHandle(STD_ERROR_HANDLE)) std::freopen("CONOUT$", "w", stderr);
    if (!HasStandardHandle(STD_INPUT_HANDLE)) std::freopen("CONIN$", "r", stdin);
}

// Help, the version, a mistake or a command run from a shell ends the program on the console,
// without a window; its exit status, or nothing when the window is to open.
std::optional<int> RunWithoutWindow(const std::vector<std::wstring>& wide) {
    std::vector<std::string> arguments;
    arguments.reserve(wide.size());
    for (const std::wstring& argument : wide) arguments.push_back(Narrow(argument));
    const morvane::ShellOptions options = morvane::ReadShellOptions(arguments);
    if (options.mistakes.empty() && options.command == morvane::ShellCommand::Window)
        return std::nullopt;
    UseParentConsole();
    // Titles and lists are read as their bytes: a zero byte or a Ctrl+Z ends no list.
    _setmode(_fileno(stdin), _O_BINARY);
    const StartRequest request = ReadCommandLine(arguments, std::cin, std::cout, std::cerr);
    std::cout.flush();
    std::cerr.flush();
    return request.exitStatus.value_or(morvane::kExitDone);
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
    if (const std::optional<int> status = RunWithoutWindow(Arguments())) return *status;
    OleInitialize(nullptr);  // for drops from Explorer
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    std::optional<std::vector<std::string>> paths = PathsNamed();
    if (!paths) {
        OleUninitialize();
        return 0;
    }
    Win32Platform platform;
    int status = 0;
    {
        TForm1 form1(instance, platform);
        form1.ListAtStart(std::move(*paths));
        form1.Show(showCommand);
        status = RunMessageLoop(form1);
    }
    OleUninitialize();
    return status;
}
