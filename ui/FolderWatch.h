#pragma once
// The listed files' folders watched through Qt for entries coming and going; what changed is told
// as the window logic's FolderChanges settles and holds it.

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstddef>
#include <string>
#include <vector>

#include "window/FolderChanges.h"

class FolderWatch : public QObject {
public:
    // Tells changes what changed; it starts its settling through StartSettling.
    FolderWatch(QObject& parent, morvane::FolderChanges& changes);

    // Watches these folders (the core's paths; "" is the root) and no others.
    void Watch(const std::vector<std::string>& folders);
    void StartSettling() { settle_.start(); }

private:
    void Note(const QString& path);

    QFileSystemWatcher watcher_;
    QTimer settle_;
    morvane::FolderChanges& changes_;
    QHash<QString, std::size_t> indexes_;  // of each folder in changes_, by the path as watched
};
