#include "shell/EntryPaths.h"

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

EntryPath EntryResolver::Resolve(const std::string& argument) {
    std::string named = argument;
    if (argument.starts_with("file:")) {
        std::optional<std::string> local = FileUrlPath(argument);
        if (!local) return {{}, "not a file of this computer"};
        named = std::move(*local);
    }
    try {
        fs::path entry = fs::absolute(FsPath(named));
        while (entry.has_relative_path() && !entry.has_filename()) entry = entry.parent_path();
        const fs::path name = entry.filename();
        // "." and ".." name a folder by its relation to another: the folder itself is listed.
        if (name == "." || name == "..") {
            entry = fs::canonical(entry);
        } else {
            const std::string folder = CorePath(entry.parent_path());
            auto real = realFolders_.find(folder);
            if (real == realFolders_.end())
                real = realFolders_.emplace(folder, CorePath(fs::canonical(FsPath(folder)))).first;
            entry = FsPath(real->second) / name;
        }
        if (!fs::exists(fs::symlink_status(entry)))
            throw fs::filesystem_error("",
                                       std::make_error_code(std::errc::no_such_file_or_directory));
        return {CorePath(entry), {}};
    } catch (const fs::filesystem_error& failure) {
        return {{}, failure.code().message()};
    }
}

}  // namespace morvane
