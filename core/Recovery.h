#pragma once
// Recovery at start: a batch or an undo cut short by a crash, whose journal its program left, is
// offered to be put back or finished. Where each file is, is read off the disk by its identity.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/BatchJournal.h"
#include "core/NameRules.h"
#include "core/Platform.h"
#include "core/RenameBatch.h"

namespace morvane {

// The buttons of the recovery question, in their order.
enum class RecoveryChoice : std::size_t { PutBack, FinishBatch, NotNow };

// Where the files of a journal are now.
struct JournalSurvey {
    std::vector<std::optional<std::string>> places;  // by move; nothing where its file has gone
    std::size_t renamed = 0;                         // files at their targets
    // Names the batch reserved and left empty, to be removed before any file moves.
    std::vector<std::string> reservations;
    // The move cut short just after its file was renamed over a reservation and before its time
    // was given back (fusefat stamps the time of the rename): its place is given its time back
    // before any file moves.
    std::optional<std::size_t> stamped;
};

// Looks for each file at its old path, its target and its temporary name, and then among the
// temporary names in its folder. The renames ran one after another in the journal's order, so the
// disk shows the plan run up to some move: where a file could be in more than one place, the
// longest run of the plan that the disk agrees with tells where it is.
JournalSurvey LocateFiles(const JournalContent& content, Platform& platform);

// How many of how many files were renamed, in which folders, and the three choices.
Question RecoveryQuestion(const JournalContent& content, const JournalSurvey& survey);

// What the recovery hands the window: the alerts to show, and the questions to ask, answered by
// the index of the button pressed.
struct RecoveryDialogue {
    std::function<void(const Alert&)> report;
    std::function<std::size_t(const Question&)> ask;
};

// Moves every file of the journal to its old path (Put Back) or its target (Finish Batch), each
// only while it is the file the journal names, never over another file; a file under a temporary
// name always ends under a real one. Flushes the folders, removes the journal and reports like a
// batch. Returns what Undo Last Rename then takes back: each file from where it ended to the other
// choice's name. Nothing when a stop signal ended it early, the journal kept. A file that lacks a
// right to move refuses the whole choice before anything is touched: that is reported, the
// journal is kept to be offered again, and nothing is returned to take back.
std::optional<RenameRecord> Recover(LeftJournal& journal, const JournalSurvey& survey,
                                    RecoveryChoice choice, Platform& platform, JournalStore& store,
                                    const RecoveryDialogue& dialogue,
                                    NameCase mode = kNativeNameCase);

// At start: reports the journals that cannot be trusted, offers each one left by a program that
// is gone, and returns what Undo Last Rename takes back: the last recovery, or the last batch.
RenameRecord RecoverAtStart(JournalStore& store, Platform& platform,
                            const RecoveryDialogue& dialogue, NameCase mode = kNativeNameCase);

}  // namespace morvane
