#include "window/BatchFlow.h"

#include <utility>

#include "core/Recovery.h"
#include "core/RenameUndo.h"

namespace morvane {

BatchFlow::BatchFlow(std::string journalFolder, FileList& files, Platform& platform,
                     Desktop& desktop, BatchView& view)
    : files_(files),
      platform_(platform),
      desktop_(desktop),
      view_(view),
      journals_(std::move(journalFolder)) {}

void BatchFlow::OfferRecovery() {
    if (std::exchange(recoveryOffered_, true)) return;
    const RecoveryDialogue dialogue{
        [this](const Alert& alert) { ShowAlert(alert, desktop_.AlertCentre(), desktop_); },
        [this](const Question& question) { return desktop_.Ask(question); }};
    lastBatch_ = RecoverAtStart(journals_, platform_, dialogue);
    view_.EnableUndoLastRename(!lastBatch_.empty());
}

// Each alert stands where the window was when its command started, as soon as its last rename is
// done.
void BatchFlow::Rename(const std::string& titleText) {
    OfferRecovery();
    view_.ShowStatus({});
    const ScreenPoint centre = desktop_.AlertCentre();
    BatchResult result =
        RenameBatch(files_, TitleLines(titleText), platform_, kNativeNameCase, &journals_);
    if (result.report) ShowAlert(*result.report, centre, desktop_);
    view_.FilesMayHaveChanged();
    if (result.refusedLine) view_.ShowTitleLine(*result.refusedLine);
    // A batch that renamed nothing leaves the previous one to undo.
    if (result.renamed.empty()) return;
    lastBatch_ = std::move(result.renamed);
    view_.EnableUndoLastRename(true);
}

void BatchFlow::UndoLastRename() {
    view_.ShowStatus({});
    const RenameRecord record = std::exchange(lastBatch_, {});
    view_.EnableUndoLastRename(false);
    const ScreenPoint centre = desktop_.AlertCentre();
    UndoResult undo = UndoRenames(files_, record, platform_, kNativeNameCase, &journals_);
    if (undo.report) ShowAlert(*undo.report, centre, desktop_);
    lastBatch_ = std::move(undo.left);
    view_.EnableUndoLastRename(!lastBatch_.empty());
    view_.FilesMayHaveChanged();
}

}  // namespace morvane
