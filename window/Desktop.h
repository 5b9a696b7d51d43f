#pragma once
// The desktop services the window needs besides the core's: alerts, questions, the file and save
// dialogs, the warning sound, the clipboard and the web browser. The program implements them with
// Qt and the operating system; tests record them.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/BatchReport.h"
#include "core/Platform.h"

namespace morvane {

// What a save dialog offers: its caption, the name it suggests, and the one kind of file it saves,
// "CSV files" with the extension "csv".
struct SaveQuestion {
    std::string caption;
    std::string fileName;
    std::string typeName;
    std::string extension;
};

class Desktop {
public:
    virtual ~Desktop() = default;

    // Starts the desktop's warning sound and returns at once.
    virtual void PlayAlertSound() = 0;
    // The centre of the main window's outer rectangle, the reference point of every alert.
    virtual ScreenPoint AlertCentre() = 0;
    // Shows a modal alert whose top-left corner goes to (centre.x - dx, centre.y - dy).
    virtual void CentredAlert(AlertKind kind, const std::string& text, ScreenPoint centre, int dx,
                              int dy) = 0;
    // Shows a modal question over the main window and returns the index of the button pressed.
    virtual std::size_t Ask(const Question& question) = 0;
    // The system's file dialog over the main window, many files allowed: the paths chosen, none
    // when it was cancelled.
    virtual std::vector<std::string> AskForFiles() = 0;
    // The system's folder dialog over the main window: the folder chosen, nothing when cancelled.
    virtual std::optional<std::string> AskForFolder() = 0;
    // Replaces the clipboard's content with plain text.
    virtual void SetClipboardText(const std::string& text) = 0;
    // Opens url with the desktop's default handler.
    virtual void OpenWebPage(const std::string& url) = 0;
    // Asks where to save a file, modal over the main window: the path chosen, the extension added
    // where the name has none, or nothing when cancelled. A desktop without one saves nothing.
    virtual std::optional<std::string> AskSavePath(const SaveQuestion&) { return std::nullopt; }
};

// The alert, with its sound where it has one, placed from centre.
void ShowAlert(const Alert& alert, ScreenPoint centre, Desktop& desktop);

}  // namespace morvane
