#pragma once
// The listed files' folders watched through Qt for entries coming and going; what changed is told
// as the window logic's FolderChanges settles and holds it.

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "window/FolderChanges.h"

class FolderWatch : public QObject {
public:
    // changed receives the folders, spelt as Watch was given them.
    FolderWatch(QObject& parent, std::function<void(std::vector<std::string>)> changed);

    // Watches these folders (the core's paths; "" is the root) and no others.
    void Watch(const std::vector<std::string>& folders);
    morvane::FolderChanges& Changes() { return changes_; }

private:
    void Note(const QString& path);

    QFileSystemWatcher watcher_;
    QTimer settle_;
    morvane::FolderChanges changes_;
    QHash<QString, std::size_t> indexes_;  // of each folder in changes_, by the path as watched
};
