#include "ui/LocalFileUrl.h"

#include <QUrl>

std::optional<std::string> LocalFilePath(const QByteArray& encodedUrl) {
    const QUrl url = QUrl::fromEncoded(encodedUrl);
    // A file URL naming another host would point at an unrelated file of this machine.
    if (!url.isLocalFile() || !(url.host().isEmpty() || url.host() == u"localhost"))
        return std::nullopt;
    const QByteArray encodedPath = url.path(QUrl::FullyEncoded).toLatin1();
    return QByteArray::fromPercentEncoding(encodedPath).toStdString();
}
