#pragma once
// The History window: the kept batches and undos, newest first, the files of the one selected,
// Put Back and Save as CSV, as window/HistoryWindow says; the main window's logic runs them.

#include <windows.h>

namespace morvane {
class MainWindow;
}

// Reads the history and shows it modal over owner until it is closed.
void ShowHistory(HWND owner, morvane::MainWindow& logic);
