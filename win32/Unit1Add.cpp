// Files added from inside the window, drawn with the Windows API: Project > Add Files… and Add
// Folder…, Ctrl+V on the file list, and the list's folders opened or its files sorted by date.
// The window logic decides what each adds.

#include "core/PastedFiles.h"
#include "win32/CopiedFiles.h"
#include "win32/Unit1.h"

void TForm1::AddFiles1Click() {
    logic_.AddFiles();
}

void TForm1::AddFolder1Click() {
    logic_.AddFolder();
}

// Explorer offers copied files as a drop handle on the clipboard.
void TForm1::PasteFiles() {
    morvane::PastedFiles pasted;
    if (IsClipboardFormatAvailable(CF_HDROP) && OpenClipboard(window_)) {
        if (HANDLE drop = GetClipboardData(CF_HDROP))
            pasted.paths = DroppedPaths(static_cast<HDROP>(drop));
        CloseClipboard();
    }
    logic_.PasteFiles(pasted);
}

void TForm1::SortByDate1Click() {
    logic_.SortByDate();
}

void TForm1::ListFilesInside1Click() {
    logic_.ListFilesInside(SelectedRows());
}
