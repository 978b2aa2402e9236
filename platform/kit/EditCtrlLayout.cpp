// Geometry of the edit control: font metrics, the text rectangle beside the side bar and the
// margin, scrolling, and the mapping between offsets and points.

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QScrollBar>
#include <algorithm>

#include "EditCtrl.h"

namespace platform {

// The margin width is worked out again after MeasureFont because the digit widths it is based on
// depend on the font.
void EditCtrl::SetFont(const QFont& font) {
  font_ = font;
  MeasureFont();
  if (marginShown_) marginWidth_ = MarginWidthFor(text_.LastRowIndex() + 1, marginMinWidth_);
  UpdateLayout();
  EnsureCaretVisible();
  viewport()->update();
}

void EditCtrl::MeasureFont() {
  viewport()->setFont(font_);
  const QFontMetrics metrics(font_, viewport());
  lineHeight_ = metrics.height() + LineSpacing;
  maxCharWidth_ = std::max(1, metrics.maxWidth());
  cellWidth_ = CellWidthOf(QFontMetricsF(font_, viewport()));
  tabStopWidth_ = TabSize * cellWidth_;
  // The cached digit widths were measured with the old font, so they are dropped here and measured
  // again on demand by MarginWidthFor.
  widestNumberWidths_.clear();
}

// Measures a string of as many copies of one digit as lineCount has digits, for each digit 0 to 9,
// keeps the widest, and caches it per digit count. For example, 120 lines gives 3 digits, so "000"
// through "999" are measured.
int EditCtrl::MarginWidthFor(int lineCount, int minWidth) const {
  const int digits = DecimalDigits(lineCount);
  // The cache is indexed by digit count, and a zero entry means that count has not been measured
  // yet.
  if (widestNumberWidths_.size() <= static_cast<std::size_t>(digits))
    widestNumberWidths_.resize(digits + 1, 0);
  int& widest = widestNumberWidths_[digits];
  if (widest == 0) {
    const QFontMetrics metrics(font_, viewport());
    for (char digit = '0'; digit <= '9'; ++digit) {
      widest = std::max(widest, metrics.horizontalAdvance(QString(digits, QLatin1Char(digit))));
    }
  }
  // The 3 pixels of slack follow the number, and minWidth sets the floor.
  return std::max(minWidth, widest + 3);
}

void EditCtrl::SetLineNumberMargin(bool show, int minWidth) {
  marginMinWidth_ = minWidth;
  const int width = show ? MarginWidthFor(text_.LastRowIndex() + 1, minWidth) : 0;
  // Nothing has changed, so the relayout and repaint are skipped. marginMinWidth_ has already been
  // stored for later recomputations.
  if (show == marginShown_ && width == marginWidth_) return;
  marginShown_ = show;
  marginWidth_ = width;
  UpdateLayout();
  EnsureCaretVisible();
  viewport()->update();
}

void EditCtrl::UpdateLayout() {
  if (printing_) return;
  textRect_ = viewport()->rect();
  // The text area starts to the right of the side bar and the line-number margin, which is zero
  // wide when hidden.
  textRect_.setLeft(SideBarWidth + LineNumberMarginWidth());
  UpdateScrollBars();
  UpdateTopVisibleOffset();
}

int EditCtrl::VisibleRowCount() const {
  // At least one row is counted, and the divisor is kept from being zero.
  return std::max(1, textRect_.height() / std::max(1, lineHeight_));
}

void EditCtrl::UpdateScrollBars() {
  const int rows = VisibleRowCount();
  QScrollBar* vertical = verticalScrollBar();
  vertical->setPageStep(rows);
  // The maximum lets the last row reach the bottom. For example, 100 rows with 20 visible give a
  // range of 0 to 80.
  vertical->setRange(0, std::max(0, text_.LastRowIndex() + 1 - rows));

  // The widest row in MaxCharWidth units, with a column to spare for the caret after it.
  const int visibleColumns = std::max(1, textRect_.width() / maxCharWidth_);
  // Horizontal scroll units are maxCharWidth_ pixels, but rows are measured in cells. For example,
  // 79 columns with cellWidth_ 8 and maxCharWidth_ 10 give (80*8)/10+1 = 65.
  const int neededColumns = (longestRowColumns_ + 1) * cellWidth_ / maxCharWidth_ + 1;
  QScrollBar* horizontal = horizontalScrollBar();
  horizontal->setPageStep(visibleColumns);
  // Including scrollOffsetHorz_ keeps the current scroll position from being clamped when rows get
  // shorter.
  horizontal->setRange(0, std::max({0, neededColumns - visibleColumns, scrollOffsetHorz_}));
}

void EditCtrl::UpdateTopVisibleOffset() {
  // The row is clamped in case the text has lost rows since the scroll offset was set.
  scrollOffsetVert_ = std::clamp(scrollOffsetVert_, 0, text_.LastRowIndex());
  topVisibleOffset_ = text_.RowStartOffset(scrollOffsetVert_);
}

void EditCtrl::SetScrollOffsetVert(int row) { verticalScrollBar()->setValue(row); }

void EditCtrl::SetScrollOffsetHorz(int columns) {
  QScrollBar* horizontal = horizontalScrollBar();
  // The maximum is raised first, because QScrollBar clamps setValue to its range.
  if (columns > horizontal->maximum()) horizontal->setMaximum(columns);
  horizontal->setValue(columns);
}

// Qt calls this when a scroll bar value changes, so the offsets are read from the bars and the
// pixel deltas are ignored.
void EditCtrl::scrollContentsBy(int, int) {
  scrollOffsetVert_ = verticalScrollBar()->value();
  scrollOffsetHorz_ = horizontalScrollBar()->value();
  UpdateTopVisibleOffset();
  viewport()->update();
}

void EditCtrl::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateLayout();
}

