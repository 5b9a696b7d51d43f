#include "core/RenameBatch.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/BatchChecks.h"
#include "core/BatchFolders.h"
#include "core/BatchJournal.h"
#include "core/BatchReport.h"
#include "core/BatchRights.h"
#include "core/Companions.h"
#include "core/FileLookup.h"
#include "core/NestedEntries.h"
#include "core/RenamePlan.h"
#include "core/TextRoutines.h"
#include "core/WindowsNames.h"

namespace morvane {
namespace {

// The first title that breaks a rule of its own, in the order the batch checks the rules: every
// title is tested for restricted characters and device names before any is tested for an
// extension.
std::optional<RefusedCheck> FailedTitleCheck(const std::vector<std::string>& titles) {
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const TitleFault fault = TitleTextFault(titles[i]);
        if (fault == TitleFault::RestrictedCharacter)
            return RefusedCheck{RestrictedCharacterAlert(titles[i]), i};
        if (fault == TitleFault::DeviceName) return RefusedCheck{DeviceNameAlert(titles[i]), i};
    }
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (CarriesExtension(titles[i])) return RefusedCheck{ExtensionAlert(), i};
    }
    return std::nullopt;
}

std::vector<std::string> AllLines(const TitleLines& titles) {
    std::vector<std::string> lines;
    lines.reserve(titles.Count());
    for (std::size_t i = 0; i < titles.Count(); ++i) lines.push_back(titles.Line(i));
    return lines;
}

// The first check of the panels that fails, or nothing when they may be renamed.
std::optional<RefusedCheck> FailedPanelCheck(const FileList& files,
                                             const std::vector<std::string>& titles) {
    if (files.Empty()) return RefusedCheck{NoFilesAlert(), {}};
    if (titles.empty()) return RefusedCheck{NoTitlesAlert(), {}};
    if (titles.size() != files.Count()) return RefusedCheck{CountMismatchAlert(), {}};
    return FailedTitleCheck(titles);
}

// The batch's moves: each row's file, then its companions, all under the row's title. Every
// check, the journal, the record and the undo take them alike.
struct BatchPlan {
    std::vector<PlannedMove> moves;
    std::vector<ListedPlace> places;  // of each move's file in the list
    // Each move's source as an entry, where companions make them more than the rows.
    std::vector<FileEntry> companionSources;

    const std::vector<FileEntry>& Sources(const FileList& files) const {
        return companionSources.empty() ? files.Entries() : companionSources;
    }
    std::size_t LineOf(std::size_t move) const { return places[move].row; }
};

BatchPlan PlanMoves(const FileList& files, const std::vector<std::string>& titles) {
    BatchPlan plan;
    const std::size_t companions = files.CompanionCount();
    plan.moves.reserve(files.Count() + companions);
    plan.places.reserve(files.Count() + companions);
    for (std::size_t i = 0; i < files.Count(); ++i) {
        const FileEntry& entry = files.Entries()[i];
        if (entry.companions.empty()) {
            plan.moves.push_back({entry.path, RenamedPath(entry.path, titles[i]), {}, {}, false});
            plan.places.push_back({i, std::nullopt});
            continue;
        }
        std::vector<Move> row = RowMoves(entry.path, entry.companions, titles[i]);
        for (std::size_t k = 0; k < row.size(); ++k) {
            plan.moves.push_back({std::move(row[k].from), std::move(row[k].to), {}, {}, false});
            plan.places.push_back({i, k == 0 ? std::nullopt : std::optional<std::size_t>(k - 1)});
        }
    }
    if (companions > 0) {
        plan.companionSources.reserve(plan.moves.size());
        for (const PlannedMove& move : plan.moves)
            plan.companionSources.push_back({ExtractFileName(move.from), move.from});
    }
    return plan;
}

// What an alert about a move's new name quotes: the row's title, or the companion's new name,
// which the title alone does not show.
std::string QuotedName(const BatchPlan& plan, const std::vector<std::string>& titles,
                       std::size_t move) {
    if (plan.places[move].companion) return ExtractFileName(plan.moves[move].to);
    return titles[plan.LineOf(move)];
}

// Where only looks tell the files, what tells those that look alike.
void DigestWhereAlike(std::vector<PlannedMove>& moves) {
    std::vector<std::string_view> paths;
    std::vector<FileIdentity*> files;
    for (PlannedMove& move : moves) {
        if (!move.file.looks) continue;
        paths.push_back(move.from);
        files.push_back(&move.file);
    }
    DigestWhereAlike(paths, files);
}

// A listed file inside a folder that the batch renames: once the folder has its new name, the
// file's path names another file or none. A case-only move goes through a temporary name, so it
// moves the folder too.
std::optional<std::size_t> FileInsideMovedFolder(const std::vector<PlannedMove>& moves,
                                                 const std::vector<FileEntry>& entries,
                                                 const BatchFolders& folders) {
    std::vector<std::optional<FileIdentity>> files;
    files.reserve(moves.size());
    for (const PlannedMove& move : moves) files.emplace_back(move.file);
    NestedEntries nested(folders, entries, files);
    for (const std::size_t i : nested.Holders())
        nested.SetMoved(i, MovesEntry(moves[i].from, moves[i].to));
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (nested.InsideMovedEntry(i)) return i;
    }
    return std::nullopt;
}

// The steps of FailedPlanCheck that report how far it has come; the last ends it, however it
// ends.
constexpr std::size_t kPlanCheckSteps = 4;

