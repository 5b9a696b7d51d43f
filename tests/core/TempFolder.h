#pragma once
// A fresh folder under the system's temporary directory, removed with everything in it.
//
// Paths are the core's: raw bytes on POSIX, UTF-8 on Windows. They reach the file system through
// FsPath, so Windows sees UTF-16 converted from UTF-8, never text in the ANSI code page.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <system_error>

#include "core/FsPath.h"
#include "core/TextRoutines.h"

namespace morvane {

class TempFolder {
public:
    TempFolder() {
        const std::filesystem::path temp = std::filesystem::temp_directory_path();
        std::random_device random;
        for (int attempt = 0; attempt < 100 && root_.empty(); ++attempt) {
            const std::filesystem::path candidate = temp / ("morvane-" + std::to_string(random()));
            std::error_code error;
            if (std::filesystem::create_directory(candidate, error)) root_ = CorePath(candidate);
        }
        if (root_.empty()) ADD_FAILURE() << "cannot create a folder in " << CorePath(temp);
    }
    ~TempFolder() {
        std::error_code error;
        if (!root_.empty()) std::filesystem::remove_all(FsPath(root_), error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Root() const { return root_; }
    std::string PathOf(const std::string& name) const { return root_ + kPathSeparator + name; }

    // Creates a file holding content and returns its path.
    std::string CreateFile(const std::string& name, const std::string& content) const {
        std::ofstream(FsPath(PathOf(name)), std::ios::binary) << content;
        return PathOf(name);
    }
    std::string CreateFolder(const std::string& name) const {
        std::filesystem::create_directory(FsPath(PathOf(name)));
        return PathOf(name);
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(FsPath(PathOf(name)), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool Exists(const std::string& name) const {
        return std::filesystem::exists(std::filesystem::symlink_status(FsPath(PathOf(name))));
    }
    bool IsFolder(const std::string& name) const {
        return std::filesystem::is_directory(FsPath(PathOf(name)));
    }
    void Remove(const std::string& name) const { std::filesystem::remove(FsPath(PathOf(name))); }
    // The names directly in the folder.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& item : std::filesystem::directory_iterator(FsPath(root_))) {
            names.insert(CorePath(item.path().filename()));
        }
        return names;
    }

private:
    std::string root_;
};

}  // namespace morvane
