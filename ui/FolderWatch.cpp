/*
 * Turns Qt's directory notices into folder indexes for changes_. Watch brings the watcher to the
 * given folders and records the index of each path, which Note then looks up. The timer runs apart
 * from this: StartSettling starts it, and its end calls Settled.
 */
#include "ui/FolderWatch.h"

#include <QFile>
#include <QStringList>
#include <utility>

namespace {

QString WatchedPath(const std::string& folder) {
    return folder.empty() ? QStringLiteral("/")
                          : QFile::decodeName(QByteArray::fromStdString(folder));
}

}  // namespace

FolderWatch::FolderWatch(QObject& parent, morvane::FolderChanges& changes)
    : QObject(&parent), changes_(changes) {
    // One start gives one Settled; a start while the timer still runs begins the wait anew.
    settle_.setSingleShot(true);
    settle_.setInterval(morvane::FolderChanges::kSettleMilliseconds);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &FolderWatch::Note);
    connect(&settle_, &QTimer::timeout, this, [this] { changes_.Settled(); });
}

void FolderWatch::Watch(const std::vector<std::string>& folders) {
    QHash<QString, std::size_t> wanted;
    for (std::size_t i = 0; i < folders.size(); ++i) wanted.insert(WatchedPath(folders[i]), i);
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
    // A folder the watcher could not take is missing from directories(), so the next Watch tries
    // it again.
    if (!added.isEmpty()) watcher_.addPaths(added);
    indexes_ = std::move(wanted);
    changes_.Watching(folders);
}

void FolderWatch::Note(const QString& path) {
    // A notice for a path no longer wanted finds no index and is dropped.
    if (const auto index = indexes_.constFind(path); index != indexes_.cend())
        changes_.Changed(*index);
}
