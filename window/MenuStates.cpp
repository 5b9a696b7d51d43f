/*
 * Works out the enabled menu items from the arguments alone, so the caller has to remember whether
 * undo was offered before.
 */
#include "window/MenuStates.h"

namespace morvane {

FileMenuStates FileMenuOnMouseDown(std::size_t rows, bool anySelected) {
    const bool anyRows = rows > 0;
    // A selection reported for an empty list counts as none.
    const bool anyRowSelected = anyRows && anySelected;
    return {.sortList = anyRows,
            .sortNaturally = anyRows,
            .copy = anyRowSelected,
            .remove = anyRowSelected,
            .selectAll = anyRows};
}

TitleMenuStates TitleMenuOnMouseDown(bool undoOffered, bool anyText, bool anySelected) {
    // Any text at all is at least one title line.
    return {.undo = undoOffered || anyText,
            .cut = anySelected,
            .copy = anySelected,
            .selectAll = anyText};
}

}  // namespace morvane
