#include "core/RenameBatch.h"

#include <optional>
#include <string>
#include <vector>

#include "core/TextRoutines.h"

namespace morvane {
namespace {

constexpr const char* kLineBreak = "\n\r";
constexpr std::size_t kFailuresListed = 10;

struct Alert {
    AlertKind kind = AlertKind::Error;
    std::string text;
    int dx = 0;
    int dy = 0;
    bool withSound = false;
};

struct Failure {
    std::string name;
    std::error_code reason;
};

Alert NoFilesAlert() {
    return {AlertKind::Error,
            std::string("No dropped file names found.") + kLineBreak +
                "Drop some files onto left panel and try again.",
            146, 60};
}

Alert NoTitlesAlert() {
    return {AlertKind::Error,
            std::string("No new name text found on right panel.") + kLineBreak +
                "Enter intended text for renaming and try again.",
            140, 60};
}

Alert CountMismatchAlert() {
    return {AlertKind::Error,
            std::string("Cannot rename files. Panel entries are not equal to one another.") +
                kLineBreak +
                "Each filename on the left panel must have a corresponding new filename on the "
                "right panel.",
            256, 60, true};
}

Alert RestrictedCharacterAlert(const std::string& title) {
    return {AlertKind::Error,
            "\"" + title + "\"" + kLineBreak + "Contains a restricted character." + kLineBreak +
                kLineBreak + "Characters \\ / : * ? < > | are not allowed in filenames.",
            166, 70};
}

Alert ExtensionAlert() {
    return {AlertKind::Error,
            std::string("New title names must not include an extention.") + kLineBreak +
                "Remove extentions from text title names and try again",
            150, 70};
}

// A title whose last four characters (or fewer) start with a dot looks like it carries an
// extension; this also refuses "." and "..".
bool CarriesExtension(const std::string& title) {
    return RightText(title, 4).starts_with('.');
}

std::optional<std::string> FirstRestrictedTitle(const TitleLines& titles) {
    for (std::size_t i = 0; i < titles.Count(); ++i) {
        std::string title = titles.Line(i);
        if (!FileNameChars(title)) return title;
    }
    return std::nullopt;
}

bool AnyTitleCarriesExtension(const TitleLines& titles) {
    for (std::size_t i = 0; i < titles.Count(); ++i) {
        if (CarriesExtension(titles.Line(i))) return true;
    }
    return false;
}

// The alert of the first check that fails, or nothing when the batch may run.
std::optional<Alert> FailedCheck(const FileList& files, const TitleLines& titles) {
    if (files.Empty()) return NoFilesAlert();
    if (titles.Count() == 0) return NoTitlesAlert();
    if (titles.Count() != files.Count()) return CountMismatchAlert();
    if (auto title = FirstRestrictedTitle(titles)) return RestrictedCharacterAlert(*title);
    if (AnyTitleCarriesExtension(titles)) return ExtensionAlert();
    return std::nullopt;
}

// The file keeps its folder and extension; only the part between them becomes the title.
std::string RenamedPath(const std::string& path, const std::string& title) {
    return FolderOf(path) + kPathSeparator + title + ExtractFileExt(path);
}

// Renames every entry, going on past failures; a failed entry keeps its old path and row.
std::vector<Failure> RenameEntries(FileList& files, const TitleLines& titles, Platform& platform) {
    std::vector<Failure> failures;
    const std::size_t total = files.Count();
    for (std::size_t i = 0; i < total; ++i) {
        const std::string newPath = RenamedPath(files.Location(i), titles.Line(i));
        if (const std::error_code error = platform.RenameFile(files.Location(i), newPath)) {
            failures.push_back({files.Entries()[i].name, error});
        } else {
            files.ApplyRename(i, newPath);
        }
        platform.BatchProgress(i + 1, total);
    }
    return failures;
}

Alert OutcomeAlert(std::size_t total, const std::vector<Failure>& failures) {
    if (failures.empty()) return {AlertKind::Information, "       All Done           ", 96, 60};
    std::string text = "Renamed " + std::to_string(total - failures.size()) + " of " +
                       std::to_string(total) + " files." + kLineBreak +
                       "These files could not be renamed:";
    for (std::size_t i = 0; i < failures.size() && i < kFailuresListed; ++i) {
        text += kLineBreak + failures[i].name + ": " + failures[i].reason.message();
    }
    if (failures.size() > kFailuresListed) {
        text +=
            kLineBreak + ("and " + std::to_string(failures.size() - kFailuresListed) + " more.");
    }
    return {AlertKind::Error, text, 166, 70};
}

void Show(const Alert& alert, ScreenPoint centre, Platform& platform) {
    if (alert.withSound) platform.PlayAlertSound();
    platform.CentredAlert(alert.kind, alert.text, centre, alert.dx, alert.dy);
}

}  // namespace

void RenameBatch(FileList& files, const TitleLines& titles, Platform& platform) {
    const ScreenPoint centre = platform.AlertCentre();
    if (const std::optional<Alert> failed = FailedCheck(files, titles)) {
        Show(*failed, centre, platform);
        return;
    }
    const std::vector<Failure> failures = RenameEntries(files, titles, platform);
    Show(OutcomeAlert(files.Count(), failures), centre, platform);
}

}  // namespace morvane
