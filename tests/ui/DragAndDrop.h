#pragma once
// Drags as a file manager starts them and the platform delivers them to a window.

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <string>
#include <vector>

// A drag's data as the platform hands it over from another program: the bytes of one format,
// converted only when the receiver asks for them.
class ForeignDragData : public QMimeData {
public:
    ForeignDragData(QString format, QByteArray bytes)
        : format_(std::move(format)), bytes_(std::move(bytes)) {}
    QStringList formats() const override { return {format_}; }
    bool hasFormat(const QString& format) const override { return format == format_; }

protected:
    QVariant retrieveData(const QString& format, QMetaType) const override {
        return format == format_ ? QVariant(bytes_) : QVariant();
    }

private:
    QString format_;
    QByteArray bytes_;
};

// What a file manager puts on a drag of these files: a text/uri-list of file URLs whose paths are
// the names' bytes, percent-encoded.
inline std::unique_ptr<QMimeData> FileDrag(const std::vector<std::string>& paths) {
    QByteArray uriList;
    for (const std::string& path : paths)
        uriList += "file://" + QByteArray::fromStdString(path).toPercentEncoding("/") + "\r\n";
    uriList.squeeze();  // as the platform hands it over: no room to grow
    return std::make_unique<ForeignDragData>("text/uri-list", uriList);
}

inline QPoint CentreIn(const QWidget& window, const QWidget& widget) {
    return widget.mapTo(&window, widget.rect().center());
}

// Drags mime into the window over each point in turn (in the window's coordinates), delivered as
// the platform delivers a drag: to the native window, which routes each event to the widget under
// the pointer that takes drops, a move counting as accepted while the one before was. Returns the
// action the last move was accepted with (IgnoreAction when refused); the drag stays over the
// window.
inline Qt::DropAction DragOver(QWidget& window, const QMimeData& mime,
                               const std::vector<QPoint>& points) {
    QWindow* target = window.windowHandle();
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(points.front(), offered, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    Qt::DropAction accepted = enter.isAccepted() ? enter.dropAction() : Qt::IgnoreAction;
    for (const QPoint& point : points) {
        QDragMoveEvent move(point, offered, &mime, Qt::LeftButton, Qt::NoModifier);
        if (accepted != Qt::IgnoreAction) {
            move.setDropAction(accepted);
            move.accept();
        }
        QCoreApplication::sendEvent(target, &move);
        accepted = move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
    }
    return accepted;
}

// Drags mime over the points and drops it on the last one. Returns the action the window took
// the drop with (IgnoreAction when refused); then lets the window handle it.
inline Qt::DropAction DragAndDropAt(QWidget& window, const QMimeData& mime,
                                    const std::vector<QPoint>& points) {
    QWindow* target = window.windowHandle();
    if (DragOver(window, mime, points) == Qt::IgnoreAction) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(target, &leave);
        return Qt::IgnoreAction;
    }
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDropEvent drop(points.back(), offered, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    QCoreApplication::processEvents();
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

// The same over the middle of each widget in turn.
inline Qt::DropAction DragAndDrop(QWidget& window, const QMimeData& mime,
                                  const std::vector<const QWidget*>& over) {
    std::vector<QPoint> points;
    for (const QWidget* widget : over) points.push_back(CentreIn(window, *widget));
    return DragAndDropAt(window, mime, points);
}
