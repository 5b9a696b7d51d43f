// The main window as the drop target, drawn with Qt: the window logic (window/DropTarget.h)
// decides what a drop adds; here Qt drags become paths and widgets become pointer places.

#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QWindow>
#include <functional>

#include "core/PastedFiles.h"
#include "ui/AfterFirstExpose.h"
#include "ui/FileRows.h"
#include "ui/LongWork.h"
#include "ui/QtPlatform.h"
#include "ui/Unit1.h"

namespace {

// Hands each local file a drag carries to take, until take returns false. The URL list is read a
// line at a time, which is several times faster on long lists than QMimeData::urls(); lines
// starting with '#' are comments.
template <typename Take>
void ForEachLocalPath(const QMimeData& mime, const Take& take) {
    const QByteArray list = mime.data(QStringLiteral("text/uri-list"));
    for (qsizetype start = 0; start < list.size();) {
        qsizetype end = list.indexOf('\n', start);
        if (end < 0) end = list.size();
        const QByteArray line = list.sliced(start, end - start).trimmed();
        start = end + 1;
        if (line.isEmpty() || line.startsWith('#')) continue;
        if (std::optional<std::string> path =
                morvane::PathOfFileUrl(std::string_view(line.constData(), line.size()))) {
            if (!take(std::move(*path))) return;
        }
    }
}

std::vector<std::string> LocalPaths(const QMimeData& mime) {
    std::vector<std::string> paths;
    ForEachLocalPath(mime, [&paths](std::string path) {
        paths.push_back(std::move(path));
        return true;
    });
    return paths;
}

bool CarriesLocalFile(const QMimeData& mime) {
    bool carries = false;
    ForEachLocalPath(mime, [&carries](const std::string&) {
        carries = true;
        return false;
    });
    return carries;
}

}  // namespace

// The list, the editor and the bottom bar report every pointer movement over them.
void TForm1::WatchPointerMoves() {
    for (QWidget* watched : std::initializer_list<QWidget*>{
             ListBox1->viewport(), RichEdit1->viewport(), Panel2, SpeedButton1}) {
        watched->setMouseTracking(true);
        watched->installEventFilter(this);
    }
}

// The window alone takes drops; the editor would otherwise insert a dropped file's path as text.
void TForm1::TakeDropsInWindowOnly() {
    for (QWidget* child : std::initializer_list<QWidget*>{ListBox1, ListBox1->viewport(), RichEdit1,
                                                          RichEdit1->viewport()})
        child->setAcceptDrops(false);
    setAcceptDrops(true);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) NotePointerOver(static_cast<QWidget*>(watched));
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::NotePointerOver(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        std::optional<morvane::PointerPlace> place;
        if (widget == ListBox1) place = morvane::PointerPlace::FileList;
        if (widget == Panel2) place = morvane::PointerPlace::BottomBar;
        if (widget == RichEdit1) place = morvane::PointerPlace::TitleEditor;
        if (!place) continue;
        logic_.PointerOver(*place);
        return;
    }
}

// Only local files can be listed or read: web links and plain text are refused. The list's own
// rows are taken only by the list.
void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (FollowRowsDrag(*event)) return;
    if (!CarriesLocalFile(*event->mimeData())) {
        event->ignore();
        return;
    }
    NotePointerOver(childAt(event->position().toPoint()));
    event->setDropAction(Qt::CopyAction);  // the dropped files stay where they are
    event->accept();
}

// A drag passing over the window moves the pointer as a mouse move does.
void TForm1::dragMoveEvent(QDragMoveEvent* event) {
    NotePointerOver(childAt(event->position().toPoint()));
    FollowRowsDrag(*event);
}

void TForm1::dragLeaveEvent(QDragLeaveEvent*) {
    static_cast<FileRows*>(ListBox1)->ShowInsertionLine(std::nullopt);
}

void TForm1::dropEvent(QDropEvent* event) {
    if (DropRows(*event)) return;
    std::vector<std::string> paths = LocalPaths(*event->mimeData());
    if (paths.empty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Handled once the drag has ended, so an alert does not keep the dragging program waiting.
    LongWork::RunQueued(
        *this, [this, paths = std::move(paths)]() mutable { logic_.Drop(std::move(paths)); });
}

void TForm1::ShowTitleFileFailure(const std::string& text) {
    repaint();
    platform_.ShowErrorBox(ShownName(text));
}

// The paths take the drop's own road, so they are kept, refused and reported as dropped files are,
// and a duplicate's alert stands over the window as after a real drop.
void TForm1::ListAtStart(std::vector<std::string> paths) {
    if (paths.empty()) return;
    auto addPaths = [this, paths = std::move(paths)]() mutable {
        logic_.ListAtStart(std::move(paths));
    };
    if (windowHandle()->isExposed())
        LongWork::RunQueued(*this, std::move(addPaths));
    else
        new AfterFirstExpose(*windowHandle(), *this, std::move(addPaths));
}
