// Project > History… and what Undo Last Rename says it takes back, as the window logic has them.

#include <utility>

#include "win32/HistoryDialog.h"
#include "win32/Unit1.h"

void TForm1::ShowHistoryWindow() {
    ShowHistory(window_, logic_);
}

// Menu items have no tips here: while Undo Last Rename is highlighted, the status bar names the
// batch it takes back, and the status comes back as the highlight moves on or the menu closes.
void TForm1::MenuSelect(UINT item, UINT flags, HMENU menu) {
    const bool onUndo =
        menu && !(flags & MF_POPUP) && item == CommandNumber(morvane::CommandId::UndoLastRename);
    if (onUndo) {
        if (!statusBeforeTip_) statusBeforeTip_ = status_->Text();
        status_->SetText(logic_.UndoLastRenameTip());
        return;
    }
    if (statusBeforeTip_) status_->SetText(*std::exchange(statusBeforeTip_, std::nullopt));
}
