#pragma once
// The rules a batch checks before it touches any file, one home for each: the batch runs them,
// and the window marks the titles that break them before the click.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/BatchReport.h"
#include "core/BatchRights.h"

namespace morvane {

// What is wrong with a title by itself, in the order the batch checks it.
enum class TitleFault { None, RestrictedCharacter, DeviceName, CarriesExtension };

TitleFault TitleTextFault(std::string_view title);

// A title whose last four characters (or fewer) start with a dot looks like it carries an
// extension; this also refuses "." and "..".
bool CarriesExtension(std::string_view title);

// The file keeps its folder and extension; only the part between them becomes the title.
std::string RenamedPath(const std::string& path, const std::string& title);

// The batch's alerts, word for word.
Alert NoFilesAlert();
Alert NoTitlesAlert();
Alert CountMismatchAlert();
Alert RestrictedCharacterAlert(const std::string& title);
Alert DeviceNameAlert(const std::string& title);
Alert ExtensionAlert();
// Windows would give the file name, made of title, another name: without its end.
Alert DroppedEndAlert(const std::string& title, std::string_view name);
Alert NameTooLongAlert(const std::string& title);
Alert PathTooLongAlert(const std::string& title);
Alert DuplicateNameAlert(const std::string& title);
Alert MissingFileAlert(const std::string& path);
Alert ListedTwiceAlert(const std::string& path);
Alert FolderAndFileAlert(const std::string& path);
Alert TakenNameAlert(const std::string& name);
// What asks for a right: a batch, whose files may also be left out of it; Undo Last Rename or
// Put Back; or the recovery of an unfinished batch at start, which offers the batch again.
enum class RightNeededBy { Batch, Return, Recovery };
// The file at path cannot be renamed for want of a right, and what gives it.
Alert MissingRightAlert(const std::string& path, RightFault fault,
                        RightNeededBy by = RightNeededBy::Batch);
Alert AllDoneAlert();
// "All Done", or how many of total files were renamed and why the others were not.
Alert BatchOutcomeAlert(std::size_t total, const std::vector<Failure>& failures);
// A closing alert with a sentence added: an error alert placed as reports are, where "All Done"
// says "All files were renamed." first.
Alert WithAddedSentence(const Alert& outcome, std::string_view sentence);
// outcome, and that Undo Last Rename cannot take the batch back after a restart: its record could
// not be written in folder.
Alert UnrecordedBatchAlert(const Alert& outcome, const std::string& folder, std::error_code error);
// Nothing was renamed, as the journal could not be written in folder.
Alert JournalFailedAlert(const std::string& folder, std::error_code error);

// A check that refused a batch: its alert, and the title line it names, where it names one.
struct RefusedCheck {
    Alert alert;
    std::optional<std::size_t> line;
};

}  // namespace morvane