// Here longestRowColumns_ only ever grows. Only RecomputeLongestRow can make it smaller.
void EditCtrl::AfterTextChange(int row, int rowsBefore, const TextChange& change) {
  if (change.kind == TextChange::Kind::Insertion) {
    const int lastRow = text_.RowOfOffset(change.End());
    for (int grown = row; grown <= lastRow; ++grown) {
      longestRowColumns_ = std::max(longestRowColumns_, RowWidthInColumns(grown));
    }
  } else {
    longestRowColumns_ = std::max(longestRowColumns_, RowWidthInColumns(row));
  }
  // The margin width can only change when the row count changes.
  if (text_.LastRowIndex() != rowsBefore) {
    if (marginShown_) {
      const int width = MarginWidthFor(text_.LastRowIndex() + 1, marginMinWidth_);
      if (width != marginWidth_) {
        marginWidth_ = width;
        UpdateLayout();
      }
    }
  }
  UpdateScrollBars();
  UpdateTopVisibleOffset();
}

void EditCtrl::RecomputeLongestRow() {
  longestRowColumns_ = 0;
  for (int row = 0; row <= text_.LastRowIndex(); ++row) {
    longestRowColumns_ = std::max(longestRowColumns_, RowWidthInColumns(row));
  }
}

// ---- Offsets and points

RowGeometry EditCtrl::Geometry() const {
  // On the screen the text begins one pixel inside the text area, on paper at its edge (as the
  // painting's clip rectangle has it); the horizontal scroll moves it left.
  const int inset = printing_ ? 0 : 1;
  // textOrigin moves left by whole maxCharWidth_ units of horizontal scroll.
  return RowGeometry{cellWidth_, lineHeight_,
                     textRect_.left() + inset - maxCharWidth_ * scrollOffsetHorz_,
                     scrollOffsetVert_, textRect_.top() - (printing_ ? 1 : 0)};
}

int EditCtrl::RowTopY(int row) const { return Geometry().RowTop(row); }

int EditCtrl::XInRow(int offset) const { return ColumnOfOffset(offset) * cellWidth_; }

QPoint EditCtrl::PointFromOffset(int offset) const {
  offset = std::clamp(offset, 0, text_.Length());
  const RowGeometry geometry = Geometry();
  return QPoint(geometry.ColumnX(ColumnOfOffset(offset)),
                geometry.RowTop(text_.RowOfOffset(offset)));
}

namespace {

// Walks the row's characters column by column from x 0 and returns the first offset whose
// cells reach past x, or, rounding to the nearest, whose cells' middle does; the row's end when
// none does.
template <typename CharAt>
int HitTestRow(int rowStart, int rowEnd, int cellWidth, int x, CharAt charAt, bool roundToNearest) {
  int column = 0;
  for (int offset = rowStart; offset < rowEnd; ++offset) {
    const int next = NextColumn(column, charAt(offset), EditCtrl::TabSize);
    const int left = column * cellWidth;
    const int width = (next - column) * cellWidth;
    // For example, with cellWidth 8, a tab from column 0 to column 4 spans 32 pixels, and rounding
    // to the nearest puts the boundary at 16.
    const int boundary = roundToNearest ? left + width / 2 : left + width;
    if (x < boundary) return offset;
    column = next;
  }
  return rowEnd;
}

}  // namespace

