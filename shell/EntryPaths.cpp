/*
 * Turns an argument, a path or a file URL, into the absolute path of the entry it names. Resolve
 * unwraps the URL, has EntryOf find the path, and turns file system exceptions into the error text
 * of its result. EntryOf resolves links in the folder part through RealFolder, which remembers
 * each spelling.
 */
#include "shell/EntryPaths.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "core/FsPath.h"
#include "core/PastedFiles.h"

namespace fs = std::filesystem;

namespace morvane {
const std::string& EntryResolver::RealFolder(const std::string& spelling) {
    auto real = realFolders_.find(spelling);
    if (real == realFolders_.end()) {
        const fs::path folder = spelling.empty() ? fs::current_path() : FsPath(spelling);
        // canonical throws before anything is stored, so a folder that failed is tried again next
        // time. A relative spelling keeps its first answer even if the current folder changes.
        real = realFolders_.emplace(spelling, CorePath(fs::canonical(folder))).first;
    }
    return real->second;
}

EntryPath EntryResolver::Resolve(const std::string& argument) {
    std::string named = argument;
    if (argument.starts_with("file:")) {
        std::optional<std::string> local = PathOfFileUrl(argument);
        if (!local) return {{}, "not a file of this computer"};
        named = std::move(*local);
    }
    try {
        std::string entry = EntryOf(named);
        // symlink_status does not follow the entry itself, so a link whose target is gone still
        // counts as existing.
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
        // For "/a" the slash is at 0, and the minimum of 1 keeps "/" as the folder; an empty text
        // would mean the current folder.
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
    // Only the parent is resolved, so a link is listed under its own name, not its target's.
    return CorePath(FsPath(RealFolder(CorePath(entry.parent_path()))) / name);
}

}  // namespace morvane
