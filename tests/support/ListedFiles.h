#pragma once
// The left panel's rows as a list widget would keep them: texts and selection flags, following the
// file list's notifications.

#include <cstddef>
#include <string>
#include <vector>

#include "core/FileList.h"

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

}  // namespace morvane