int EditCtrl::OffsetFromPoint(QPoint point) const {
  const RowGeometry geometry = Geometry();
  const int row = std::max(0, geometry.RowAt(point.y()));
  // A point below the last row maps to the end of the text.
  if (row > text_.LastRowIndex()) return text_.Length();
  return HitTestRow(
      text_.RowStartOffset(row), text_.RowEndOffset(row), cellWidth_,
      point.x() - geometry.textOrigin, [this](int offset) { return text_.CharAt(offset); }, false);
}

int EditCtrl::TextAreaOffsetFromPoint(QPoint point) const {
  // Returns -1 for points outside the text area or below the last row.
  if (!textRect_.contains(point)) return -1;
  return Geometry().RowAt(point.y()) > text_.LastRowIndex() ? -1 : OffsetFromPoint(point);
}

int EditCtrl::CaretOffsetFromPoint(QPoint point) const {
  const RowGeometry geometry = Geometry();
  // Points above or below the text are clamped to the first or last row, so dragging past the
  // edges still places the caret.
  const int row = std::clamp(geometry.RowAt(point.y()), 0, text_.LastRowIndex());
  return OffsetAtXInRow(row, point.x() - geometry.textOrigin);
}

int EditCtrl::OffsetAtXInRow(int row, int x) const {
  return HitTestRow(
      text_.RowStartOffset(row), text_.RowEndOffset(row), cellWidth_, x,
      [this](int offset) { return text_.CharAt(offset); }, true);
}

void EditCtrl::EnsureCaretVisible() {
  if (printing_) return;
  const int row = text_.RowOfOffset(caret_);
  const int rows = VisibleRowCount();
  if (row < scrollOffsetVert_) {
    SetScrollOffsetVert(row);
  } else if (row >= scrollOffsetVert_ + rows) {
    // The caret row becomes the bottom visible row.
    SetScrollOffsetVert(row - rows + 1);
  }

  // Horizontally the caret is kept a quarter of the width away from the edge it crossed.
  const int x = XInRow(caret_);
  // One maxCharWidth_ is held back from the right edge so the caret stays fully visible.
  const int visibleWidth = std::max(maxCharWidth_, textRect_.width() - maxCharWidth_);
  const int scrolledX = scrollOffsetHorz_ * maxCharWidth_;
  // For example, a width of 400 with maxCharWidth_ 10 gives a margin of 10 units.
  const int margin = std::max(0, textRect_.width() / 4) / maxCharWidth_;
  if (x < scrolledX) {
    SetScrollOffsetHorz(std::max(0, x / maxCharWidth_ - margin));
  } else if (x > scrolledX + visibleWidth) {
    // This scrolls just far enough to bring x inside the visible width, then adds the margin.
    SetScrollOffsetHorz((x - visibleWidth) / maxCharWidth_ + 1 + margin);
  }
}

// ---- Repainting

QRect EditCtrl::RowRect(int row) const {
  return QRect(textRect_.left(), RowTopY(row), textRect_.width(), lineHeight_);
}

void EditCtrl::InvalidateRow(int row) { viewport()->update(RowRect(row)); }

void EditCtrl::InvalidateTextArea() { viewport()->update(); }

void EditCtrl::RepaintAfterTyping(int rowBefore) {
  // A comment delimiter near the caret may have opened or closed a comment that colours other
  // rows, so then the whole text area is repainted; else only the row typed on.
  const int from = std::max(0, caret_ - 4);
  const int to = std::min(text_.Length(), caret_ + 4);
  const std::string near = text_.Substring(from, to);
  for (const char* delimiter : {"//", "/*", "*/"}) {
    if (near.find(delimiter) != std::string::npos) {
      InvalidateTextArea();
      return;
    }
  }
  InvalidateRow(rowBefore);
  const int row = CaretRow();
  // Typing a line break moves the caret to another row, and that row needs repainting as well.
  if (row != rowBefore) InvalidateRow(row);
}

}  // namespace platform
