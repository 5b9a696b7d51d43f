/*
 * Keeps edits as steps in one list, with done_ marking the border between those in the text and
 * those taken back. Record adds a step or joins it to the last one, dropping whatever could be
 * redone. Undo and Redo only move done_ and return the replacement, which the caller must apply to
 * the editor.
 */
#include "window/EditHistory.h"

#include <algorithm>
#include <utility>

namespace morvane {

namespace {

bool HasLineBreak(std::wstring_view text) {
    return text.find_first_of(L"\r\n") != std::wstring_view::npos;
}

}  // namespace

// From "aa" to "aaa" with limit 1, one character is kept in front and one at the end, so "a" is
// inserted at 1; limit 2 puts it at 2.
TextChange ChangeBetween(std::wstring_view before, std::wstring_view after, std::size_t limit) {
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t kept = 0;
    const std::size_t keptMost = std::min(shorter, limit);
    while (kept < keptMost && before[kept] == after[kept]) ++kept;
    std::size_t keptAtEnd = 0;
    // The bound stops the kept end from overlapping the kept start, which would make the lengths
    // below wrap around.
    while (keptAtEnd < shorter - kept &&
           before[before.size() - 1 - keptAtEnd] == after[after.size() - 1 - keptAtEnd])
        ++keptAtEnd;
    return {kept, std::wstring(before.substr(kept, before.size() - keptAtEnd - kept)),
            std::wstring(after.substr(kept, after.size() - keptAtEnd - kept))};
}

void EditHistory::Record(TextChange change, EditKind kind) {
    // An edit that changes nothing leaves the redo steps alone.
    if (change.removed.empty() && change.inserted.empty()) return;
    if (done_ < steps_.size()) {
        // What was taken back is gone, and typing after an Undo starts afresh.
        steps_.resize(done_);
        if (!steps_.empty()) steps_.back().open = false;
    }
    if (Join(change, kind)) return;
    // A line break ends a run of keys, as Enter does in a paragraph.
    const bool open =
        kind != EditKind::Whole && !HasLineBreak(change.removed) && !HasLineBreak(change.inserted);
    steps_.push_back({std::move(change), kind, open});
    done_ = steps_.size();
}

bool EditHistory::Join(const TextChange& change, EditKind kind) {
    if (steps_.empty() || !steps_.back().open || steps_.back().kind != kind) return false;
    TextChange& last = steps_.back().change;
    if (kind == EditKind::Typing) {
        // Typing must go on where the last insertion ended: after "ab" at 3, the next key joins at
        // 5.
        if (!change.removed.empty() || HasLineBreak(change.inserted) ||
            change.at != last.at + last.inserted.size())
            return false;
        last.inserted += change.inserted;
        return true;
    }
    if (!change.inserted.empty() || HasLineBreak(change.removed)) return false;
    // Delete pulls the text up, so the position stays the same.
    if (change.at == last.at) {  // Delete
        last.removed += change.removed;
        return true;
    }
    // Backspace moves left: after an erasure at 5, one character erased at 4 fits, and goes in
    // front.
    if (change.at + change.removed.size() == last.at) {  // Backspace
        last.at = change.at;
        last.removed.insert(0, change.removed);
        return true;
    }
    return false;
}

std::optional<Replacement> EditHistory::Undo() {
    if (!CanUndo()) return std::nullopt;
    // The step stays in the list for Redo. Undoing "ab" typed at 3 replaces two characters at 3 by
    // nothing.
    const TextChange& change = steps_[--done_].change;
    return Replacement{change.at, change.inserted.size(), change.removed,
                       change.at + change.removed.size()};
}

std::optional<Replacement> EditHistory::Redo() {
    if (!CanRedo()) return std::nullopt;
    const TextChange& change = steps_[done_++].change;
    return Replacement{change.at, change.removed.size(), change.inserted,
                       change.at + change.inserted.size()};
}

void EditHistory::Clear() {
    steps_.clear();
    done_ = 0;
}

}  // namespace morvane
