#pragma once
// The rename button's batch, Undo Last Rename, which puts the files of the last batch that renamed
// anything back under their old names, and the recovery at start of a batch cut short. Each keeps
// a journal, so that a batch cut short is offered at the next start to be put back or finished,
// and the last batch stays undoable across a restart.

#include <cstddef>
#include <string>

#include "core/BatchJournal.h"
#include "core/FileList.h"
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

private:
    FileList& files_;
    Platform& platform_;
    Desktop& desktop_;
    BatchView& view_;
    JournalStore journals_;
    RenameRecord lastBatch_;  // what Undo Last Rename puts back
    bool recoveryOffered_ = false;
};

}  // namespace morvane
