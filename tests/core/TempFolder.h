#pragma once
// A fresh folder under the system's temporary directory, removed with everything in it.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace morvane {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "morvane-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create " << pattern;
        root_ = pattern;
    }
    ~TempFolder() { std::filesystem::remove_all(root_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Root() const { return root_; }
    std::string PathOf(const std::string& name) const { return root_ + "/" + name; }

    // Creates a file holding content and returns its path.
    std::string CreateFile(const std::string& name, const std::string& content) const {
        std::ofstream(PathOf(name), std::ios::binary) << content;
        return PathOf(name);
    }
    std::string CreateFolder(const std::string& name) const {
        std::filesystem::create_directory(PathOf(name));
        return PathOf(name);
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool Exists(const std::string& name) const {
        return std::filesystem::exists(std::filesystem::symlink_status(PathOf(name)));
    }
    // The names directly in the folder.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& item : std::filesystem::directory_iterator(root_)) {
            names.insert(item.path().filename().string());
        }
        return names;
    }

private:
    std::string root_;
};

}  // namespace morvane
