#include "core/RenameBatch.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/BatchReport.h"
#include "core/RenamePlan.h"
#include "core/TextRoutines.h"

namespace morvane {
namespace {

const std::string kLineBreak(kAlertLineBreak);

Alert NoFilesAlert() {
    return {AlertKind::Error,
            "No dropped file names found." + kLineBreak +
                "Drop some files onto left panel and try again.",
            146, 60};
}

Alert NoTitlesAlert() {
    return {AlertKind::Error,
            "No new name text found on right panel." + kLineBreak +
                "Enter intended text for renaming and try again.",
            140, 60};
}

Alert CountMismatchAlert() {
    return {AlertKind::Error,
            "Cannot rename files. Panel entries are not equal to one another." + kLineBreak +
                "Each filename on the left panel must have a corresponding new filename on the "
                "right panel.",
            256, 60, true};
}

// The offending title or name in quotes, then what is wrong with it.
Alert QuotingAlert(const std::string& quoted, const std::string& complaint) {
    return {AlertKind::Error, "\"" + quoted + "\"" + kLineBreak + complaint, 166, 70};
}

Alert RestrictedCharacterAlert(const std::string& title) {
    return QuotingAlert(title, "Contains a restricted character." + kLineBreak + kLineBreak +
                                   "Characters \\ / : * ? < > | are not allowed in filenames.");
}

Alert ExtensionAlert() {
    return {AlertKind::Error,
            "New title names must not include an extention." + kLineBreak +
                "Remove extentions from text title names and try again",
            150, 70};
}

Alert NameTooLongAlert(const std::string& title) {
    return QuotingAlert(title, "This name is too long for a file name.");
}

Alert DuplicateNameAlert(const std::string& title) {
    return QuotingAlert(title, "More than one file would get this name." + kLineBreak + kLineBreak +
                                   "Each new title in a folder must be different.");
}

Alert MissingFileAlert(const std::string& path) {
    return QuotingAlert(path, "This file cannot be found. It may have been moved or deleted." +
                                  kLineBreak + kLineBreak +
                                  "Remove it from the left panel and try again.");
}

Alert TakenNameAlert(const std::string& name) {
    return QuotingAlert(name, "A file of this name already exists in that folder." + kLineBreak +
                                  kLineBreak +
                                  "Choose another title, or move that file away first.");
}

// A title whose last four characters (or fewer) start with a dot looks like it carries an
// extension; this also refuses "." and "..".
bool CarriesExtension(const std::string& title) {
    return RightText(title, 4).starts_with('.');
}

std::optional<std::string> FirstRestrictedTitle(const std::vector<std::string>& titles) {
    for (const std::string& title : titles) {
        if (!FileNameChars(title)) return title;
    }
    return std::nullopt;
}

bool AnyTitleCarriesExtension(const std::vector<std::string>& titles) {
    for (const std::string& title : titles) {
        if (CarriesExtension(title)) return true;
    }
    return false;
}

std::vector<std::string> AllLines(const TitleLines& titles) {
    std::vector<std::string> lines;
    lines.reserve(titles.Count());
    for (std::size_t i = 0; i < titles.Count(); ++i) lines.push_back(titles.Line(i));
    return lines;
}

// The alert of the first check of the panels that fails, or nothing when they may be renamed.
std::optional<Alert> FailedPanelCheck(const FileList& files,
                                      const std::vector<std::string>& titles) {
    if (files.Empty()) return NoFilesAlert();
    if (titles.empty()) return NoTitlesAlert();
    if (titles.size() != files.Count()) return CountMismatchAlert();
    if (auto title = FirstRestrictedTitle(titles)) return RestrictedCharacterAlert(*title);
    if (AnyTitleCarriesExtension(titles)) return ExtensionAlert();
    return std::nullopt;
}

// The file keeps its folder and extension; only the part between them becomes the title.
std::string RenamedPath(const std::string& path, const std::string& title) {
    return FolderOf(path) + kPathSeparator + title + ExtractFileExt(path);
}

std::vector<PlannedMove> PlanMoves(const FileList& files, const std::vector<std::string>& titles) {
    std::vector<PlannedMove> moves;
    moves.reserve(files.Count());
    for (std::size_t i = 0; i < files.Count(); ++i) {
        moves.push_back(
            {files.Location(i), RenamedPath(files.Location(i), titles[i]), {}, {}, false});
    }
    return moves;
}

// The alert of the first check of the planned moves that fails, or nothing when every move can
// run. Fills in each move's file and links the moves.
std::optional<Alert> FailedPlanCheck(std::vector<PlannedMove>& moves,
                                     const std::vector<std::string>& titles, Platform& platform,
                                     NameCase mode) {
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (NameTooLong(ExtractFileName(moves[i].to))) return NameTooLongAlert(titles[i]);
    }
    std::unordered_set<std::string> targets;
    targets.reserve(moves.size());
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (!targets.insert(PathKey(moves[i].to, mode)).second) {
            return DuplicateNameAlert(titles[i]);
        }
    }
    const MoveSurvey survey = SurveyMoves(moves, platform);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (!survey.sources[i]) return MissingFileAlert(moves[i].from);
        moves[i].file = *survey.sources[i];
    }
    const std::vector<std::size_t> taken = LinkMoves(moves, survey.targets, mode);
    if (!taken.empty()) return TakenNameAlert(ExtractFileName(moves[taken.front()].to));
    return std::nullopt;
}

Alert OutcomeAlert(std::size_t total, const std::vector<Failure>& failures) {
    if (failures.empty()) return {AlertKind::Information, "       All Done           ", 96, 60};
    return FailureReport("Renamed " + std::to_string(total - failures.size()) + " of " +
                             std::to_string(total) + " files.",
                         "These files could not be renamed:", failures);
}

}  // namespace

RenameRecord RenameBatch(FileList& files, const TitleLines& titles, Platform& platform,
                         NameCase mode) {
    const ScreenPoint centre = platform.AlertCentre();
    const std::vector<std::string> lines = AllLines(titles);
    std::vector<PlannedMove> moves;
    std::optional<Alert> failed = FailedPanelCheck(files, lines);
    if (!failed) {
        moves = PlanMoves(files, lines);
        failed = FailedPlanCheck(moves, lines, platform, mode);
    }
    if (failed) {
        ShowAlert(*failed, centre, platform);
        return {};
    }

    // Entry i is move i; an entry follows its file wherever the move left it. A file whose title
    // is its own name succeeds untouched and is applied as well, so that no row stays selected; a
    // move that failed leaves its entry and row as they were.
    std::vector<std::error_code> errors(moves.size());
    ExecuteMoves(moves, platform, mode, [&](std::size_t i, const MoveOutcome& outcome) {
        if (outcome.path != moves[i].from || !outcome.error) files.ApplyRename(i, outcome.path);
        errors[i] = outcome.error;
    });

    RenameRecord record;
    std::vector<Failure> failures;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const std::string& now = files.Location(i);
        if (now != moves[i].from) record.push_back({moves[i].from, now, moves[i].file});
        if (errors[i]) failures.push_back({ExtractFileName(moves[i].from), errors[i].message()});
    }
    ShowAlert(OutcomeAlert(moves.size(), failures), centre, platform);
    return record;
}

}  // namespace morvane
