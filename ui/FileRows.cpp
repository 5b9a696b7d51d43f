#include "ui/FileRows.h"

#include <QCoreApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include "window/RowDrag.h"

namespace {

constexpr char kRowsFormat[] = "application/x-morvane-rows";

}  // namespace

FileRows::FileRows()
    : mark_(QByteArray::number(QCoreApplication::applicationPid()) + ':' +
            QByteArray::number(reinterpret_cast<quintptr>(this), 16)) {}

std::unique_ptr<QMimeData> FileRows::RowsDragData() const {
    auto mime = std::make_unique<QMimeData>();
    mime->setData(kRowsFormat, mark_);
    return mime;
}

bool FileRows::IsOwnRowsDrag(const QMimeData& mime) const {
    return mime.hasFormat(kRowsFormat) && mime.data(kRowsFormat) == mark_;
}

// A press on a selected row keeps the others selected, and moving on with the button down drags
// them all; from any other row, it selects the rows it passes, as it always did.
void FileRows::mousePressEvent(QMouseEvent* event) {
    setDragEnabled(selectionModel()->isSelected(indexAt(event->position().toPoint())));
    QListWidget::mousePressEvent(event);
}

// The list's own drag would remove the rows it moved from the list itself; this one leaves
// every change to the drop, which moves the files and their rows together.
void FileRows::startDrag(Qt::DropActions) {
    if (!selectionModel()->hasSelection()) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(RowsDragData().release());
    drag->exec(Qt::MoveAction);
    ShowInsertionLine(std::nullopt);
}

int FileRows::GapAt(QPoint point) const {
    return static_cast<int>(
        morvane::DropGap(point.y(), FirstRowTop(), RowHeight(), static_cast<std::size_t>(count())));
}

void FileRows::ShowInsertionLine(std::optional<int> gap) {
    if (gap == insertionGap_) return;
    insertionGap_ = gap;
    viewport()->update();
}

int FileRows::FirstRowTop() const {
    return count() > 0 ? visualItemRect(item(0)).top() : 0;
}

int FileRows::RowHeight() const {
    return count() > 0 ? visualItemRect(item(0)).height() : 0;
}

void FileRows::paintEvent(QPaintEvent* event) {
    QListWidget::paintEvent(event);
    if (!insertionGap_) return;
    QPainter painter(viewport());
    const int top = morvane::InsertionLineTop(static_cast<std::size_t>(*insertionGap_),
                                              FirstRowTop(), RowHeight());
    painter.fillRect(QRect(0, top, viewport()->width(), morvane::kInsertionLineWidth),
                     palette().color(QPalette::Text));
}
