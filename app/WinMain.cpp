// Morvane on Windows: renames a batch of files to a list of new titles.

#include <windows.h>

#include "win32/Unit1.h"
#include "win32/Win32Platform.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    Win32Platform platform;
    TForm1 form1(instance, platform);
    ShowWindow(form1.Handle(), showCommand);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
