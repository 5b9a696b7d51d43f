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

namespace {

// Where a position stands, as a line and a column in it.
morvane::TextPlace PlaceOf(const QTextDocument& document, int position) {
    const QTextBlock block = document.findBlock(position);
    return {static_cast<std::size_t>(block.blockNumber()),
            static_cast<std::size_t>(position - block.position())};
}

// The position of a line and column, the column cut to the line; past the last line, the end.
int PositionOf(const QTextDocument& document, morvane::TextPlace place) {
    const QTextBlock block = document.findBlockByNumber(static_cast<int>(place.line));
    if (!block.isValid()) return document.characterCount() - 1;
    return block.position() +
           static_cast<int>(std::min(place.column, static_cast<std::size_t>(block.length() - 1)));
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
        connect(lineKey, &QShortcut::activated, this,
                [this, step] { logic_.MoveTitleLines(step); });
    }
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

std::size_t TForm1::TitleLineCount() const {
    return static_cast<std::size_t>(RichEdit1->document()->blockCount());
}

std::string TForm1::TitleLine(std::size_t line) const {
    return RichEdit1->document()->findBlockByNumber(static_cast<int>(line)).text().toStdString();
}

morvane::TitleSelection TForm1::TitlesSelected() const {
    const QTextDocument& document = *RichEdit1->document();
    const QTextCursor caret = RichEdit1->textCursor();
    return {PlaceOf(document, caret.anchor()), PlaceOf(document, caret.position())};
}

// The lines' characters, from the start of the first to the end of the last, are replaced in one
// edit; lines put in between others, or lines taken out, bring or take their line break.
void TForm1::ReplaceTitleLines(const morvane::LinesEdit& edit) {
    QTextDocument& document = *RichEdit1->document();
    const int count = document.blockCount();
    const int first = std::min(static_cast<int>(edit.first), count);
    const int end = std::min(first + static_cast<int>(edit.removed), count);
    const auto start = [&document, count](int line) {
        return line < count ? document.findBlockByNumber(line).position()
                            : document.characterCount() - 1;
    };
    QStringList lines;
    for (const std::string& line : edit.lines) lines << QString::fromStdString(line);
    QString text = lines.join(u'\n');
    int at = start(first);
    int stop = end == first ? at : start(end) - (end < count ? 1 : 0);
    if (lines.isEmpty() && end > first) {
        if (end < count)
            stop = start(end);
        else if (first > 0)
            --at;
    } else if (!lines.isEmpty() && end == first) {
        if (first < count)
            text += u'\n';
        else
            text.prepend(u'\n');
    }
    QTextCursor replaced(&document);
    replaced.setPosition(at);
    replaced.setPosition(stop, QTextCursor::KeepAnchor);
    replaced.beginEditBlock();
    replaced.insertText(text);
    replaced.endEditBlock();
}

void TForm1::SelectTitles(morvane::TextPlace anchor, morvane::TextPlace caret) {
    const QTextDocument& document = *RichEdit1->document();
    QTextCursor selection(RichEdit1->document());
    selection.setPosition(PositionOf(document, anchor));
    selection.setPosition(PositionOf(document, caret), QTextCursor::KeepAnchor);
    RichEdit1->setTextCursor(selection);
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
