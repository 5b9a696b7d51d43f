#pragma once
// The program's outside services done with Qt and the operating system.

#include <QString>
#include <functional>
#include <optional>

#include "core/Platform.h"
#include "window/BatchPace.h"
#include "window/Desktop.h"

class QWidget;
struct ca_context;

class QtPlatform : public morvane::Platform, public morvane::Desktop {
public:
    QtPlatform() = default;
    ~QtPlatform() override;
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    // The window whose outer rectangle places the alerts and which a batch repaints.
    void AttachMainWindow(QWidget& window) { mainWindow_ = &window; }
    // Where a long batch shows how far it has come.
    void AttachStatusText(std::function<void(const QString&)> show) {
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

    // The application's own error box for failures the system reports (a file it cannot open).
    virtual void ShowErrorBox(const QString& text);

protected:
    // A steady clock in milliseconds, which paces a batch's repaints and progress text.
    virtual qint64 SteadyMilliseconds();

private:
    // Draws a step of long work, and answers the system meanwhile.
    void Show(const morvane::BatchPace::Step& step);

    QWidget* mainWindow_ = nullptr;
    std::function<void(const QString&)> showStatus_;
    ca_context* sound_ = nullptr;  // made on the first alert sound, kept for the program's life
    morvane::BatchPace pace_;
};
