// The commands on whole title lines that open a dialog, Keep One Column and Number Titles, each
// one edit that Undo takes back; and text pasted into the titles, checked before it comes in.

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <string>
#include <vector>

#include "ui/KeepColumnDialog.h"
#include "ui/NumberTitlesDialog.h"
#include "ui/TitleEditor.h"
#include "ui/Unit1.h"
#include "window/KeepColumn.h"
#include "window/NumberTitlesDialog.h"
#include "window/TitleLinesEdit.h"

namespace {

morvane::TextPlace PlaceOf(const QTextDocument& document, int position) {
    const QTextBlock block = document.findBlock(position);
    return {static_cast<std::size_t>(block.blockNumber()),
            static_cast<std::size_t>(position - block.position())};
}

// The editor's lines in its own characters, UTF-16 code units, one to each wchar_t.
std::vector<std::wstring> EditorLines(const QTextDocument& document) {
    std::vector<std::wstring> lines;
    lines.reserve(static_cast<std::size_t>(document.blockCount()));
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const std::u16string units = block.text().toStdU16String();
        lines.emplace_back(units.begin(), units.end());
    }
    return lines;
}

}  // namespace

void TForm1::CheckPastedTitles() {
    static_cast<TitleEditor*>(RichEdit1)->CheckInsertedText(
        [this](const QString& text) { return logic_.MayPasteTitles(text.toStdString()); },
        [this](const QString& text) { logic_.TitlesPasted(text.toStdString()); });
}

std::vector<std::string> TForm1::LinesToWorkOn(std::size_t& first) const {
    const QTextDocument& document = *RichEdit1->document();
    const QTextCursor caret = RichEdit1->textCursor();
    const morvane::LineRange range = morvane::LinesToWorkOn(
        PlaceOf(document, caret.anchor()), PlaceOf(document, caret.position()),
        static_cast<std::size_t>(document.blockCount()), document.lastBlock().text().isEmpty());
    first = range.first;
    std::vector<std::string> lines;
    lines.reserve(range.count);
    for (std::size_t line = range.first; line < range.first + range.count; ++line)
        lines.push_back(document.findBlockByNumber(static_cast<int>(line)).text().toStdString());
    return lines;
}

// The edit replaces the editor's characters in one step that Undo takes back; the caret ends
// after the lines put in.
void TForm1::ApplyLinesOutcome(const morvane::LinesOutcome& outcome) {
    if (outcome.edit) {
        QTextDocument& document = *RichEdit1->document();
        const morvane::Replacement replacement =
            morvane::ReplacementOf(EditorLines(document), L"\n", *outcome.edit);
        const QString text = QString::fromStdWString(replacement.text);
        QTextCursor edit(&document);
        edit.setPosition(static_cast<int>(replacement.at));
        edit.setPosition(static_cast<int>(replacement.at + replacement.length),
                         QTextCursor::KeepAnchor);
        edit.beginEditBlock();
        edit.insertText(text);
        edit.endEditBlock();
        QTextCursor caret(&document);
        caret.setPosition(static_cast<int>(replacement.at) + static_cast<int>(text.size()));
        RichEdit1->setTextCursor(caret);
    }
    if (!outcome.status.empty()) ShowStatus(outcome.status);
}

void TForm1::KeepColumn1Click() {
    std::size_t first = 0;
    const std::vector<std::string> lines = LinesToWorkOn(first);
    ApplyLinesOutcome(morvane::KeepOneColumn(
        first, lines, [this](const auto& model) { return AskKeepColumn(this, model); }));
}

void TForm1::NumberTitles1Click() {
    std::size_t first = 0;
    const std::vector<std::string> lines = LinesToWorkOn(first);
    ApplyLinesOutcome(morvane::NumberTitles(
        first, lines, RichEdit1->textCursor().hasSelection(),
        [this, &lines](const auto& model) { return AskNumbering(this, model, lines); }));
}
