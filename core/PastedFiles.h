#pragma once
// Files copied in a file manager, read from the clipboard's payloads.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

// The path a file URL of this machine names ("file:///home/u/a%20b.mkv", "file://localhost/..."):
// each percent-escape gives its byte, so a name that is not UTF-8 still names its file; a "%"
// that starts no escape is itself, and a query or fragment is not part of the path. Nothing for
// any other URL, another host's file, or a path holding a zero byte. On Windows "file:///C:/a"
// gives "C:\a".
std::optional<std::string> PathOfFileUrl(std::string_view url);

struct PastedFiles {
    std::vector<std::string> paths;  // in the payload's order
    bool cut = false;                // the file manager offered them to be moved
    std::size_t skipped = 0;         // URLs that name no file of this machine
    bool operator==(const PastedFiles&) const = default;
};

// A text/uri-list payload: one URL a line, lines ending in CR LF or LF, "#" starting a comment
// line, empty lines ignored.
PastedFiles FilesOfUriList(std::string_view payload);

// An x-special/gnome-copied-files payload: "copy" or "cut" on the first line, then one URL a
// line. Nothing when the first line is neither.
std::optional<PastedFiles> FilesOfCopiedFiles(std::string_view payload);

// The files a clipboard offers in either payload, where it has them: the file manager's own
// x-special/gnome-copied-files first, then text/uri-list.
PastedFiles FilesOfClipboard(const std::optional<std::string>& copiedFiles,
                             const std::optional<std::string>& uriList);

}  // namespace morvane
