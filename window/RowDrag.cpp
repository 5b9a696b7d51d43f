#include "window/RowDrag.h"

#include <algorithm>

namespace morvane {

std::size_t DropGap(int y, int firstRowTop, int rowHeight, std::size_t rows) {
    if (y < firstRowTop || rowHeight <= 0) return 0;
    const auto row = static_cast<std::size_t>((y - firstRowTop) / rowHeight);
    if (row >= rows) return rows;
    const int rowTop = firstRowTop + static_cast<int>(row) * rowHeight;
    // From the row's middle pixel on, the upper of the two at an even height, the gap after it.
    return row + (y - rowTop >= (rowHeight - 1) / 2 ? 1 : 0);
}

int InsertionLineTop(std::size_t gap, int firstRowTop, int rowHeight) {
    const int gapTop = firstRowTop + static_cast<int>(gap) * rowHeight;
    return std::max(0, gapTop - kInsertionLineWidth / 2);
}

int EdgeScrollRows(int y, int visibleHeight, int rowHeight) {
    if (y < rowHeight) return -1;
    if (y >= visibleHeight - rowHeight) return 1;
    return 0;
}

}  // namespace morvane
