#include "win32/FolderWatch.h"

#include <utility>

#include "win32/Look.h"

namespace {

// One wait takes this many handles, and the loop's messages take one more.
constexpr std::size_t kMostWatched = MAXIMUM_WAIT_OBJECTS - 1;

// A drive's root is "C:" in the core's paths; the system takes "C:" for that drive's current
// folder.
std::wstring WatchedPath(const std::string& folder) {
    std::wstring path = Wide(folder);
    if (!path.empty() && path.back() == L':') path += L'\\';
    return path;
}

}  // namespace

FolderWatch::FolderWatch(HWND window, UINT_PTR timer, morvane::FolderChanges& changes)
    : window_(window), timer_(timer), changes_(changes) {}

void FolderWatch::StartSettling() {
    SetTimer(window_, timer_, morvane::FolderChanges::kSettleMilliseconds, nullptr);
}

FolderWatch::~FolderWatch() {
    Close();
}

void FolderWatch::Close() {
    for (HANDLE handle : handles_) FindCloseChangeNotification(handle);
    handles_.clear();
}

void FolderWatch::Watch(const std::vector<std::string>& folders) {
    if (folders == changes_.Folders()) return;
    Close();
    std::vector<std::string> watched;
    for (const std::string& folder : folders) {
        if (handles_.size() == kMostWatched) break;
        HANDLE handle = FindFirstChangeNotificationW(
            WatchedPath(folder).c_str(), FALSE,
            FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME);
        if (handle == INVALID_HANDLE_VALUE) continue;
        handles_.push_back(handle);
        watched.push_back(folder);
    }
    changes_.Watching(std::move(watched));
}

void FolderWatch::Signalled(std::size_t index) {
    if (index >= handles_.size()) return;
    FindNextChangeNotification(handles_[index]);
    changes_.Changed(index);
}

void FolderWatch::Settled() {
    KillTimer(window_, timer_);  // a window's timer repeats
    changes_.Settled();
}
