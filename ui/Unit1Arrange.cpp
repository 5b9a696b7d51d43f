// The pairing put right without leaving the window: selected rows and title lines moved with
// Alt+Up and Alt+Down, rows dragged to another place in the list, the list sorted as file managers
// sort it, and pasted titles tidied in one edit.

#include <QAction>
#include <QDropEvent>
#include <QItemSelection>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <utility>

#include "ui/FileRows.h"
#include "ui/Unit1.h"
#include "window/RowDrag.h"
#include "window/TitleEdits.h"

namespace {

morvane::LineSpan SelectedLines(const QTextCursor& cursor) {
    const QTextDocument& document = *cursor.document();
    const QTextBlock end = document.findBlock(cursor.selectionEnd());
    return morvane::SelectedLines(
        static_cast<std::size_t>(document.findBlock(cursor.selectionStart()).blockNumber()),
        static_cast<std::size_t>(end.blockNumber()), cursor.selectionEnd() == end.position());
}

QString LineText(const QTextDocument& document, std::size_t line) {
    return document.findBlockByNumber(static_cast<int>(line)).text();
}

// Selects from the start of line `first` to the end of line `last`, or to the start of the line
// after it.
QTextCursor LinesCursor(QTextDocument& document, int first, int last) {
    QTextCursor lines(document.findBlockByNumber(first));
    const QTextBlock end = document.findBlockByNumber(last);
    lines.setPosition(end.position() + end.length() - 1, QTextCursor::KeepAnchor);
    return lines;
}

// Replaces lines [first, end) by texts in one edit, which one Undo takes back.
void ReplaceLines(QTextDocument& document, morvane::LineSpan lines, const QStringList& texts) {
    QTextCursor edit =
        LinesCursor(document, static_cast<int>(lines.first), static_cast<int>(lines.end) - 1);
    edit.beginEditBlock();
    edit.insertText(texts.join(u'\n'));
    edit.endEditBlock();
}

// Where a position stands, as a line and a column in it.
std::pair<int, int> LineAndColumn(const QTextDocument& document, int position) {
    const QTextBlock block = document.findBlock(position);
    return {block.blockNumber(), position - block.position()};
}

// The position of a line and column, the column cut to the line; past the last line, the end.
int PositionOf(const QTextDocument& document, std::pair<int, int> lineAndColumn) {
    const QTextBlock block = document.findBlockByNumber(lineAndColumn.first);
    if (!block.isValid()) return document.characterCount() - 1;
    return block.position() + std::min(lineAndColumn.second, block.length() - 1);
}

}  // namespace

void TForm1::BindArrangeKeys() {
    for (const auto& [keys, step] : {std::pair{Qt::ALT | Qt::Key_Up, morvane::Step::Up},
                                     std::pair{Qt::ALT | Qt::Key_Down, morvane::Step::Down}}) {
        auto* rowKey =
            new QShortcut(QKeySequence(keys), ListBox1, nullptr, nullptr, Qt::WidgetShortcut);
        connect(rowKey, &QShortcut::activated, this, [this, step] { MoveSelectedRows(step); });
        auto* lineKey =
            new QShortcut(QKeySequence(keys), RichEdit1, nullptr, nullptr, Qt::WidgetShortcut);
        connect(lineKey, &QShortcut::activated, this, [this, step] { MoveTitleLines(step); });
    }
}

void TForm1::SortNaturally1Click() {
    logic_.SortNaturally();
}

void TForm1::MoveSelectedRows(morvane::Step step) {
    logic_.MoveRowsOnePlace(SelectedRows(), static_cast<std::size_t>(ListBox1->currentRow()), step);
}

void TForm1::SelectMovedRows(const morvane::MovedRows& moved) {
    const QAbstractItemModel& model = *ListBox1->model();
    const auto index = [&model](std::size_t row) { return model.index(static_cast<int>(row), 0); };
    QItemSelection selection;
    for (const morvane::RowRun& run : morvane::RowRuns(moved.rows))
        selection.select(index(run.first), index(run.last));
    const QSignalBlocker quiet(ListBox1);
    ListBox1->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    ListBox1->selectionModel()->setCurrentIndex(index(moved.current),
                                                QItemSelectionModel::NoUpdate);
    ListBox1->scrollTo(index(moved.rows.back()));
    ListBox1->scrollTo(index(moved.rows.front()));
}

