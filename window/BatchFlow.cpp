/*
 * Runs batches, their undo and the recovery at start around one record, lastBatch_, which holds
 * what can still be undone. Whenever that record changes, the view is told whether to offer Undo.
 */
#include "window/BatchFlow.h"

#include <utility>

#include "core/Recovery.h"
#include "core/RenameUndo.h"

namespace morvane {

BatchFlow::BatchFlow(std::string journalFolder, FileList& files, Platform& platform,
                     BatchView& view)
    : files_(files), platform_(platform), view_(view), journals_(std::move(journalFolder)) {}

void BatchFlow::OfferRecovery() {
    // The flag is set before the recovery runs, so a second call returns at once.
    if (std::exchange(recoveryOffered_, true)) return;
    lastBatch_ = RecoverAtStart(journals_, platform_);
    view_.EnableUndoLastRename(!lastBatch_.empty());
}

void BatchFlow::Rename(const std::string& titleText) {
    // A batch cut short is settled before a new one uses the journals.
    OfferRecovery();
    view_.ShowStatus({});
    BatchResult result =
        RenameBatch(files_, TitleLines(titleText), platform_, kNativeNameCase, &journals_);
    view_.FilesMayHaveChanged();
    if (result.refusedLine) view_.ShowTitleLine(*result.refusedLine);
    // A batch that renamed nothing leaves the previous one to undo.
    if (result.renamed.empty()) return;
    lastBatch_ = std::move(result.renamed);
    view_.EnableUndoLastRename(true);
}

void BatchFlow::UndoLastRename() {
    view_.ShowStatus({});
    // Emptied and disabled first, so the same record cannot be undone twice; what UndoRenames
    // returns stays undoable.
    const RenameRecord record = std::exchange(lastBatch_, {});
    view_.EnableUndoLastRename(false);
    lastBatch_ = UndoRenames(files_, record, platform_, kNativeNameCase, &journals_);
    view_.EnableUndoLastRename(!lastBatch_.empty());
    view_.FilesMayHaveChanged();
}

}  // namespace morvane
