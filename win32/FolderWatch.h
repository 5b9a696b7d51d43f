#pragma once
// The listed files' folders watched through the system's change notifications for entries coming
// and going; what changed is told as the window logic's FolderChanges settles and holds it. The
// message loop waits on its handles and reports each one signalled.

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "window/FolderChanges.h"

class FolderWatch {
public:
    // Tells changes what changed; its settling uses a timer of window with this number, started
    // through StartSettling.
    FolderWatch(HWND window, UINT_PTR timer, morvane::FolderChanges& changes);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Watches these folders (the core's paths) and no others; beyond the number of handles one
    // wait takes, the rest go unwatched.
    void Watch(const std::vector<std::string>& folders);
    const std::vector<HANDLE>& Handles() const { return handles_; }
    void Signalled(std::size_t index);
    void StartSettling();
    // The window's timer of this watch went off.
    void Settled();

private:
    void Close();

    HWND window_;
    UINT_PTR timer_;
    morvane::FolderChanges& changes_;
    std::vector<HANDLE> handles_;  // of each folder in changes_
};
