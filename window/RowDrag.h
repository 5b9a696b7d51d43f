#pragma once
// Selected rows dragged to another place in the file list: where a drop point lands between the
// rows, where the line that shows it stands, and when the list scrolls on under the pointer. The
// rows are all as high, and heights count from the top of the list's visible part.

#include <cstddef>

namespace morvane {

// The insertion line's thickness, centred on the gap it shows.
inline constexpr int kInsertionLineWidth = 2;

// The gap nearest to height y: the row it falls on, or the one after it from that row's middle
// on; the row count below the last row. firstRowTop is where row 0 starts, above the visible part
// once the list has scrolled.
std::size_t DropGap(int y, int firstRowTop, int rowHeight, std::size_t rows);

// Where the insertion line at a gap starts: half its thickness above the gap, and never above
// the visible part.
int InsertionLineTop(std::size_t gap, int firstRowTop, int rowHeight);

// Rows to scroll while the pointer is at height y of a visible part this high: one up within a
// row's height of its top, one down within a row's height of its bottom, else none.
int EdgeScrollRows(int y, int visibleHeight, int rowHeight);

}  // namespace morvane
