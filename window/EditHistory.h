#pragma once
// Many-level Undo and Redo for a title editor that keeps only its last edit. Each step is a
// change of the text; typing in a row is one step, as erasing in a row with Backspace or Delete
// is, while a line break typed or erased, and each edit of the program's own (a paste, lines
// moved, the titles tidied, a title file loaded, the panel cleared), is a step of its own.
// Positions count the editor's own characters, a line break being as many as the editor holds.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

// The characters [at, at + removed.size()) replaced by inserted.
struct TextChange {
    std::size_t at = 0;
    std::wstring removed;
    std::wstring inserted;
    bool operator==(const TextChange&) const = default;
};

// The change that turns before into after, starting no later than limit. Where the texts alone
// leave the place open, as typing "a" beside another "a" does, the caret's place as limit tells.
TextChange ChangeBetween(std::wstring_view before, std::wstring_view after, std::size_t limit);

enum class EditKind {
    Typing,   // characters typed
    Erasing,  // Backspace or Delete
    Whole,    // any other edit, a step alone
};

// What an Undo or a Redo does to the editor: replace [at, at + length) by text, then put the
// caret at caret.
struct Replacement {
    std::size_t at = 0;
    std::size_t length = 0;
    std::wstring text;
    std::size_t caret = 0;
    bool operator==(const Replacement&) const = default;
};

class EditHistory {
public:
    // An edit made in the editor; nothing to redo after it.
    void Record(TextChange change, EditKind kind);
    // The step to take back, or none; the caret ends after the text it brings back.
    std::optional<Replacement> Undo();
    // The step taken back last, made again; the caret ends after the text it puts back.
    std::optional<Replacement> Redo();
    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    // The editor holds a new text that no Undo goes back from.
    void Clear();

private:
    struct Step {
        TextChange change;
        EditKind kind = EditKind::Whole;
        bool open = false;  // the next keys of its kind may join it
    };
    // Joins the change to the last step where it carries on the same typing or erasing.
    bool Join(const TextChange& change, EditKind kind);

    std::vector<Step> steps_;
    std::size_t done_ = 0;  // steps_[0, done_) are in the text
};

}  // namespace morvane
