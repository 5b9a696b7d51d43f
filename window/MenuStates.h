#pragma once
// Which items of the context menus are enabled. Each menu offers what fits its panel as it is
// when a mouse button goes down on it; a menu opened from the keyboard keeps what the last
// mouse-down left.

#include <cstddef>

namespace morvane {

// The file list's menu; Clear Left Panel is always enabled.
struct FileMenuStates {
    bool sortList = true;
    bool sortNaturally = true;
    bool copy = false;
    bool remove = false;
    bool selectAll = false;
    bool operator==(const FileMenuStates&) const = default;
};
// Before any mouse-down, the default states hold.
FileMenuStates FileMenuOnMouseDown(std::size_t rows, bool anySelected);

// The title editor's menu; Clear Right Panel and Paste are always enabled.
struct TitleMenuStates {
    bool undo = false;
    bool cut = true;
    bool copy = true;
    bool selectAll = true;
    bool operator==(const TitleMenuStates&) const = default;
};
// Undo, once offered, stays offered: the editor's history is kept while the program runs.
TitleMenuStates TitleMenuOnMouseDown(bool undoOffered, bool anyText, bool anySelected);

}  // namespace morvane
