#include "ui/LocalFileUrl.h"

#include <QUrl>
#include <string_view>

namespace {

// The value of a hexadecimal digit, or -1.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The characters a URL's path carries as themselves.
bool PathCharacter(char c) {
    static constexpr std::string_view kMarks = "-._~!$&'()*+,;=:@/";
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           kMarks.find(c) != std::string_view::npos;
}

// The path of a URL spelt as file managers spell a local file, "file:///" and a path of plain
// characters and percent-escapes, decoded. Nothing for any other spelling, which QUrl reads
// instead: parsing every URL of a drop of many thousand files with it takes longer than listing
// them.
std::optional<std::string> PlainFilePath(const QByteArray& url) {
    static constexpr std::string_view kPrefix = "file:///";
    if (!url.startsWith(QByteArrayView(kPrefix.data(), qsizetype(kPrefix.size()))))
        return std::nullopt;
    std::string path;
    path.reserve(static_cast<std::size_t>(url.size()));
    for (qsizetype at = qsizetype(kPrefix.size()) - 1; at < url.size(); ++at) {
        const char c = url[at];
        if (PathCharacter(c)) {
            path.push_back(c);
            continue;
        }
        if (c != '%' || at + 2 >= url.size()) return std::nullopt;
        const int high = HexDigit(url[at + 1]);
        const int low = HexDigit(url[at + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        path.push_back(static_cast<char>(high * 16 + low));
        at += 2;
    }
    return path;
}

}  // namespace

std::optional<std::string> LocalFilePath(const QByteArray& encodedUrl) {
    if (std::optional<std::string> path = PlainFilePath(encodedUrl)) return path;
    const QUrl url = QUrl::fromEncoded(encodedUrl);
    // A file URL naming another host would point at an unrelated file of this machine.
    if (!url.isLocalFile() || !(url.host().isEmpty() || url.host() == u"localhost"))
        return std::nullopt;
    const QByteArray encodedPath = url.path(QUrl::FullyEncoded).toLatin1();
    return QByteArray::fromPercentEncoding(encodedPath).toStdString();
}
