#pragma once
// Files copied in Explorer, as the clipboard holds them: a drop handle (CF_HDROP).

#include <windows.h>

#include <string>
#include <vector>

// The copied files' paths in the order Explorer gave them; none when the clipboard holds no
// files or cannot be opened.
std::vector<std::string> CopiedFilePaths(HWND owner);
