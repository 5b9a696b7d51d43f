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

#include "core/CountTexts.h"
#include "core/TidyTitles.h"
#include "ui/FileRows.h"
#include "ui/Unit1.h"
#include "window/RowDrag.h"

namespace {

// The lines [first, last] of the editor.
struct LineSpan {
    int first = 0;
    int last = -1;
};

// The lines a selection touches, or the caret's line. A selection that ends at the start of a
// line, as one of whole lines does, leaves that line out.
LineSpan SelectedLines(const QTextCursor& cursor) {
    const QTextDocument& document = *cursor.document();
    const QTextBlock first = document.findBlock(cursor.selectionStart());
    QTextBlock last = document.findBlock(cursor.selectionEnd());
    if (last != first && cursor.selectionEnd() == last.position()) last = last.previous();
    return {first.blockNumber(), last.blockNumber()};
}

// The titles Tidy Titles works on: the selected lines, or every line. The empty line after a
// last line break is no title.
LineSpan TitlesToTidy(const QTextCursor& cursor) {
    const QTextDocument& document = *cursor.document();
    LineSpan span =
        cursor.hasSelection() ? SelectedLines(cursor) : LineSpan{0, document.blockCount() - 1};
    if (span.last == document.blockCount() - 1 && document.lastBlock().text().isEmpty())
        --span.last;
    return span;
}

// Selects from the start of line `first` to the end of line `last`, or to the start of the line
// after it.
QTextCursor LinesCursor(QTextDocument& document, int first, int last) {
    QTextCursor lines(document.findBlockByNumber(first));
    const QTextBlock end = document.findBlockByNumber(last);
    lines.setPosition(end.position() + end.length() - 1, QTextCursor::KeepAnchor);
    return lines;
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
    const LineSpan lines = SelectedLines(caret);
    const bool up = step == morvane::Step::Up;
    if (up ? lines.first == 0 : lines.last + 1 == document.blockCount()) return;
    const int top = up ? lines.first - 1 : lines.first;
    const int bottom = up ? lines.last : lines.last + 1;
    QStringList texts;
    for (QTextBlock block = document.findBlockByNumber(top);
         block.isValid() && block.blockNumber() <= bottom; block = block.next())
        texts << block.text();
    if (up)
        texts.move(0, texts.size() - 1);
    else
        texts.move(texts.size() - 1, 0);
    const int shift = up ? -1 : 1;
    auto anchor = LineAndColumn(document, caret.anchor());
    auto position = LineAndColumn(document, caret.position());

    QTextCursor edit = LinesCursor(document, top, bottom);
    edit.beginEditBlock();
    edit.insertText(texts.join(u'\n'));
    edit.endEditBlock();

    anchor.first += shift;
    position.first += shift;
    QTextCursor moved(&document);
    moved.setPosition(PositionOf(document, anchor));
    moved.setPosition(PositionOf(document, position), QTextCursor::KeepAnchor);
    RichEdit1->setTextCursor(moved);
}

// Only the lines that change are replaced, each run of them at once, all in one edit that one
// Undo takes back; the others keep every byte.
void TForm1::TidyTitles1Click() {
    QTextDocument& document = *RichEdit1->document();
    const QTextCursor caret = RichEdit1->textCursor();
    const LineSpan span = TitlesToTidy(caret);
    // A cursor follows the edits, so where the caret stood is read before them.
    const bool selection = caret.hasSelection();
    const std::pair<int, int> caretAt = LineAndColumn(document, caret.position());
    std::vector<std::string> lines;
    for (QTextBlock block = document.findBlockByNumber(span.first);
         block.isValid() && block.blockNumber() <= span.last; block = block.next())
        lines.push_back(block.text().toStdString());
    const morvane::TidiedLines tidied = morvane::TidyTitles(lines);

    QTextCursor edit(&document);
    edit.beginEditBlock();
    for (std::size_t i = 0; i < lines.size();) {
        if (!tidied.changed[i]) {
            ++i;
            continue;
        }
        QStringList run;
        const std::size_t runStart = i;
        for (; i < lines.size() && tidied.changed[i]; ++i)
            run << QString::fromStdString(tidied.lines[i]);
        const int first = span.first + static_cast<int>(runStart);
        edit = LinesCursor(document, first, first + static_cast<int>(run.size()) - 1);
        edit.insertText(run.join(u'\n'));
    }
    edit.endEditBlock();

    if (selection) {
        RichEdit1->setTextCursor(
            LinesCursor(document, span.first, std::max(span.first, span.last)));
    } else {
        QTextCursor kept(&document);
        kept.setPosition(PositionOf(document, caretAt));
        RichEdit1->setTextCursor(kept);
    }
    SetStatusText(QString::fromStdString(morvane::TidiedStatus(tidied.changedCount, lines.size())));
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
