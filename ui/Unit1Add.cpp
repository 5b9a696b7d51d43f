// Ctrl+V on the file list, drawn with Qt: the files a file manager copied join the list. The
// window logic decides what they add.

#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QMimeData>
#include <QShortcut>

#include "core/PastedFiles.h"
#include "ui/Unit1.h"

namespace {

std::optional<std::string> Payload(const QMimeData& mime, const QString& format) {
    if (!mime.hasFormat(format)) return std::nullopt;
    return mime.data(format).toStdString();
}

}  // namespace

void TForm1::BindAddKeys() {
    auto* pasteKey =
        new QShortcut(QKeySequence::Paste, ListBox1, nullptr, nullptr, Qt::WidgetShortcut);
    connect(pasteKey, &QShortcut::activated, this, &TForm1::PasteFiles);
}

// A file manager offers copied files as its own list and as URLs.
void TForm1::PasteFiles() {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime) {
        logic_.PasteFiles({});
        return;
    }
    logic_.PasteFiles(
        morvane::FilesOfClipboard(Payload(*mime, QStringLiteral("x-special/gnome-copied-files")),
                                  Payload(*mime, QStringLiteral("text/uri-list"))));
}
