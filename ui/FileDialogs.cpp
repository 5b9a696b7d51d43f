// The file and folder dialogs of Add Files… and Add Folder…: the system's own where the desktop
// offers one, else Qt's.

#include <QFile>
#include <QFileDialog>

#include "ui/QtPlatform.h"

namespace {

std::string PathBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

}  // namespace

std::vector<std::string> QtPlatform::AskForFiles() {
    const QStringList chosen =
        QFileDialog::getOpenFileNames(mainWindow_, QStringLiteral("Add Files"));
    std::vector<std::string> paths;
    paths.reserve(static_cast<std::size_t>(chosen.size()));
    for (const QString& path : chosen) paths.push_back(PathBytes(path));
    return paths;
}

std::optional<std::string> QtPlatform::AskForFolder() {
    const QString chosen =
        QFileDialog::getExistingDirectory(mainWindow_, QStringLiteral("Add Folder"));
    if (chosen.isEmpty()) return std::nullopt;
    return PathBytes(chosen);
}
