#pragma once
// The rename button's batch, Undo Last Rename, which puts the files of the last batch that renamed
// anything back under their old names, Put Back of any batch of the history, and the recovery at
// start of a batch cut short. Each keeps a journal, so that a batch cut short is offered at the
// next start to be put back or finished, and the last batch stays undoable across a restart.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/BatchHistory.h"
#include "core/BatchJournal.h"
#include "core/FileList.h"
#include "core/HistoryTexts.h"
#include "core/Platform.h"
#include "core/RenameBatch.h"
#include "window/Desktop.h"

namespace morvane {

// What the flow shows; each front-end draws it.
class BatchView {
public:
    virtual ~BatchView() = default;
    virtual void ShowStatus(const std::string& text) = 0;
    // Project > Undo Last Rename.
    virtual void EnableUndoLastRename(bool enabled) = 0;
    // A batch or an undo has run: the marks are to be reviewed once the rows have settled.
    virtual void FilesMayHaveChanged() = 0;
    // After a refused batch, the title its alert named is where the caret is.
    virtual void ShowTitleLine(std::size_t line) = 0;
};

class BatchFlow {
public:
    BatchFlow(std::string journalFolder, FileList& files, Platform& platform, Desktop& desktop,
              BatchView& view);

    // Before anything else, and only once: a batch a crash cut short is offered to be put back or
    // finished, and the last batch, or that recovery, is what Undo Last Rename takes back.
    void OfferRecovery();
    // Before OfferRecovery, where the flow runs one batch and ends: nothing undoes the last batch,
    // so it is checked at start but what it renamed is not read.
    void RunOneBatchOnly() { journals_.LeaveLastBatchUnread(); }
    // Renames file i to line i of titleText, lines separated by '\n'.
    void Rename(const std::string& titleText);
    // Offered only while there is a batch to undo, or files of one that did not go back yet.
    void UndoLastRename();
    // Puts back the batch entries[chosen] of the history (newest first), as a batch of its own
    // that Undo Last Rename takes back next.
    void PutBack(const std::vector<HistoryEntry>& entries, std::size_t chosen);

    const std::string& JournalFolder() const { return journals_.Folder(); }
    // What Undo Last Rename takes back: "12 files in Album One, renamed at 14:02"; "" when there
    // is nothing to undo.
    std::string UndoDescription(HistoryTime now = HistoryNow());
    // Whether that batch ran before this start, when the user may no longer know which it is.
    bool UndoFromEarlierStart() const { return fromEarlierStart_ && !lastBatch_.empty(); }
    // What the window asks before taking back such a batch, naming it.
    Question UndoQuestion(HistoryTime now = HistoryNow());

private:
    // The batch Undo Last Rename takes back next, and when it ran.
    void Offer(RenameRecord batch, JournalKind kind);
    const std::optional<BatchRun>& LastRun();

    FileList& files_;
    Platform& platform_;
    Desktop& desktop_;
    BatchView& view_;
    JournalStore journals_;
    RenameRecord lastBatch_;  // what Undo Last Rename puts back
    // When it ran; after a restart, looked up in the history once it is asked for.
    std::optional<BatchRun> lastRun_;
    bool lastRunLookedUp_ = true;
    bool fromEarlierStart_ = false;
    bool recoveryOffered_ = false;
};

}  // namespace morvane
