#include "window/BatchFlow.h"

#include <utility>

#include "core/PutBack.h"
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
    // A batch the user has just put back or finished here is no batch of an earlier start.
    bool recovered = false;
    const RecoveryDialogue dialogue{
        [this](const Alert& alert) { ShowAlert(alert, desktop_.AlertCentre(), desktop_); },
        [this, &recovered](const Question& question) {
            const std::size_t answer = desktop_.Ask(question);
            recovered |= answer != static_cast<std::size_t>(RecoveryChoice::NotNow);
            return answer;
        }};
    lastBatch_ = RecoverAtStart(journals_, platform_, dialogue);
    fromEarlierStart_ = !recovered;
    lastRunLookedUp_ = false;
    view_.EnableUndoLastRename(!lastBatch_.empty());
}

void BatchFlow::Offer(RenameRecord batch, JournalKind kind) {
    lastBatch_ = std::move(batch);
    lastRun_ = BatchRun{HistoryNow(), kind};
    lastRunLookedUp_ = true;
    fromEarlierStart_ = false;
    view_.EnableUndoLastRename(true);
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
    Offer(std::move(result.renamed), JournalKind::Batch);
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

void BatchFlow::PutBack(const std::vector<HistoryEntry>& entries, std::size_t chosen) {
    OfferRecovery();
    view_.ShowStatus({});
    const ScreenPoint centre = desktop_.AlertCentre();
    PutBackOutcome outcome = morvane::PutBack(files_, entries, chosen, platform_, journals_);
    // Stopped by a signal, the program is ending; the next start offers the rest.
    if (!outcome.finished) return;
    ShowAlert(outcome.report, centre, desktop_);
    view_.FilesMayHaveChanged();
    if (!outcome.undo.empty()) Offer(std::move(outcome.undo), JournalKind::Undo);
}

// The history's entry of a batch from before this start is read only when it is asked for: the
// shell's runs never ask.
const std::optional<BatchRun>& BatchFlow::LastRun() {
    if (!std::exchange(lastRunLookedUp_, true)) {
        const History history = ReadHistory(journals_.Folder());
        const HistoryEntry* entry = EntryOf(history, lastBatch_);
        lastRun_ = entry ? std::optional(RunOf(*entry)) : std::nullopt;
    }
    return lastRun_;
}

std::string BatchFlow::UndoDescription(HistoryTime now) {
    if (lastBatch_.empty()) return {};
    return morvane::UndoDescription(lastBatch_, LastRun(), now);
}

Question BatchFlow::UndoQuestion(HistoryTime now) {
    return morvane::UndoQuestion(lastBatch_, LastRun(), now);
}

}  // namespace morvane
