// The rename button's batch, Undo Last Rename and the recovery at start, as the window logic's
// BatchFlow runs them; here they are drawn.

#include <QAction>

#include "ui/Unit1.h"

void TForm1::Button1Click() {
    batch_.Rename(TitleText().toStdString());
}

void TForm1::UndoLastRename1Click() {
    batch_.UndoLastRename();
}

void TForm1::OfferRecovery() {
    batch_.OfferRecovery();
}

void TForm1::ShowStatus(const std::string& text) {
    SetStatusText(QString::fromStdString(text));
}

void TForm1::EnableUndoLastRename(bool enabled) {
    UndoLastRename1->setEnabled(enabled);
}

void TForm1::FilesMayHaveChanged() {
    ReviewFilesSoon();
}
