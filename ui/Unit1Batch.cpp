// The rename button's batch, and Undo Last Rename, which puts the files of the last batch that
// renamed anything back under their old names. Both keep a journal, so that a batch cut short is
// offered at the next start to be put back or finished, and the last batch stays undoable. Each
// shows its alert as soon as its last rename is done; the review follows the renamed rows only
// after it, and the folder watch tells of the renames only then.

#include <QAction>
#include <utility>

#include "core/Recovery.h"
#include "core/RenameUndo.h"
#include "ui/FolderWatch.h"
#include "ui/QtPlatform.h"
#include "ui/Unit1.h"

void TForm1::Button1Click() {
    OfferRecovery();
    SetStatusText(QString());
    const FolderWatch::Hold ownRenames(*folderWatch_);
    morvane::BatchResult result =
        morvane::RenameBatch(files_, morvane::TitleLines(TitleText().toStdString()), platform_,
                             morvane::kNativeNameCase, &journals_);
    ReviewRenamedRows();
    if (result.refusedLine) ShowTitleLine(*result.refusedLine);
    // A batch that renamed nothing leaves the previous one to undo.
    if (result.renamed.empty()) return;
    lastBatch_ = std::move(result.renamed);
    UndoLastRename1->setEnabled(true);
}

// Enabled only while there is a batch to undo, or files of one that did not go back yet.
void TForm1::UndoLastRename1Click() {
    SetStatusText(QString());
    const morvane::RenameRecord record = std::exchange(lastBatch_, {});
    UndoLastRename1->setEnabled(false);
    const FolderWatch::Hold ownRenames(*folderWatch_);
    lastBatch_ =
        morvane::UndoRenames(files_, record, platform_, morvane::kNativeNameCase, &journals_);
    UndoLastRename1->setEnabled(!lastBatch_.empty());
    ReviewRenamedRows();
}

// Before anything else: a batch a crash cut short is offered to be put back or finished, and the
// last batch, or that recovery, is what Undo Last Rename takes back, even after a restart.
void TForm1::OfferRecovery() {
    if (std::exchange(recoveryOffered_, true)) return;
    lastBatch_ = morvane::RecoverAtStart(journals_, platform_);
    UndoLastRename1->setEnabled(!lastBatch_.empty());
}
