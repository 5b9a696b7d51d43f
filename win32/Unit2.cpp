#include "win32/Unit2.h"

void ShowAbout(HWND owner, morvane::Platform&) {
    MessageBoxW(owner, L"Version 2.1", L"About", MB_OK);
}
