/*
 * Keeps a flag beside each watched folder and hands the flagged ones over in one batch. A change,
 * or the release of the last hold, starts the timer unless one is already pending; Settled then
 * collects the flagged folders, clears their flags and passes them on. Settled has to follow each
 * start, since settling_ stays true until then and blocks the next one.
 */
#include "window/FolderChanges.h"

#include <algorithm>
#include <utility>

namespace morvane {

FolderChanges::FolderChanges(std::function<void()> startTimer,
                             std::function<void(std::vector<std::string>)> changed)
    : startTimer_(std::move(startTimer)), changed_(std::move(changed)) {}

void FolderChanges::Watching(std::vector<std::string> folders) {
    if (folders == folders_) return;
    // Flags move by name, as positions may shift: with b flagged in {a, b}, the new list {b, c}
    // starts as {true, false}. A folder no longer listed loses its flag.
    std::vector<bool> kept(folders.size(), false);
    for (std::size_t i = 0; i < folders_.size(); ++i) {
        if (!changedFolders_[i]) continue;
        const auto still = std::find(folders.begin(), folders.end(), folders_[i]);
        if (still != folders.end()) kept[static_cast<std::size_t>(still - folders.begin())] = true;
    }
    folders_ = std::move(folders);
    changedFolders_ = std::move(kept);
}

void FolderChanges::Changed(std::size_t index) {
    if (index >= folders_.size()) return;
    changedFolders_[index] = true;
    if (holds_ == 0) TellSoon();
}

// Not restarted by later changes: a folder that keeps changing is still told of in time.
void FolderChanges::TellSoon() {
    if (std::exchange(settling_, true)) return;
    startTimer_();
}

void FolderChanges::Settled() {
    settling_ = false;
    // The flags stay set, and the last Hold to go starts a new timer for them.
    if (holds_ > 0) return;  // told once released
    std::vector<std::string> folders;
    for (std::size_t i = 0; i < folders_.size(); ++i) {
        if (!changedFolders_[i]) continue;
        // Cleared before changed_ runs, so a change reported during that call counts towards the
        // next batch.
        changedFolders_[i] = false;
        folders.push_back(folders_[i]);
    }
    if (!folders.empty()) changed_(std::move(folders));
}

FolderChanges::Hold::Hold(FolderChanges& changes) : changes_(changes) {
    ++changes_.holds_;
}

FolderChanges::Hold::~Hold() {
    // Holds may overlap; only the last one released goes on to look for flags.
    if (--changes_.holds_ > 0) return;
    const std::vector<bool>& changed = changes_.changedFolders_;
    if (std::find(changed.begin(), changed.end(), true) != changed.end()) changes_.TellSoon();
}

}  // namespace morvane
