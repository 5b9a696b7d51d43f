#pragma once
// The file list's rows: selected rows can be dragged to another place in the list, where a line
// shows where they will go. The main window takes the drop, as it takes every drop, and moves
// the files.

#include <QListWidget>
#include <memory>
#include <optional>

class QMimeData;

class FileRows : public QListWidget {
public:
    FileRows();

    // What a drag of the selected rows carries: this list's own mark, which no other list's or
    // program's drag carries.
    std::unique_ptr<QMimeData> RowsDragData() const;
    bool IsOwnRowsDrag(const QMimeData& mime) const;
    // The gap between rows nearest to a point of the viewport: the row it would go before, or
    // count() below the last row's upper half.
    int GapAt(QPoint point) const;
    // Shows the insertion line at this gap, or none.
    void ShowInsertionLine(std::optional<int> gap);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Where row 0 starts in the viewport, and how high every row is.
    int FirstRowTop() const;
    int RowHeight() const;

    QByteArray mark_;
    std::optional<int> insertionGap_;
};
