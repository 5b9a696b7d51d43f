#pragma once
// The title editor: a multi-line edit control read and changed a line at a time, whose Undo and
// Redo take back and make again each edit in turn, where the control itself keeps only its last.

#include <windows.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "window/EditHistory.h"
#include "window/MainWindow.h"
#include "window/TitleLinesEdit.h"

class TitleEditor {
public:
    // Takes over the edit control.
    explicit TitleEditor(HWND edit) : edit_(edit) {}

    // The text as the system holds it, lines separated by CR LF.
    std::wstring Text() const;
    std::size_t LineCount() const;
    // The text of a line, without its line break.
    std::wstring Line(std::size_t line) const;
    morvane::TitleSelection Selection() const;
    // Selects from anchor to caret, each column cut to its line, and scrolls the caret into view.
    void Select(morvane::TextPlace anchor, morvane::TextPlace caret);
    // Replaces characters [first, end) with text in one edit that Undo takes back.
    void Replace(int first, int end, const std::wstring& text);
    void ReplaceLines(const morvane::LinesEdit& edit);
    // The clipboard's text at the caret, replacing any selection, each of its lines a title line,
    // where mayPaste takes it: the text pasted, or nothing.
    std::optional<std::wstring> Paste(HWND owner,
                                      const std::function<bool(const std::wstring&)>& mayPaste);

    // A message to the control is handled within these: the outermost tells what kind of edit a
    // change of the text during it is.
    void Entering(UINT message, WPARAM wParam);
    void Left() { --depth_; }
    // The text changed from before to after: kept for Undo, unless Undo or Redo made it. Where
    // the texts alone leave open where the change was, the caret tells.
    void Changed(const std::wstring& before, const std::wstring& after);
    // A step of the edits taken back or made again; false where there is none.
    bool Undo() { return Apply(history_.Undo()); }
    bool Redo() { return Apply(history_.Redo()); }
    // A new text, which no Undo goes back from.
    void ForgetEdits() { history_.Clear(); }

private:
    bool Apply(const std::optional<morvane::Replacement>& step);

    HWND edit_;
    morvane::EditHistory history_;
    int depth_ = 0;  // messages being handled, one within another
    // The kind of edit the outermost message being handled makes.
    morvane::EditKind kind_ = morvane::EditKind::Whole;
    bool replaying_ = false;  // an Undo or Redo is changing the text
};
