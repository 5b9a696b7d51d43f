#pragma once
// The one list fixture of the core and window tests: files made in a fresh folder and listed in
// the file list, with the left panel's rows as a list widget would keep them.

#include <cstddef>
#include <string>
#include <vector>

#include "core/FileList.h"
#include "tests/core/TempFolder.h"

namespace morvane {

class ListRows : public FileListView {
public:
    explicit ListRows(FileList& list) : list_(list) { list_.SetView(this); }
    ~ListRows() override { list_.SetView(nullptr); }

    std::vector<std::string> texts;
    std::vector<bool> selected;
    int resets = 0;

    void ResetRows() override {
        ++resets;
        texts.clear();
        for (const FileEntry& entry : list_.Entries()) texts.push_back(entry.name);
        selected.assign(texts.size(), false);
    }
    void RenameRow(std::size_t row) override {
        texts.at(row) = list_.Entries().at(row).name;
        selected.at(row) = false;
    }
    void RemoveRows(const std::vector<std::size_t>& rows) override {
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            texts.erase(texts.begin() + static_cast<std::ptrdiff_t>(*row));
            selected.erase(selected.begin() + static_cast<std::ptrdiff_t>(*row));
        }
    }

    void RefreshRows(std::size_t first, std::size_t end) override {
        for (std::size_t row = first; row < end; ++row)
            texts.at(row) = list_.Entries().at(row).name;
    }

    void Select(const std::vector<std::size_t>& rows) {
        for (std::size_t row : rows) selected.at(row) = true;
    }
    std::vector<std::size_t> SelectedRows() const {
        std::vector<std::size_t> rows;
        for (std::size_t row = 0; row < selected.size(); ++row) {
            if (selected[row]) rows.push_back(row);
        }
        return rows;
    }

private:
    FileList& list_;
};

using Names = std::vector<std::string>;

struct ListedFiles {
    // Creates each file with its own name as content and lists it.
    void ListFiles(const Names& names) {
        std::vector<std::string> paths;
        for (const std::string& name : names) paths.push_back(folder.CreateFile(name, name));
        files.AddPaths(paths);
    }
    Names EntryNames() const {
        Names names;
        for (const FileEntry& entry : files.Entries()) names.push_back(entry.name);
        return names;
    }

    TempFolder folder;
    FileList files;
    ListRows rows{files};
};

}  // namespace morvane
