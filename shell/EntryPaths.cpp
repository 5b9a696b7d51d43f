#include "shell/EntryPaths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/FsPath.h"

namespace fs = std::filesystem;

namespace morvane {
namespace {

// The value of a hexadecimal digit, or -1.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> PercentDecoded(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            bytes.push_back(text[at]);
            continue;
        }
        if (at + 2 >= text.size()) return std::nullopt;
        const int high = HexDigit(text[at + 1]);
        const int low = HexDigit(text[at + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<char>(high * 16 + low));
        at += 2;
    }
    return bytes;
}

}  // namespace

std::optional<std::string> FileUrlPath(std::string_view url) {
    constexpr std::string_view kScheme = "file:";
    if (!url.starts_with(kScheme)) return std::nullopt;
    url.remove_prefix(kScheme.size());
    if (url.starts_with("//")) {
        url.remove_prefix(2);
        const std::size_t pathStart = url.find('/');
        // A file URL naming another host would point at an unrelated file of this machine.
        const std::string_view host = url.substr(0, pathStart);
        if (pathStart == std::string_view::npos || !(host.empty() || host == "localhost"))
            return std::nullopt;
        url.remove_prefix(pathStart);
    }
    if (!url.starts_with('/') || url.find_first_of("?#") != std::string_view::npos)
        return std::nullopt;
#ifdef _WIN32
    // "file:///C:/folder": the drive starts the path.
    if (url.size() >= 3 && url[2] == ':') url.remove_prefix(1);
#endif
    return PercentDecoded(url);
}

const std::string& EntryResolver::RealFolder(const std::string& spelling) {
    auto real = realFolders_.find(spelling);
    if (real == realFolders_.end()) {
        const fs::path folder = spelling.empty() ? fs::current_path() : FsPath(spelling);
        real = realFolders_.emplace(spelling, CorePath(fs::canonical(folder))).first;
    }
    return real->second;
}

EntryPath EntryResolver::Resolve(const std::string& argument) {
    std::string named = argument;
    if (argument.starts_with("file:")) {
        std::optional<std::string> local = FileUrlPath(argument);
        if (!local) return {{}, "not a file of this computer"};
        named = std::move(*local);
    }
    try {
        std::string entry = EntryOf(named);
        if (checkExistence_ && !fs::exists(fs::symlink_status(FsPath(entry))))
            throw fs::filesystem_error("",
                                       std::make_error_code(std::errc::no_such_file_or_directory));
        return {std::move(entry), {}};
    } catch (const fs::filesystem_error& failure) {
        return {{}, failure.code().message()};
    }
}

std::string EntryResolver::EntryOf(const std::string& named) {
#ifndef _WIN32
    // The common spelling, a folder and a name, taken apart as text: a batch names thousands.
    const std::size_t slash = named.rfind('/');
    const std::string_view last = std::string_view(named).substr(slash + 1);
    if (!last.empty() && last != "." && last != "..") {
        const std::string& folder = RealFolder(
            slash == std::string::npos ? std::string()
                                       : named.substr(0, std::max<std::size_t>(slash, 1)));
        return folder + (folder.ends_with('/') ? "" : "/") + std::string(last);
    }
#endif
    fs::path entry = fs::absolute(FsPath(named));
    while (entry.has_relative_path() && !entry.has_filename()) entry = entry.parent_path();
    const fs::path name = entry.filename();
    // "." and ".." name a folder by its relation to another: the folder itself is listed.
    if (name == "." || name == "..") return CorePath(fs::canonical(entry));
    return CorePath(FsPath(RealFolder(CorePath(entry.parent_path()))) / name);
}

}  // namespace morvane
