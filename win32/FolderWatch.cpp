#include "win32/FolderWatch.h"

#include <utility>

#include "win32/Look.h"

namespace {

// Short enough that a name taken by another program is marked well within a second.
constexpr UINT kSettleMilliseconds = 200;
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

FolderWatch::FolderWatch(HWND window, UINT_PTR timer,
                         std::function<void(std::vector<std::string>)> changed)
    : window_(window), timer_(timer), changed_(std::move(changed)) {}

FolderWatch::~FolderWatch() {
    Close();
}

void FolderWatch::Close() {
    for (HANDLE handle : handles_) FindCloseChangeNotification(handle);
    handles_.clear();
    folders_.clear();
    changedFolders_.clear();
}

void FolderWatch::Watch(const std::vector<std::string>& folders) {
    if (folders == folders_) return;
    Close();
    for (const std::string& folder : folders) {
        if (handles_.size() == kMostWatched) break;
        HANDLE handle = FindFirstChangeNotificationW(
            WatchedPath(folder).c_str(), FALSE,
            FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME);
        if (handle == INVALID_HANDLE_VALUE) continue;
        handles_.push_back(handle);
        folders_.push_back(folder);
    }
    changedFolders_.assign(handles_.size(), false);
}

void FolderWatch::Signalled(std::size_t index) {
    if (index >= handles_.size()) return;
    FindNextChangeNotification(handles_[index]);
    changedFolders_[index] = true;
    if (holds_ == 0) TellSoon();
}

// Not restarted by later changes: a folder that keeps changing is still told of in time.
void FolderWatch::TellSoon() {
    if (std::exchange(settling_, true)) return;
    SetTimer(window_, timer_, kSettleMilliseconds, nullptr);
}

void FolderWatch::Settled() {
    KillTimer(window_, timer_);
    settling_ = false;
    if (holds_ > 0) return;  // told once released
    std::vector<std::string> folders;
    for (std::size_t i = 0; i < folders_.size(); ++i) {
        if (!changedFolders_[i]) continue;
        changedFolders_[i] = false;
        folders.push_back(folders_[i]);
    }
    if (!folders.empty()) changed_(std::move(folders));
}

FolderWatch::Hold::Hold(FolderWatch& watch) : watch_(watch) {
    ++watch_.holds_;
}

FolderWatch::Hold::~Hold() {
    if (--watch_.holds_ > 0) return;
    for (const bool changed : watch_.changedFolders_) {
        if (changed) {
            watch_.TellSoon();
            return;
        }
    }
}
