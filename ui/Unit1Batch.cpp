// The rename button's batch, Undo Last Rename and the recovery at start, as the window logic's
// BatchFlow runs them; here they are drawn. Each shows its alert as soon as its last rename is
// done; the review follows the renamed rows only after it, and the folder watch tells of the
// renames only then.

#include <QAction>

#include "ui/FolderWatch.h"
#include "ui/Unit1.h"

void TForm1::Button1Click() {
    const morvane::FolderChanges::Hold ownRenames(folderWatch_->Changes());
    batch_.Rename(TitleText().toStdString());
}

void TForm1::UndoLastRename1Click() {
    const morvane::FolderChanges::Hold ownRenames(folderWatch_->Changes());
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
    ReviewRenamedRows();
}
