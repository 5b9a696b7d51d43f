#pragma once
// The core's outside services through the Windows API.

#include <windows.h>

#include <functional>

#include "core/Platform.h"

class Win32Platform : public morvane::Platform {
public:
    // The main window: every alert is placed from its centre and owned by it.
    void SetMainWindow(HWND window) { mainWindow_ = window; }
    // Called with the batch's progress, so the main window can repaint.
    void OnBatchProgress(std::function<void(std::size_t, std::size_t)> repaint) {
        repaint_ = std::move(repaint);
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
    void SetClipboardText(const std::string& text) override;
    void OpenWebPage(const std::string& url) override;

private:
    HWND mainWindow_ = nullptr;
    std::function<void(std::size_t, std::size_t)> repaint_;
};
