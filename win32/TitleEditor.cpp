/*
 * Reads and changes a multi-line edit control by window messages, and records changes of its text
 * so that they can be taken back and made again. Entering and Left bracket the handling of each
 * message, and the outermost one that may edit sets the kind of edit. Changed then records the
 * difference between two texts under that kind. Apply plays a recorded step back through Replace
 * with replaying_ set, so that the resulting change is not recorded anew. The helpers turn the
 * control's character positions into lines and columns and back.
 */
#include "win32/TitleEditor.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "win32/Look.h"

namespace {

int LineStart(HWND editor, std::size_t line) {
    return static_cast<int>(SendMessageW(editor, EM_LINEINDEX, line, 0));
}

// Where a character stands, as a line and a column in it.
morvane::TextPlace PlaceOf(HWND editor, DWORD position) {
    const auto line = static_cast<std::size_t>(SendMessageW(editor, EM_LINEFROMCHAR, position, 0));
    return {line, position - static_cast<std::size_t>(LineStart(editor, line))};
}

// The position of a line and column, the column cut to the line.
int PositionOf(HWND editor, morvane::TextPlace place) {
    const int start = LineStart(editor, place.line);
    const auto length = static_cast<std::size_t>(SendMessageW(editor, EM_LINELENGTH, start, 0));
    // Column 10 of a three-character line that starts at 4 gives 7, the end of that line, and not
    // a place in the next one.
    return start + static_cast<int>(std::min(place.column, length));
}

// The messages by which the editor's text changes: keys, the clipboard's and the program's own.
bool MayEdit(UINT message) {
    switch (message) {
        case WM_KEYDOWN:
        case WM_CHAR:
        case WM_SYSKEYDOWN:
        case WM_SYSCHAR:
        case WM_PASTE:
        case WM_CUT:
        case WM_CLEAR:
        case EM_REPLACESEL:
            return true;
        // After any other message kind_ stays as it was.
        default:
            return false;
    }
}

// The kind of edit a message to the editor makes, should it change the text.
morvane::EditKind EditKindOf(UINT message, WPARAM wParam) {
    if (message == WM_CHAR) {
        // VK_BACK has the value of the backspace character, 8, so it compares with a WM_CHAR as
        // well as with a key.
        if (wParam == VK_BACK) return morvane::EditKind::Erasing;
        // Other control characters are commands, as Ctrl+V and Ctrl+X are.
        return wParam >= L' ' || wParam == L'\r' ? morvane::EditKind::Typing
                                                 : morvane::EditKind::Whole;
    }
    // Shift+Delete cuts.
    if (message == WM_KEYDOWN && wParam == VK_DELETE && GetKeyState(VK_SHIFT) >= 0)
        return morvane::EditKind::Erasing;
    // Reached by cuts, pastes and replacements, and by keys other than a plain Delete.
    return morvane::EditKind::Whole;
}

}  // namespace

std::wstring TitleEditor::Text() const {
    // GetWindowTextW counts the closing null in the room it is given, hence one character more;
    // the resize below drops it again.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit_)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(edit_, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::size_t TitleEditor::LineCount() const {
    return static_cast<std::size_t>(SendMessageW(edit_, EM_GETLINECOUNT, 0, 0));
}

std::wstring TitleEditor::Line(std::size_t line) const {
    const auto start = SendMessageW(edit_, EM_LINEINDEX, line, 0);
    // EM_LINEINDEX answers -1 for a line past the last, which reads as an empty line here.
    if (start < 0) return {};
    const auto length = static_cast<std::size_t>(SendMessageW(edit_, EM_LINELENGTH, start, 0));
    if (length == 0) return {};
    // The first character of the buffer tells how many it holds.
    std::wstring text(std::max<std::size_t>(length, 1), L'\0');
    // The count is a 16-bit word, so a line longer than 65535 characters comes back cut to that
    // length.
    text[0] = static_cast<wchar_t>(std::min<std::size_t>(length, 0xFFFF));
    const auto copied =
        SendMessageW(edit_, EM_GETLINE, line, reinterpret_cast<LPARAM>(text.data()));
    // EM_GETLINE writes no closing null; the count it returns is what ends the text.
    text.resize(static_cast<std::size_t>(std::max<LRESULT>(copied, 0)));
    return text;
}

