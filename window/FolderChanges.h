#pragma once
// What a watch of the listed files' folders tells the window: the folders that changed, together,
// a short while after the first change, so that a folder changing many times in that while is
// told of once. While held, during the program's own renames, changes are noted and told only
// once released. Each front-end feeds it from its system's watcher and runs its one-shot timer.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace morvane {

class FolderChanges {
public:
    // Short enough that a name taken by another program is marked well within a second.
    static constexpr int kSettleMilliseconds = 200;

    // startTimer starts a one-shot timer of kSettleMilliseconds that ends in Settled(); changed
    // receives the folders, spelt as Watching was given them.
    FolderChanges(std::function<void()> startTimer,
                  std::function<void(std::vector<std::string>)> changed);

    // The folders watched from now on. A change noted in one of them and not yet told stays.
    void Watching(std::vector<std::string> folders);
    const std::vector<std::string>& Folders() const { return folders_; }
    // Folders()[index] changed.
    void Changed(std::size_t index);
    void Settled();

    // Keeps what changes while it lives to be told after it.
    class Hold {
    public:
        explicit Hold(FolderChanges& changes);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        FolderChanges& changes_;
    };

private:
    void TellSoon();

    std::function<void()> startTimer_;
    std::function<void(std::vector<std::string>)> changed_;
    std::vector<std::string> folders_;
    std::vector<bool> changedFolders_;  // of each of folders_
    bool settling_ = false;
    int holds_ = 0;
};

}  // namespace morvane