// The lines and the line beside them trade places in one edit, which one Undo takes back; the
// selection, or the caret, moves with its lines.
void TForm1::MoveTitleLines(morvane::Step step) {
    QTextDocument& document = *RichEdit1->document();
    const QTextCursor caret = RichEdit1->textCursor();
    const std::optional<morvane::LineMove> move = morvane::MoveLines(
        SelectedLines(caret), static_cast<std::size_t>(document.blockCount()), step);
    if (!move) return;
    QStringList texts;
    for (const std::size_t line : move->order) texts << LineText(document, line);
    auto anchor = LineAndColumn(document, caret.anchor());
    auto position = LineAndColumn(document, caret.position());
    ReplaceLines(document, move->replaced, texts);
    anchor.first += move->shift;
    position.first += move->shift;
    QTextCursor moved(&document);
    moved.setPosition(PositionOf(document, anchor));
    moved.setPosition(PositionOf(document, position), QTextCursor::KeepAnchor);
    RichEdit1->setTextCursor(moved);
}

// The lines from the first that changes to the last are replaced in one edit that one Undo takes
// back; the others keep every character.
void TForm1::TidyTitles1Click() {
    QTextDocument& document = *RichEdit1->document();
    const QTextCursor caret = RichEdit1->textCursor();
    // A cursor follows the edits, so where the caret stood is read before them.
    const bool selection = caret.hasSelection();
    const std::pair<int, int> caretAt = LineAndColumn(document, caret.position());
    const morvane::LineSpan span = morvane::TitlesToTidy(
        selection ? std::optional(SelectedLines(caret)) : std::nullopt,
        static_cast<std::size_t>(document.blockCount()), document.lastBlock().text().isEmpty());
    std::vector<std::string> lines;
    for (std::size_t line = span.first; line < span.end; ++line)
        lines.push_back(LineText(document, line).toStdString());
    const morvane::TidyEdit tidied = logic_.TidyTitleLines(span.first, lines);
    if (tidied.replaced) {
        QStringList texts;
        for (std::size_t i = 0; i < tidied.lines.size(); ++i) {
            texts << (tidied.lines[i] ? QString::fromStdString(*tidied.lines[i])
                                      : LineText(document, tidied.replaced->first + i));
        }
        ReplaceLines(document, *tidied.replaced, texts);
    }

    if (selection) {
        const int first = static_cast<int>(span.first);
        RichEdit1->setTextCursor(
            LinesCursor(document, first, std::max(first, static_cast<int>(span.end) - 1)));
    } else {
        QTextCursor kept(&document);
        kept.setPosition(PositionOf(document, caretAt));
        RichEdit1->setTextCursor(kept);
    }
    ShowStatus(tidied.status);
}

bool TForm1::FollowRowsDrag(QDragMoveEvent& event) {
    auto& rows = static_cast<FileRows&>(*ListBox1);
    if (!rows.IsOwnRowsDrag(*event.mimeData())) return false;
    QWidget& viewport = *ListBox1->viewport();
    const QPoint at = viewport.mapFrom(this, event.position().toPoint());
    if (!viewport.rect().contains(at)) {
        rows.ShowInsertionLine(std::nullopt);
        event.ignore();
        return true;
    }
    // Near the top or the bottom edge the list scrolls a row, to reach rows out of view.
    QScrollBar& bar = *ListBox1->verticalScrollBar();
    bar.setValue(bar.value() +
                 morvane::EdgeScrollRows(at.y(), viewport.height(), linePitch_) * linePitch_);
    rows.ShowInsertionLine(rows.GapAt(at));
    event.setDropAction(Qt::MoveAction);
    event.accept();
    return true;
}

bool TForm1::DropRows(QDropEvent& event) {
    auto& rows = static_cast<FileRows&>(*ListBox1);
    if (!rows.IsOwnRowsDrag(*event.mimeData())) return false;
    rows.ShowInsertionLine(std::nullopt);
    const QPoint at = ListBox1->viewport()->mapFrom(this, event.position().toPoint());
    if (!ListBox1->viewport()->rect().contains(at)) {
        event.ignore();
        return true;
    }
    event.setDropAction(Qt::MoveAction);
    event.accept();
    logic_.MoveRowsTo(SelectedRows(), static_cast<std::size_t>(ListBox1->currentRow()),
                      static_cast<std::size_t>(rows.GapAt(at)));
    return true;
}
