// The main window as the drop target: where the pointer was last seen decides whether a dropped
// text file becomes the titles or joins the file list.

#include <QDropEvent>
#include <QFile>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QToolButton>
#include <QWindow>
#include <functional>

#include "core/TextRoutines.h"
#include "ui/AfterFirstExpose.h"
#include "ui/FileRows.h"
#include "ui/LocalFileUrl.h"
#include "ui/QtPlatform.h"
#include "ui/Unit1.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

constexpr char kExtensionHint[] =
    " Hint:- Remember not to enter any extentions to the new title names. These are inserted by "
    "the program.";
constexpr char kDuplicateAlert[] = "One or more dropped files were already on the list.";
constexpr int kDuplicateAlertDx = 161;
constexpr int kDuplicateAlertDy = 60;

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
        if (std::optional<std::string> path = LocalFilePath(line)) {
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

struct FileContents {
    bool read = false;
    QByteArray bytes;
    QString failure;  // the system's reason when not read
};

FileContents ReadWholeFile(const std::string& path) {
    QFile file;
#ifdef Q_OS_UNIX
    // Opened by its bytes: a file name that is not valid UTF-8 would not survive a QString.
    // Without O_NONBLOCK a named pipe would hold the window until some program writes to it.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return {false, {}, qt_error_string(errno)};
    file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
#else
    file.setFileName(QString::fromStdString(path));  // paths are UTF-8 where names are Unicode
    if (!file.open(QIODevice::ReadOnly)) return {false, {}, file.errorString()};
#endif
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return {false, {}, file.errorString()};
    return {true, std::move(bytes), {}};
}

// UTF-8 without its byte-order mark; anything else is read as Latin-1, which keeps every byte.
// CR LF, LF and CR each end a line.
QString TitleFileText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError()) text = QString::fromLatin1(bytes);
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

bool EndsInSeparator(const std::string& path) {
    return !path.empty() && (path.back() == '/' || path.back() == morvane::kPathSeparator);
}

// "/" and, on Windows, "C:\" name a root, which has no shorter spelling.
bool IsRoot(const std::string& path) {
    if (path.size() == 1) return true;
    return morvane::kPathSeparator == '\\' && path.size() == 3 && path[1] == ':';
}

}  // namespace

std::vector<std::string> TForm1::IntakePaths(std::vector<std::string> paths) {
    for (std::string& path : paths) {
        while (EndsInSeparator(path) && !IsRoot(path)) path.pop_back();
    }
    return paths;
}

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
        if (widget == ListBox1) {
            pointerRegion_ = 1;
            return;
        }
        if (widget == Panel2) {
            pointerRegion_ = 1;
            SetStatusText(kExtensionHint);
            return;
        }
        if (widget == RichEdit1) {
            pointerRegion_ = 2;
            return;
        }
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
    QMetaObject::invokeMethod(
        this, [this, paths = std::move(paths)]() mutable { HandleDrop(std::move(paths)); },
        Qt::QueuedConnection);
}

void TForm1::HandleDrop(std::vector<std::string> dropped) {
    std::vector<std::string> paths = IntakePaths(std::move(dropped));
    const morvane::ScreenPoint centre = platform_.AlertCentre();
    const bool titleFile =
        pointerRegion_ == 2 && paths.size() == 1 && paths.front().ends_with(".txt");
    if (titleFile)
        LoadTitleFile(paths.front());
    else
        AddDroppedFiles(std::move(paths), centre);
}

void TForm1::LoadTitleFile(const std::string& path) {
    ClearTitles();
    repaint();
    const FileContents contents = ReadWholeFile(path);
    if (!contents.read) {
        platform_.ShowErrorBox(
            QStringLiteral("Cannot open file \"%1\". %2").arg(ShownName(path), contents.failure));
        return;
    }
    ShowLoadedTitles(TitleFileText(contents.bytes));
}

// New files are listed first; only then does a duplicate in the same drop sound its alert.
void TForm1::AddDroppedFiles(std::vector<std::string> paths, morvane::ScreenPoint centre) {
    if (!files_.AddPaths(std::move(paths)).duplicateSeen) return;
    platform_.PlayAlertSound();
    platform_.CentredAlert(morvane::AlertKind::Error, kDuplicateAlert, centre, kDuplicateAlertDx,
                           kDuplicateAlertDy);
}

// The paths take the drop's own road, so they are kept, refused and reported as dropped files are,
// and a duplicate's alert stands over the window as after a real drop.
void TForm1::ListAtStart(std::vector<std::string> paths) {
    if (paths.empty()) return;
    auto addPaths = [this, paths = std::move(paths)] {
        OfferRecovery();
        AddDroppedFiles(IntakePaths(paths), platform_.AlertCentre());
    };
    if (windowHandle()->isExposed())
        QMetaObject::invokeMethod(this, std::move(addPaths), Qt::QueuedConnection);
    else
        new AfterFirstExpose(*windowHandle(), *this, std::move(addPaths));
}
