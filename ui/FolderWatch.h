#pragma once
// Watches folders for entries coming and going, and tells which have changed a short while after
// the first change: a folder that changes many times in that while is told of once. While held,
// it notes changes and tells of them only once released.

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

class FolderWatch : public QObject {
public:
    // changed receives the folders, spelt as Watch was given them.
    FolderWatch(QObject& parent, std::function<void(std::vector<std::string>)> changed);

    // Watches these folders (the core's paths; "" is the root) and no others.
    void Watch(const std::vector<std::string>& folders);

    // Keeps what changes while it lives to be told after it.
    class Hold {
    public:
        explicit Hold(FolderWatch& watch);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        FolderWatch& watch_;
    };

private:
    void Note(const QString& path);
    void TellSoon();
    void Tell();

    std::function<void(std::vector<std::string>)> changed_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
    QHash<QString, std::string> folders_;  // by the path as watched
    QSet<QString> changedPaths_;
    int holds_ = 0;
};
