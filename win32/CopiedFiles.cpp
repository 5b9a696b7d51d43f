#include "win32/CopiedFiles.h"

#include "win32/DropIntake.h"

std::vector<std::string> CopiedFilePaths(HWND owner) {
    std::vector<std::string> paths;
    if (!IsClipboardFormatAvailable(CF_HDROP) || !OpenClipboard(owner)) return paths;
    // The clipboard keeps the handle: it is read, not released.
    if (const HANDLE drop = GetClipboardData(CF_HDROP))
        paths = DroppedPaths(static_cast<HDROP>(drop));
    CloseClipboard();
    return paths;
}
