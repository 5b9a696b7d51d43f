#pragma once
// The core's outside services through the Windows API.

#include <windows.h>

#include <functional>
#include <string>

#include "core/Platform.h"
#include "window/BatchPace.h"
#include "window/Desktop.h"

class Win32Platform : public morvane::Platform, public morvane::Desktop {
public:
    // The main window: every alert is placed from its centre and owned by it.
    void SetMainWindow(HWND window) { mainWindow_ = window; }
    // Called with the batch's progress, at most once per screen frame and at its end, so the main
    // window can repaint.
    void OnBatchProgress(std::function<void(std::size_t, std::size_t)> repaint) {
        repaint_ = std::move(repaint);
    }
    // Where a long batch shows how far it has come; "" as it ends.
    void OnBatchStatus(std::function<void(const std::string&)> show) {
        showStatus_ = std::move(show);
    }

    std::error_code RenameFile(const std::string& from, const std::string& to,
                               const morvane::FileIdentity& file) override;
    std::vector<std::optional<morvane::FileIdentity>> IdentifyFiles(
        const std::vector<std::string_view>& paths) override;
    void PlayAlertSound() override;
    morvane::ScreenPoint AlertCentre() override;
    void CentredAlert(morvane::AlertKind kind, const std::string& text, morvane::ScreenPoint centre,
                      int dx, int dy) override;
    std::size_t Ask(const morvane::Question& question) override;
    void BatchProgress(std::size_t done, std::size_t total) override;
    // FileDialogs.cpp.
    std::vector<std::string> AskForFiles() override;
    std::optional<std::string> AskForFolder() override;
    void CheckProgress(std::size_t done, std::size_t total) override;
    void SetClipboardText(const std::string& text) override;
    void OpenWebPage(const std::string& url) override;

    // The application's own error box for failures the system reports (a file it cannot open, a
    // clipboard another program holds): a stop icon, the program's name as caption, and the text
    // with a full stop added unless it ends in one.
    void ShowErrorBox(const std::string& text);

private:
    // Draws a step of long work, and answers the system meanwhile.
    void Show(const morvane::BatchPace::Step& step, std::size_t done, std::size_t total);

    HWND mainWindow_ = nullptr;
    std::function<void(std::size_t, std::size_t)> repaint_;
    std::function<void(const std::string&)> showStatus_;
    morvane::BatchPace pace_;
};
