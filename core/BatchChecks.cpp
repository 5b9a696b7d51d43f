#include "core/BatchChecks.h"

#include "core/TextRoutines.h"
#include "core/WindowsNames.h"

namespace morvane {
namespace {

// A std::string, so that a plain literal can be joined to it with +. It is built during static
// initialisation, so another file's static initialiser must not call the alert functions.
const std::string kLineBreak(kAlertLineBreak);

// The offending title or name in quotes, then what is wrong with it.
Alert QuotingAlert(const std::string& quoted, const std::string& complaint) {
    return {AlertKind::Error, "\"" + quoted + "\"" + kLineBreak + complaint, 166, 70};
}

// The alerts this program adds show the quoted text as written; the restricted-character alert
// keeps the label's own rule for &.
Alert QuotingAsWritten(const std::string& quoted, const std::string& complaint) {
    return QuotingAlert(ShownAsWritten(quoted), complaint);
}

// A zero byte would cut the name short at the system, and Windows file systems refuse every
// character below a space; a title pasted from elsewhere may hold either. A line or paragraph
// separator breaks the line where the title editor shows it: a title holding one is two lines
// to the eye.
bool HoldsControlCharacter(std::string_view title) {
    for (const char c : title) {
        // Where char is signed, the bytes of a non-ASCII UTF-8 letter are negative and would count
        // as control characters without the cast.
        if (static_cast<unsigned char>(c) < 0x20) return true;
    }
    constexpr std::string_view kLineSeparator = "\xE2\x80\xA8";       // U+2028 in UTF-8
    constexpr std::string_view kParagraphSeparator = "\xE2\x80\xA9";  // U+2029
    // A plain byte search is enough: in valid UTF-8 these three bytes cannot begin in the middle
    // of another character.
    return title.find(kLineSeparator) != std::string_view::npos ||
           title.find(kParagraphSeparator) != std::string_view::npos;
}

}  // namespace

TitleFault TitleTextFault(std::string_view title) {
    if (!FileNameChars(title) || HoldsControlCharacter(title)) {
        return TitleFault::RestrictedCharacter;
    }
    if (SystemReservesName(title)) return TitleFault::DeviceName;
    if (CarriesExtension(title)) return TitleFault::CarriesExtension;
    return TitleFault::None;
}

// Only the place of the dot counts: "song.mp3" leaves ".mp3" and is caught, while "photo.jpeg"
// leaves "jpeg" and passes.
bool CarriesExtension(std::string_view title) {
    return RightText(title, 4).starts_with('.');
}

// The folder comes without its closing separator and the extension with its dot: "/a/x.txt" and
// the title "y" give "/a/y.txt".
std::string RenamedPath(const std::string& path, const std::string& title) {
    const std::string_view folder = FolderPart(path);
    const std::string extension = ExtractFileExt(path);
    std::string renamed;  // made once: a batch makes one for every file
    renamed.reserve(folder.size() + 1 + title.size() + extension.size());
    renamed.append(folder).append(1, kPathSeparator).append(title).append(extension);
    return renamed;
}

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

// The title goes in unescaped, so by the rule of AlertDisplayText "R&D?" is shown as "RD?".
Alert RestrictedCharacterAlert(const std::string& title) {
    return QuotingAlert(title, "Contains a restricted character." + kLineBreak + kLineBreak +
                                   "Characters \\ / : * ? < > | are not allowed in filenames.");
}

Alert DeviceNameAlert(const std::string& title) {
    return QuotingAsWritten(
        title,
        "Windows keeps this name for a device, so no file can have it, even with an "
        "extension after it." +
            kLineBreak + kLineBreak +
            "Choose another title: CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 "
            "are kept for devices.");
}

Alert DroppedEndAlert(const std::string& title, std::string_view name) {
    const std::string_view kept = WithoutDroppedEnd(name);
    const std::string outcome = kept.empty()
                                    ? "this file would have no name"
                                    : "this file would be named \"" + ShownAsWritten(kept) + "\"";
    return QuotingAsWritten(title,
                            "Windows drops the dots and spaces at the end of a file name, and "
                            "this file has no extension after them: " +
                                outcome + "." + kLineBreak + kLineBreak +
                                "Remove the dots and spaces from the end of the title.");
}

Alert ExtensionAlert() {
    return {AlertKind::Error,
            "New title names must not include an extention." + kLineBreak +
                "Remove extentions from text title names and try again",
            150, 70};
}

Alert NameTooLongAlert(const std::string& title) {
    return QuotingAsWritten(title, "This name is too long for a file name.");
}

Alert PathTooLongAlert(const std::string& title) {
    return QuotingAsWritten(
        title, "This name makes the file's path longer than the system allows." + kLineBreak +
                   kLineBreak +
                   "Choose a shorter title, or move the file to a folder with a "
                   "shorter path first.");
}

Alert DuplicateNameAlert(const std::string& title) {
    return QuotingAsWritten(title, "More than one file would get this name." + kLineBreak +
                                       kLineBreak +
                                       "Each new title in a folder must be different.");
}

Alert MissingFileAlert(const std::string& path) {
    return QuotingAsWritten(path, "This file cannot be found. It may have been moved or deleted." +
                                      kLineBreak + kLineBreak +
                                      "Remove it from the left panel and try again.");
}

Alert ListedTwiceAlert(const std::string& path) {
    return QuotingAsWritten(path, "This file is listed more than once." + kLineBreak + kLineBreak +
                                      "Remove one of its rows and try again.");
}

Alert FolderAndFileAlert(const std::string& path) {
    return QuotingAsWritten(path, "This file is inside a folder that this batch renames." +
                                      kLineBreak + kLineBreak +
                                      "Rename the folder and its files in separate batches.");
}

Alert TakenNameAlert(const std::string& name) {
    return QuotingAsWritten(name, "A file of this name already exists in that folder." +
                                      kLineBreak + kLineBreak +
                                      "Choose another title, or move that file away first.");
}

namespace {

// Why a right is missing; what gives it; and whether the batch's fix names the file as "it".
struct RightTexts {
    std::string_view why;
    std::string_view fix;
    bool fixSaysIt;
};

RightTexts TextsOf(RightFault fault, RightNeededBy by) {
    switch (fault) {
        case RightFault::ReadOnlyDrive:
            return {"This file is on a drive that can only be read.",
                    "Unlock the card or mount the drive for writing", false};
        case RightFault::FolderClosed:
            return {"You have no right to rename files in this file's folder.",
                    "Ask the folder's owner for that right", false};
        case RightFault::FolderLocked:
            return {
                "This file's folder is marked immutable or append-only, so no file in it can "
                "be renamed.",
                "Clear the folder's mark (chattr -i or chattr -a, as an administrator)", false};
        case RightFault::OwnedByAnother:
            // Its owner cannot take a batch of ours back.
            return {
                "This file belongs to another user, and its folder lets only a file's owner "
                "rename it.",
                by == RightNeededBy::Batch ? "Ask its owner to rename it"
                                           : "Run Morvane as its owner or as an administrator",
                true};
        case RightFault::FileImmutable:
            return {"This file is marked immutable, so it cannot be renamed.",
                    "Clear the mark (chattr -i, as an administrator)", false};
        case RightFault::FileAppendOnly:
            return {"This file is marked append-only, so it cannot be renamed.",
                    "Clear the mark (chattr -a, as an administrator)", false};
        case RightFault::OpenElsewhere:
            return {"This file is open in another program, which does not let it be renamed.",
                    "Close it in that program", true};
        case RightFault::NoRight:
            return {"You have no right to rename this file.", "Ask its owner for that right", true};
        case RightFault::None:
            break;
    }
    return {};
}

// Why a right is missing, and what gives it: a batch may also leave the file out.
std::string MissingRightReason(RightFault fault, RightNeededBy by) {
    const RightTexts texts = TextsOf(fault, by);
    std::string reason(texts.why);
    reason.append(kLineBreak).append(kLineBreak).append(texts.fix);
    switch (by) {
        case RightNeededBy::Batch:
            return reason.append(texts.fixSaysIt ? ", or remove it" : ", or remove the file")
                .append(" from the left panel, and try again.");
        case RightNeededBy::Return:
            return reason.append(", and try again.");
        case RightNeededBy::Recovery:
            return reason.append(
                ", and start Morvane again: nothing was renamed, and the unfinished batch is "
                "offered again.");
    }
    return reason;
}

}  // namespace

Alert MissingRightAlert(const std::string& path, RightFault fault, RightNeededBy by) {
    return QuotingAsWritten(path, MissingRightReason(fault, by));
}

Alert AllDoneAlert() {
    return {AlertKind::Information, "       All Done           ", 96, 60};
}

// Expects no more failures than total, as the unsigned subtraction would wrap. With total 10 and 3
// failures the heading reads "Renamed 7 of 10 files."; no failures give "All Done", even for a
// total of 0.
Alert BatchOutcomeAlert(std::size_t total, const std::vector<Failure>& failures) {
    if (failures.empty()) return AllDoneAlert();
    return FailureReport("Renamed " + std::to_string(total - failures.size()) + " of " +
                             std::to_string(total) + " files.",
                         "These files could not be renamed:", failures);
}

Alert WithAddedSentence(const Alert& outcome, std::string_view sentence) {
    std::string text =
        outcome.kind == AlertKind::Information ? "All files were renamed." : outcome.text;
    text.append(kLineBreak).append(sentence);
    return {AlertKind::Error, std::move(text), 166, 70};
}

Alert UnrecordedBatchAlert(const Alert& outcome, const std::string& folder, std::error_code error) {
    return WithAddedSentence(outcome,
                             "Undo Last Rename can take this batch back only until "
                             "Morvane is closed: its record could not be written in \"" +
                                 ShownAsWritten(folder) + "\" (" + error.message() + ").");
}

// The wording says that nothing was renamed, so it suits only a journal failure met before the
// first rename.
Alert JournalFailedAlert(const std::string& folder, std::error_code error) {
    return QuotingAsWritten(folder,
                            "Nothing was renamed: the journal that lets a batch be put "
                            "back after a crash cannot be written in this folder (" +
                                error.message() + ").");
}

}  // namespace morvane
