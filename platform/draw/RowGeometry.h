#pragma once
// Where the characters of the text stand, on the screen and on a printed page alike. Every byte
// of a row takes one cell, a whole number of device pixels wide; a tab runs on to the next
// multiple of the tab size in columns; column c of a row begins c cells right of the row's text
// origin. The painted glyphs, the caret, the column shown to the user, mouse hits and printed
// pages all take their positions from here, so they agree on every column, also where the
// font's own advance is no whole number of pixels (7.19, say, which summed run by run in whole
// pixels drifts away from the columns and can swallow a tab).

#include <QFontMetricsF>
#include <QLatin1Char>
#include <algorithm>
#include <cmath>

namespace platform {

// The column after a byte that stands at `column`.
constexpr int NextColumn(int column, char byte, int tabSize) {
  return byte == '\t' ? (column / tabSize + 1) * tabSize : column + 1;
}

// The width of one cell: the wider advance of a blank and a slash, rounded to the nearest device
// pixel (at least 1). For a fixed-pitch font that is the advance of every character, rounded; a
// tab stop is a whole number of such cells.
inline int CellWidthOf(const QFontMetricsF& metrics) {
  const qreal widest = std::max(metrics.horizontalAdvance(QLatin1Char(' ')),
                                metrics.horizontalAdvance(QLatin1Char('/')));
  return std::max(1, static_cast<int>(std::lround(widest)));
}

// The rows as they lie in a text area: the cell, the row height, where column 0 of every row
// begins (moved left by the horizontal scroll) and where the first shown row's top is.
struct RowGeometry {
  int cellWidth = 1;
  int lineHeight = 1;
  int textOrigin = 0;
  int firstRow = 0;
  int firstRowTop = 0;

  int ColumnX(int column) const { return textOrigin + column * cellWidth; }
  int RowTop(int row) const { return firstRowTop + (row - firstRow) * lineHeight; }
  // The row whose band holds y; rows above the first shown one included.
  int RowAt(int y) const {
    const int distance = y - firstRowTop;
    const int rows =
        distance >= 0 ? distance / lineHeight : -((lineHeight - 1 - distance) / lineHeight);
    return firstRow + rows;
  }
};

}  // namespace platform
