#include "win32/Unit4.h"

std::optional<morvane::ClearOption> AskClearOption(HWND) {
    return morvane::ClearOption::BothPanels;
}