morvane::TitleSelection TitleEditor::Selection() const {
    DWORD start = 0;
    DWORD end = 0;
    // The control gives the lower position first, so the result does not tell at which end of the
    // selection the caret stands.
    SendMessageW(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return {PlaceOf(edit_, start), PlaceOf(edit_, end)};
}

void TitleEditor::Select(morvane::TextPlace anchor, morvane::TextPlace caret) {
    // EM_SETSEL takes its first position as the anchor and its second as the caret, so a caret
    // before the anchor is kept. It does not scroll, hence the next message.
    SendMessageW(edit_, EM_SETSEL, PositionOf(edit_, anchor), PositionOf(edit_, caret));
    SendMessageW(edit_, EM_SCROLLCARET, 0, 0);
}

void TitleEditor::Replace(int first, int end, const std::wstring& text) {
    SendMessageW(edit_, EM_SETSEL, first, end);
    // FALSE keeps the edit out of the control's own undo; history_ is where Undo finds its steps.
    SendMessageW(edit_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

void TitleEditor::ReplaceLines(const morvane::LinesEdit& edit) {
    const std::wstring text = Text();
    std::vector<std::wstring> lines;
    // An empty text gives one empty line, and "a" with a break after it gives "a" and an empty
    // line.
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(L"\r\n", start);
        lines.push_back(text.substr(start, end == std::wstring::npos ? end : end - start));
        if (end == std::wstring::npos) break;
        start = end + 2;
    }
    const morvane::Replacement replacement = morvane::ReplacementOf(lines, L"\r\n", edit);
    Replace(static_cast<int>(replacement.at), static_cast<int>(replacement.at + replacement.length),
            replacement.text);
}

std::optional<std::wstring> TitleEditor::Paste(
    HWND owner, const std::function<bool(const std::wstring&)>& mayPaste) {
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner)) return std::nullopt;
    std::wstring text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        // The handle stays the clipboard's own, so it is locked, copied from and unlocked, but not
        // freed.
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    // Closed before mayPaste is asked, so that other programs do not wait for the clipboard
    // meanwhile.
    CloseClipboard();
    if (!mayPaste(text)) return std::nullopt;
    SendMessageW(edit_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(AsEditorLines(text).c_str()));
    return text;
}

void TitleEditor::Entering(UINT message, WPARAM wParam) {
    // The depth rises for every message, editing or not, to match the one Left takes off. A
    // message sent while another is handled leaves the kind alone.
    if (depth_++ == 0 && MayEdit(message)) kind_ = EditKindOf(message, wParam);
}

// The caret stands after what was typed or pasted, and where erased text was.
void TitleEditor::Changed(const std::wstring& before, const std::wstring& after) {
    if (replaying_) return;
    DWORD start = 0;
    SendMessageW(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    const auto caret = static_cast<std::ptrdiff_t>(start);
    const auto grown =
        static_cast<std::ptrdiff_t>(after.size()) - static_cast<std::ptrdiff_t>(before.size());
    // Typing an "a" after the first letter of "aa" leaves the caret at 2 and grown at 1, so the
    // limit is 1, where the letter went in. Erasing the second letter of "aaa" with Backspace
    // leaves the caret at 1 and grown at -1, so the limit is again 1.
    const auto limit = std::max<std::ptrdiff_t>(0, std::min(caret, caret - grown));
    history_.Record(morvane::ChangeBetween(before, after, static_cast<std::size_t>(limit)), kind_);
}

bool TitleEditor::Apply(const std::optional<morvane::Replacement>& step) {
    if (!step) return false;
    // Set before Replace, since the control tells of the change while the message is still being
    // handled.
    const bool replaying = std::exchange(replaying_, true);
    Replace(static_cast<int>(step->at), static_cast<int>(step->at + step->length), step->text);
    replaying_ = replaying;
    // Replace leaves the caret after the text it put in; the step has its own place for it.
    SendMessageW(edit_, EM_SETSEL, step->caret, step->caret);
    SendMessageW(edit_, EM_SCROLLCARET, 0, 0);
    return true;
}
