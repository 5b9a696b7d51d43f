// Ctrl+V on the file list, drawn with the Windows API: the files Explorer copied join the list.
// The window logic decides what they add.

#include "win32/CopiedFiles.h"
#include "win32/Unit1.h"

void TForm1::PasteFiles() {
    logic_.PasteFiles({CopiedFilePaths(window_)});
}