// The first check of the planned moves that fails, or nothing when every move can run. Fills in
// each move's file and links the moves.
std::optional<RefusedCheck> FailedPlanCheck(const FileList& files, BatchPlan& plan,
                                            const std::vector<std::string>& titles,
                                            Platform& platform, NameCase mode) {
    platform.CheckProgress(0, kPlanCheckSteps);
    std::vector<PlannedMove>& moves = plan.moves;
    const auto refused = [&](Alert alert, std::size_t move) {
        return RefusedCheck{std::move(alert), plan.LineOf(move)};
    };
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const std::string name = ExtractFileName(moves[i].to);
        if (SystemDropsEnd(name))
            return refused(DroppedEndAlert(QuotedName(plan, titles, i), name), i);
        if (NameTooLong(name)) return refused(NameTooLongAlert(QuotedName(plan, titles, i)), i);
        if (PathTooLong(moves[i].to))
            return refused(PathTooLongAlert(QuotedName(plan, titles, i)), i);
    }
    const std::vector<FileEntry>& sources = plan.Sources(files);
    const BatchFolders folders(sources, mode);
    const MoveKeys keys(moves, folders);
    if (const auto twice = keys.FirstRepeatedFrom()) {
        return RefusedCheck{ListedTwiceAlert(moves[*twice].from), {}};
    }
    if (const auto same = keys.FirstRepeatedTo()) {
        return refused(DuplicateNameAlert(QuotedName(plan, titles, *same)), *same);
    }
    platform.CheckProgress(1, kPlanCheckSteps);
    const MoveSurvey survey = SurveyMoves(moves, platform);
    platform.CheckProgress(2, kPlanCheckSteps);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (!survey.sources[i]) return RefusedCheck{MissingFileAlert(moves[i].from), {}};
        moves[i].file = *survey.sources[i];
    }
    DigestWhereAlike(moves);
    if (const auto inside = FileInsideMovedFolder(moves, sources, folders))
        return RefusedCheck{FolderAndFileAlert(moves[*inside].from), {}};
    const std::vector<std::size_t> taken = LinkMoves(moves, survey.targetsHeld, keys);
    if (!taken.empty()) {
        const std::size_t first = taken.front();
        return refused(TakenNameAlert(ExtractFileName(moves[first].to)), first);
    }
    if (const auto tooLong = TemporaryPathTooLong(moves)) {
        return refused(PathTooLongAlert(QuotedName(plan, titles, *tooLong)), *tooLong);
    }
    platform.CheckProgress(3, kPlanCheckSteps);
    if (const auto missing = FirstMissingRight(moves, folders)) {
        return RefusedCheck{MissingRightAlert(moves[missing->move].from, missing->fault), {}};
    }
    return std::nullopt;
}

// A batch that renamed nothing leaves the one before it to undo. Returns why the batch could not
// be kept as the last one, where it could not.
std::error_code EndJournal(JournalStore& journal, const RenameRecord& record,
                           const std::vector<MoveEnd>& elsewhere) {
    const std::error_code unkept =
        record.empty() ? std::error_code() : journal.KeepAsLastBatch(elsewhere);
    if (record.empty() || unkept) journal.EndRun();
    return unkept;
}

}  // namespace

BatchResult RenameBatch(FileList& files, const TitleLines& titles, Platform& platform,
                        NameCase mode, JournalStore* journal) {
    const std::vector<std::string> lines = AllLines(titles);
    BatchPlan plan;
    std::optional<RefusedCheck> failed = FailedPanelCheck(files, lines);
    if (!failed) {
        plan = PlanMoves(files, lines);
        failed = FailedPlanCheck(files, plan, lines, platform, mode);
        platform.CheckProgress(kPlanCheckSteps, kPlanCheckSteps);
    }
    if (failed) {
        return {{}, failed->line, std::move(failed->alert)};
    }

    // A listed file follows its move wherever it left the file. A file whose title is its own
    // name succeeds untouched and is applied as well, so that no row stays selected; a move that
    // failed leaves its file and row as they were.
    std::vector<PlannedMove>& moves = plan.moves;
    const MoveSchedule schedule = ScheduleMoves(moves, mode);
    if (journal) {
        if (const std::error_code error = journal->Begin(JournalKind::Batch, moves, schedule)) {
            return {{}, {}, JournalFailedAlert(journal->Folder(), error)};
        }
    }
    std::vector<std::string> reasons(moves.size());
    const bool finished =
        RunMoves(moves, schedule, platform, mode, [&](std::size_t i, const MoveOutcome& outcome) {
            if (outcome.path != moves[i].from || !outcome.error) {
                files.ApplyRename(plan.places[i], outcome.path);
            }
            if (outcome.error) reasons[i] = FailureReason(moves[i], outcome);
        });
    // Stopped by a signal: the journal stays for the next start to offer the rest.
    if (!finished) return {};

    // "All Done" holds on the disk: the folders are flushed before the batch is kept as the last
    // one. The moves are done with after that, so the record takes their paths.
    if (journal) journal->FlushFolders(moves);
    RenameRecord record;
    record.reserve(moves.size());
    std::vector<Failure> failures;
    std::vector<MoveEnd> elsewhere;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const std::string& now = files.Location(plan.places[i]);
        if (!reasons[i].empty()) {
            failures.push_back({ExtractFileName(moves[i].from), reasons[i]});
            elsewhere.push_back({i, now});
        }
        if (now != moves[i].from) record.push_back({std::move(moves[i].from), now, moves[i].file});
    }
    Alert outcome = BatchOutcomeAlert(moves.size(), failures);
    if (journal) {
        if (const std::error_code unkept = EndJournal(*journal, record, elsewhere))
            outcome = UnrecordedBatchAlert(outcome, journal->Folder(), unkept);
    }
    return {std::move(record), {}, std::move(outcome)};
}

}  // namespace morvane
