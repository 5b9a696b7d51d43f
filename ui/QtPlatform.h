#pragma once
// The program's outside services done with Qt and the operating system.

#include <QElapsedTimer>
#include <QString>

#include "core/Platform.h"

class QWidget;
struct ca_context;

class QtPlatform : public morvane::Platform {
public:
    QtPlatform() = default;
    ~QtPlatform() override;
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    // The window whose outer rectangle places the alerts and which a batch repaints.
    void AttachMainWindow(QWidget& window) { mainWindow_ = &window; }

    std::error_code RenameFile(const std::string& from, const std::string& to) override;
    void PlayAlertSound() override;
    morvane::ScreenPoint AlertCentre() override;
    void CentredAlert(morvane::AlertKind kind, const std::string& text, morvane::ScreenPoint centre,
                      int dx, int dy) override;
    void BatchProgress(std::size_t done, std::size_t total) override;
    void SetClipboardText(const std::string& text) override;
    void OpenWebPage(const std::string& url) override;

    // The application's own error box for failures the system reports (a file it cannot open).
    virtual void ShowErrorBox(const QString& text);

private:
    QWidget* mainWindow_ = nullptr;
    ca_context* sound_ = nullptr;  // made on the first alert sound, kept for the program's life
    QElapsedTimer sinceRepaint_;
};
