// The rename button's batch, Undo Last Rename and the recovery at start, as the window logic's
// BatchFlow runs them; here they are drawn. Each shows its alert as soon as its last rename is
// done; the list's own copy of the names and the review follow the renamed rows only after it,
// and the folder watch tells of the renames only then.

#include <utility>

#include "win32/ControlIds.h"
#include "win32/Unit1.h"

// A click leaves the focus where it was before it.
void TForm1::Button1Click() {
    renameButton_->GiveBackFocus();
    logic_.Rename(Narrow(editor_->Text()));
}

void TForm1::ShowStatus(const std::string& text) {
    SetStatusText(text);
}

void TForm1::EnableUndoLastRename(bool enabled) {
    EnableMenuItem(MainMenu1, CommandNumber(morvane::CommandId::UndoLastRename),
                   MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

// After a refused batch, the title its alert named is where the caret is.
void TForm1::ShowTitleLine(std::size_t line) {
    const LRESULT start = SendMessageW(RichEdit1, EM_LINEINDEX, line, 0);
    if (start < 0) return;
    SendMessageW(RichEdit1, EM_SETSEL, start, start);
    SendMessageW(RichEdit1, EM_SCROLLCARET, 0, 0);
    SetFocus(RichEdit1);
    FollowEditor();
}
