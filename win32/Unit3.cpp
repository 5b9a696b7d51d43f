#include "win32/Unit3.h"

void ShowHelp(HWND owner) {
    MessageBoxW(owner, L"Help", L"Help", MB_OK);
}
