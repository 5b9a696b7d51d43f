#include "ui/FileRows.h"

#include <QCoreApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr char kRowsFormat[] = "application/x-morvane-rows";
constexpr int kInsertionLineWidth = 2;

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
    const QModelIndex row = indexAt(point);
    if (!row.isValid()) return point.y() < 0 ? 0 : count();
    return row.row() + (point.y() >= visualRect(row).center().y() ? 1 : 0);
}

void FileRows::ShowInsertionLine(std::optional<int> gap) {
    if (gap == insertionGap_) return;
    insertionGap_ = gap;
    viewport()->update();
}

// The top of the row after the gap, or the bottom of the last row.
int FileRows::GapTop(int gap) const {
    if (count() == 0) return 0;
    if (gap < count()) return visualItemRect(item(gap)).top();
    return visualItemRect(item(count() - 1)).bottom() + 1;
}

void FileRows::paintEvent(QPaintEvent* event) {
    QListWidget::paintEvent(event);
    if (!insertionGap_) return;
    QPainter painter(viewport());
    const int top = std::max(0, GapTop(*insertionGap_) - kInsertionLineWidth / 2);
    painter.fillRect(QRect(0, top, viewport()->width(), kInsertionLineWidth),
                     palette().color(QPalette::Text));
}
