#include "window/EditHistory.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace morvane {

void PrintTo(const TextChange& change, std::ostream* out) {
    *out << "at " << change.at << ", " << testing::PrintToString(change.removed) << " -> "
         << testing::PrintToString(change.inserted);
}

namespace {

TEST(EditHistory, AChangeIsPlacedWhereTheCaretWasWhereTheTextsLeaveItOpen) {
    struct Case {
        const wchar_t* before;
        const wchar_t* after;
        std::size_t limit;
        TextChange change;
    };
    const Case cases[] = {
        {L"abc", L"abXc", 2, {2, L"", L"X"}},
        // "a" typed before another "a", or after it.
        {L"a", L"aa", 0, {0, L"", L"a"}},
        {L"a", L"aa", 1, {1, L"", L"a"}},
        // Backspace in "aa|a" removes the second "a".
        {L"aaa", L"aa", 1, {1, L"a", L""}},
        {L"hello world", L"new", 0, {0, L"hello world", L"new"}},
        {L"one\r\ntwo", L"two\r\none", 0, {0, L"one\r\ntwo", L"two\r\none"}},
        {L"x\r\ny", L"xy", 1, {1, L"\r\n", L""}},
        {L"same", L"same", 4, {4, L"", L""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChangeBetween(c.before, c.after, c.limit), c.change)
            << testing::PrintToString(std::wstring(c.before)) << ", limit " << c.limit;
}

// An editor's text with its history, edited as keys and commands do.
class Editor {
public:
    void Edit(std::size_t at, std::size_t length, const std::wstring& text, EditKind kind) {
        const std::wstring before = text_;
        text_.replace(at, length, text);
        history.Record(ChangeBetween(before, text_, at), kind);
    }
    void Type(std::size_t at, const std::wstring& keys) {
        for (const wchar_t key : keys) Edit(at++, 0, std::wstring(1, key), EditKind::Typing);
    }
    void Backspace(std::size_t caret, int times) {
        for (int i = 0; i < times; ++i) Edit(--caret, 1, L"", EditKind::Erasing);
    }
    // Undo or Redo; the caret where it leaves it, or none when there was nothing to do.
    std::optional<std::size_t> Apply(std::optional<Replacement> step) {
        if (!step) return std::nullopt;
        text_.replace(step->at, step->length, step->text);
        return step->caret;
    }
    std::optional<std::size_t> Undo() { return Apply(history.Undo()); }
    std::optional<std::size_t> Redo() { return Apply(history.Redo()); }
    // The texts each Undo leaves, until none is left to take back.
    std::vector<std::wstring> UndoAll() {
        std::vector<std::wstring> texts;
        while (Undo()) texts.push_back(text_);
        return texts;
    }
    const std::wstring& Text() const { return text_; }

    EditHistory history;

private:
    std::wstring text_;
};

TEST(EditHistory, TypingInARowIsOneStepAndALineBreakIsOneOfItsOwn) {
    Editor editor;
    editor.Type(0, L"ab cd");
    // Enter puts in a whole line break at once.
    editor.Edit(5, 0, L"\r\n", EditKind::Typing);
    editor.Edit(5, 0, L"\r\n", EditKind::Typing);
    editor.Type(9, L"ef");
    EXPECT_EQ(editor.UndoAll(),
              (std::vector<std::wstring>{L"ab cd\r\n\r\n", L"ab cd\r\n", L"ab cd", L""}));
}

TEST(EditHistory, ErasingInARowIsOneStepUntilALineBreakGoes) {
    Editor editor;
    editor.Type(0, L"ab\r\ncdef");
    editor.history.Clear();
    editor.Backspace(8, 2);                     // "ef"
    editor.Edit(4, 1, L"", EditKind::Erasing);  // Delete, Delete: "cd"
    editor.Edit(4, 1, L"", EditKind::Erasing);
    editor.Backspace(4, 1);  // the line break, as one character here
    ASSERT_EQ(editor.Text(), L"ab\r");
    EXPECT_EQ(editor.UndoAll(), (std::vector<std::wstring>{L"ab\r\n", L"ab\r\ncd", L"ab\r\ncdef"}));
}

TEST(EditHistory, KeysElsewhereOrOfAnotherKindStartANewStep) {
    Editor editor;
    editor.Type(0, L"abcdef");
    editor.Type(4, L"X");
    editor.Type(5, L"Y");    // beside the X: the same step
    editor.Type(0, L"Z");    // elsewhere
    editor.Backspace(1, 1);  // erasing after typing
    editor.Type(0, L"W");    // typing after erasing
    ASSERT_EQ(editor.Text(), L"WabcdXYef");
    EXPECT_EQ(editor.UndoAll(),
              (std::vector<std::wstring>{L"abcdXYef", L"ZabcdXYef", L"abcdXYef", L"abcdef", L""}));
}

TEST(EditHistory, TheProgramsOwnEditsAreOneStepEach) {
    Editor editor;
    editor.Edit(0, 0, L"b\r\na", EditKind::Whole);  // pasted
    editor.Edit(0, 4, L"a\r\nb", EditKind::Whole);  // lines moved
    editor.Edit(0, 1, L"A", EditKind::Whole);       // tidied
    editor.Edit(3, 1, L"B", EditKind::Whole);
    EXPECT_EQ(editor.UndoAll(), (std::vector<std::wstring>{L"A\r\nb", L"a\r\nb", L"b\r\na", L""}));
}

TEST(EditHistory, RedoMakesAgainWhatUndoTookBackUntilTheNextEdit) {
    Editor editor;
    editor.Type(0, L"hello");
    editor.Edit(0, 5, L"new", EditKind::Typing);  // typed over the selection
    editor.Type(3, L"er");
    EXPECT_EQ(editor.Undo(), 5u) << "the caret after the text brought back";
    EXPECT_EQ(editor.Text(), L"hello");
    EXPECT_EQ(editor.Undo(), 0u);
    EXPECT_EQ(editor.Text(), L"");
    EXPECT_FALSE(editor.Undo());
    EXPECT_EQ(editor.Redo(), 5u);
    EXPECT_EQ(editor.Redo(), 5u);
    EXPECT_EQ(editor.Text(), L"newer");
    EXPECT_FALSE(editor.Redo());

    editor.Undo();
    editor.Type(5, L"!");  // after "hello": a new step, and nothing left to redo
    EXPECT_FALSE(editor.history.CanRedo());
    EXPECT_EQ(editor.UndoAll(), (std::vector<std::wstring>{L"hello", L""}));
}

TEST(EditHistory, ClearingForgetsEveryStep) {
    Editor editor;
    editor.Type(0, L"ab");
    editor.Undo();
    editor.history.Clear();
    EXPECT_FALSE(editor.history.CanUndo());
    EXPECT_FALSE(editor.history.CanRedo());
}

}  // namespace
}  // namespace morvane
