#include "ui/FolderWatch.h"

#include <QFile>
#include <QStringList>
#include <utility>

namespace {

// Short enough that a name taken by another program is marked well within a second.
constexpr int kSettleMilliseconds = 200;

QString WatchedPath(const std::string& folder) {
    return folder.empty() ? QStringLiteral("/")
                          : QFile::decodeName(QByteArray::fromStdString(folder));
}

}  // namespace

FolderWatch::FolderWatch(QObject& parent, std::function<void(std::vector<std::string>)> changed)
    : QObject(&parent), changed_(std::move(changed)) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMilliseconds);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &FolderWatch::Note);
    connect(&settle_, &QTimer::timeout, this, &FolderWatch::Tell);
}

void FolderWatch::Watch(const std::vector<std::string>& folders) {
    QHash<QString, std::string> wanted;
    for (const std::string& folder : folders) wanted.insert(WatchedPath(folder), folder);
    // The watcher forgets a folder that is deleted, so what it watches is asked of it.
    const QStringList watched = watcher_.directories();
    QStringList unwanted;
    for (const QString& path : watched) {
        if (!wanted.contains(path)) unwanted.append(path);
    }
    if (!unwanted.isEmpty()) watcher_.removePaths(unwanted);
    QStringList added;
    for (auto folder = wanted.cbegin(); folder != wanted.cend(); ++folder) {
        if (!watched.contains(folder.key())) added.append(folder.key());
    }
    if (!added.isEmpty()) watcher_.addPaths(added);
    folders_ = std::move(wanted);
}

FolderWatch::Hold::Hold(FolderWatch& watch) : watch_(watch) {
    ++watch_.holds_;
}

FolderWatch::Hold::~Hold() {
    if (--watch_.holds_ == 0 && !watch_.changedPaths_.isEmpty()) watch_.TellSoon();
}

void FolderWatch::Note(const QString& path) {
    changedPaths_.insert(path);
    if (holds_ == 0) TellSoon();
}

void FolderWatch::TellSoon() {
    // Not restarted by later changes: a folder that keeps changing is still told of in time.
    if (!settle_.isActive()) settle_.start();
}

void FolderWatch::Tell() {
    if (holds_ > 0) return;  // told once released
    std::vector<std::string> folders;
    for (const QString& path : std::exchange(changedPaths_, {})) {
        if (const auto folder = folders_.constFind(path); folder != folders_.cend())
            folders.push_back(*folder);
    }
    if (!folders.empty()) changed_(std::move(folders));
}
