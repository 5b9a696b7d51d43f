/*
 * Turns clipboard text into paths of this machine. Both payload readers split their text into
 * lines and hand each URL to AddUrl, which either appends the path PathOfFileUrl finds or counts
 * the URL as skipped. One bad URL therefore never discards the rest.
 */
#include "core/PastedFiles.h"

#include <algorithm>

namespace morvane {
namespace {

// The value of a hexadecimal digit, or -1.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Only text is folded, and only its ASCII letters, so start must be given in lower case.
bool StartsIgnoringCase(std::string_view text, std::string_view start) {
    return text.size() >= start.size() &&
           std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) {
               return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
           });
}

std::string PercentDecoded(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Both digits must lie inside the text, so a "%4" at the end stays as written. "%20" gives
        // 2 * 16 + 0 = 32, a space.
        const int high = text[at] == '%' && at + 2 < text.size() ? HexDigit(text[at + 1]) : -1;
        const int low = high >= 0 ? HexDigit(text[at + 2]) : -1;
        if (low < 0) {
            decoded.push_back(text[at]);
            continue;
        }
        decoded.push_back(static_cast<char>(high * 16 + low));
        at += 2;
    }
    return decoded;
}

#ifdef _WIN32
// "/C:/a/b" names "C:\a\b".
std::optional<std::string> NativePath(std::string path) {
    // A path without a drive letter gives nothing here, so its URL counts as skipped.
    const bool drive = path.size() >= 3 && path[0] == '/' && path[2] == ':' &&
                       ((path[1] >= 'a' && path[1] <= 'z') || (path[1] >= 'A' && path[1] <= 'Z'));
    if (!drive) return std::nullopt;
    path.erase(0, 1);
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}
#else
std::optional<std::string> NativePath(std::string path) {
    return path;
}
#endif

// Calls take(line) for each line, without its line break.
template <typename Take>
void ForEachLine(std::string_view text, Take take) {
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        take(line);
        // The last line may lack a line break; end + 1 would then pass the end of the text, which
        // remove_prefix must not do.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

void AddUrl(std::string_view url, PastedFiles& files) {
    if (url.empty()) return;
    if (std::optional<std::string> path = PathOfFileUrl(url))
        files.paths.push_back(std::move(*path));
    else
        ++files.skipped;
}

}  // namespace

std::optional<std::string> PathOfFileUrl(std::string_view url) {
    if (!StartsIgnoringCase(url, "file:")) return std::nullopt;
    url.remove_prefix(5);
    // Cut before decoding, so an escaped "%3F" still puts a "?" in the name.
    url = url.substr(0, std::min(url.find_first_of("?#"), url.size()));
    if (url.starts_with("//")) {
        url.remove_prefix(2);
        const std::size_t pathStart = std::min(url.find('/'), url.size());
        const std::string_view host = url.substr(0, pathStart);
        // A file URL naming another host would point at an unrelated file of this machine.
        if (!host.empty() && !(host.size() == 9 && StartsIgnoringCase(host, "localhost")))
            return std::nullopt;
        url.remove_prefix(pathStart);
    }
    if (!url.starts_with('/')) return std::nullopt;
    std::string path = PercentDecoded(url);
    // Checked after decoding, because "%00" becomes a zero byte only there.
    if (path.find('\0') != std::string::npos) return std::nullopt;
    return NativePath(std::move(path));
}

PastedFiles FilesOfUriList(std::string_view payload) {
    PastedFiles files;
    ForEachLine(payload, [&files](std::string_view line) {
        if (!line.starts_with('#')) AddUrl(line, files);
    });
    return files;
}

std::optional<PastedFiles> FilesOfCopiedFiles(std::string_view payload) {
    const std::size_t firstEnd = std::min(payload.find('\n'), payload.size());
    std::string_view action = payload.substr(0, firstEnd);
    if (action.ends_with('\r')) action.remove_suffix(1);
    // The match is exact, so "Copy" or an empty payload gives nothing.
    if (action != "copy" && action != "cut") return std::nullopt;
    PastedFiles files;
    files.cut = action == "cut";
    // Comment lines are not known in this payload: one starting with "#" counts as skipped.
    ForEachLine(payload.substr(std::min(firstEnd + 1, payload.size())),
                [&files](std::string_view line) { AddUrl(line, files); });
    return files;
}

PastedFiles FilesOfClipboard(const std::optional<std::string>& copiedFiles,
                             const std::optional<std::string>& uriList) {
    if (copiedFiles) {
        // A valid first line settles it, even with no URLs after it; otherwise the URI list is
        // read.
        if (std::optional<PastedFiles> files = FilesOfCopiedFiles(*copiedFiles)) return *files;
    }
    return uriList ? FilesOfUriList(*uriList) : PastedFiles{};
}

}  // namespace morvane
