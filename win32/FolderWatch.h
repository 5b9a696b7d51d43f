#pragma once
// Watches folders for entries coming and going, through the system's change notifications, and
// tells which have changed a short while after the first change: a folder that changes many times
// in that while is told of once. While held, it notes changes and tells of them only once
// released. The message loop waits on its handles and reports each one signalled.

#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class FolderWatch {
public:
    // changed receives the folders, spelt as Watch was given them; the settling uses a timer of
    // window with this number.
    FolderWatch(HWND window, UINT_PTR timer, std::function<void(std::vector<std::string>)> changed);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Watches these folders (the core's paths) and no others; beyond the number of handles one
    // wait takes, the rest go unwatched.
    void Watch(const std::vector<std::string>& folders);
    const std::vector<HANDLE>& Handles() const { return handles_; }
    void Signalled(std::size_t index);
    // The window's timer of this watch went off.
    void Settled();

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
    void Close();
    void TellSoon();

    HWND window_;
    UINT_PTR timer_;
    std::function<void(std::vector<std::string>)> changed_;
    std::vector<std::string> folders_;  // of each handle
    std::vector<HANDLE> handles_;
    std::vector<bool> changedFolders_;
    bool settling_ = false;
    int holds_ = 0;
};
