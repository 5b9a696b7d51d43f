// The commands on whole title lines that open a dialog, Keep One Column and Number Titles, each
// one edit that Undo takes back; and text pasted into the titles, checked before it comes in.

#include <windows.h>

#include <string>
#include <vector>

#include "win32/KeepColumnDialog.h"
#include "win32/NumberTitlesDialog.h"
#include "win32/Unit1.h"
#include "window/KeepColumn.h"
#include "window/NumberTitlesDialog.h"
#include "window/TitleLinesEdit.h"

namespace {

morvane::TextPlace PlaceIn(HWND editor, DWORD position) {
    const auto line = static_cast<std::size_t>(SendMessageW(editor, EM_LINEFROMCHAR, position, 0));
    const auto start = static_cast<std::size_t>(SendMessageW(editor, EM_LINEINDEX, line, 0));
    return {line, position - start};
}

}  // namespace

std::vector<std::string> TForm1::LinesToWorkOn(std::size_t& first) const {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(RichEdit1, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    const int count = static_cast<int>(SendMessageW(RichEdit1, EM_GETLINECOUNT, 0, 0));
    const morvane::LineRange range =
        morvane::LinesToWorkOn(PlaceIn(RichEdit1, start), PlaceIn(RichEdit1, end),
                               static_cast<std::size_t>(count), EditorLine(count - 1).empty());
    first = range.first;
    std::vector<std::string> lines;
    lines.reserve(range.count);
    for (std::size_t line = range.first; line < range.first + range.count; ++line)
        lines.push_back(Narrow(EditorLine(static_cast<int>(line))));
    return lines;
}

// The edit replaces the editor's characters in one step that Undo takes back; the caret ends
// after the lines put in.
void TForm1::ApplyLinesOutcome(const morvane::LinesOutcome& outcome) {
    if (outcome.edit) {
        const int count = static_cast<int>(SendMessageW(RichEdit1, EM_GETLINECOUNT, 0, 0));
        std::vector<std::wstring> lines;
        lines.reserve(static_cast<std::size_t>(count));
        for (int line = 0; line < count; ++line) lines.push_back(EditorLine(line));
        const morvane::Replacement replacement =
            morvane::ReplacementOf(lines, L"\r\n", *outcome.edit);
        ReplaceTitleText(static_cast<int>(replacement.at),
                         static_cast<int>(replacement.at + replacement.length), replacement.text);
        SendMessageW(RichEdit1, EM_SETSEL, replacement.caret, replacement.caret);
        SendMessageW(RichEdit1, EM_SCROLLCARET, 0, 0);
    }
    if (!outcome.status.empty()) SetStatusText(outcome.status);
}

void TForm1::KeepColumn1Click() {
    std::size_t first = 0;
    const std::vector<std::string> lines = LinesToWorkOn(first);
    ApplyLinesOutcome(morvane::KeepOneColumn(
        first, lines, [this](const auto& model) { return AskKeepColumn(window_, model); }));
}

void TForm1::NumberTitles1Click() {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(RichEdit1, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    std::size_t first = 0;
    const std::vector<std::string> lines = LinesToWorkOn(first);
    ApplyLinesOutcome(morvane::NumberTitles(
        first, lines, start != end,
        [this, &lines](const auto& model) { return AskNumbering(window_, model, lines); }));
}
