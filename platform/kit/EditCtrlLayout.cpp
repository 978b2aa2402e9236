// Geometry of the edit control: font metrics, the text rectangle beside the side bar and the
// margin, scrolling, and the mapping between offsets and points.

#include <QFontMetrics>
#include <QScrollBar>
#include <algorithm>

#include "EditCtrl.h"
#include "TabbedText.h"

namespace platform {

namespace {

int DecimalDigits(int number) {
  int digits = 1;
  for (int rest = number / 10; rest != 0; rest /= 10) ++digits;
  return digits;
}

}  // namespace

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
  averageCharWidth_ = std::max(1, metrics.horizontalAdvance(QLatin1Char('x')));
  tabStopWidth_ = std::max(metrics.horizontalAdvance(QString(TabSize, QLatin1Char(' '))),
                           metrics.horizontalAdvance(QString(TabSize, QLatin1Char('/'))));
}

int EditCtrl::MarginWidthFor(int lineCount, int minWidth) const {
  const QFontMetrics metrics(font_, viewport());
  const int digits = DecimalDigits(lineCount);
  int widest = 0;
  for (char digit = '0'; digit <= '9'; ++digit) {
    widest = std::max(widest, metrics.horizontalAdvance(QString(digits, QLatin1Char(digit))));
  }
  return std::max(minWidth, widest + 3);
}

void EditCtrl::SetLineNumberMargin(bool show, int minWidth) {
  marginMinWidth_ = minWidth;
  const int width = show ? MarginWidthFor(text_.LastRowIndex() + 1, minWidth) : 0;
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
  textRect_.setLeft(SideBarWidth + LineNumberMarginWidth());
  UpdateScrollBars();
  UpdateTopVisibleOffset();
}

int EditCtrl::VisibleRowCount() const {
  return std::max(1, textRect_.height() / std::max(1, lineHeight_));
}

void EditCtrl::UpdateScrollBars() {
  const int rows = VisibleRowCount();
  QScrollBar* vertical = verticalScrollBar();
  vertical->setPageStep(rows);
  vertical->setRange(0, std::max(0, text_.LastRowIndex() + 1 - rows));

  // The widest row in MaxCharWidth units, with a column to spare for the caret after it.
  const int visibleColumns = std::max(1, textRect_.width() / maxCharWidth_);
  const int neededColumns = (longestRowColumns_ + 1) * averageCharWidth_ / maxCharWidth_ + 1;
  QScrollBar* horizontal = horizontalScrollBar();
  horizontal->setPageStep(visibleColumns);
  horizontal->setRange(0, std::max({0, neededColumns - visibleColumns, scrollOffsetHorz_}));
}

void EditCtrl::UpdateTopVisibleOffset() {
  scrollOffsetVert_ = std::clamp(scrollOffsetVert_, 0, text_.LastRowIndex());
  topVisibleOffset_ = text_.RowStartOffset(scrollOffsetVert_);
}

void EditCtrl::SetScrollOffsetVert(int row) { verticalScrollBar()->setValue(row); }

void EditCtrl::SetScrollOffsetHorz(int columns) {
  QScrollBar* horizontal = horizontalScrollBar();
  if (columns > horizontal->maximum()) horizontal->setMaximum(columns);
  horizontal->setValue(columns);
}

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

void EditCtrl::AfterTextChange(int row, int rowsBefore, const TextChange& change) {
  if (change.kind == TextChange::Kind::Insertion) {
    const int lastRow = text_.RowOfOffset(change.End());
    for (int grown = row; grown <= lastRow; ++grown) {
      longestRowColumns_ = std::max(longestRowColumns_, RowWidthInColumns(grown));
    }
  } else {
    longestRowColumns_ = std::max(longestRowColumns_, RowWidthInColumns(row));
  }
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

int EditCtrl::TextOriginX() const {
  return textRect_.left() + 1 - maxCharWidth_ * scrollOffsetHorz_;
}

int EditCtrl::RowTopY(int row) const {
  return textRect_.top() + (row - scrollOffsetVert_) * lineHeight_;
}

int EditCtrl::XInRow(int offset) const {
  const int start = text_.LineStartOffset(offset);
  if (start == offset) return 0;
  const QFontMetrics metrics(font_, viewport());
  return TabbedTextWidth(metrics, 0, text_.Substring(start, offset), tabStopWidth_, 0);
}

QPoint EditCtrl::PointFromOffset(int offset) const {
  offset = std::clamp(offset, 0, text_.Length());
  return QPoint(TextOriginX() + XInRow(offset), RowTopY(text_.RowOfOffset(offset)));
}

namespace {

// Walks the row's characters from the text origin and returns the first offset whose cell
// reaches past x, or, rounding to the nearest, whose cell's middle does; the row's end when
// none does.
template <typename CharAt>
int HitTestRow(const QFontMetrics& metrics, int rowStart, int rowEnd, int origin, int tabStop,
               int x, CharAt charAt, bool roundToNearest) {
  int left = origin;
  for (int offset = rowStart; offset < rowEnd; ++offset) {
    const char byte = charAt(offset);
    const int width =
        byte == '\t'
            ? NextTabStop(left, tabStop, origin) - left
            : metrics.horizontalAdvance(codepage::ToUnicode(static_cast<unsigned char>(byte)));
    const int boundary = roundToNearest ? left + width / 2 : left + width;
    if (x < boundary) return offset;
    left += width;
  }
  return rowEnd;
}

}  // namespace

int EditCtrl::OffsetFromPoint(QPoint point) const {
  const int rowOnScreen = point.y() >= textRect_.top()
                              ? (point.y() - textRect_.top()) / lineHeight_
                              : -((textRect_.top() - point.y() + lineHeight_ - 1) / lineHeight_);
  const int row = std::max(0, scrollOffsetVert_ + rowOnScreen);
  if (row > text_.LastRowIndex()) return text_.Length();
  const QFontMetrics metrics(font_, viewport());
  return HitTestRow(
      metrics, text_.RowStartOffset(row), text_.RowEndOffset(row), TextOriginX(),
      EffectiveTabStopWidth(metrics, tabStopWidth_), point.x(),
      [this](int offset) { return text_.CharAt(offset); }, false);
}

int EditCtrl::TextAreaOffsetFromPoint(QPoint point) const {
  if (!textRect_.contains(point)) return -1;
  const int row = scrollOffsetVert_ + (point.y() - textRect_.top()) / lineHeight_;
  return row > text_.LastRowIndex() ? -1 : OffsetFromPoint(point);
}

int EditCtrl::CaretOffsetFromPoint(QPoint point) const {
  const int rowOnScreen = point.y() >= textRect_.top()
                              ? (point.y() - textRect_.top()) / lineHeight_
                              : -((textRect_.top() - point.y() + lineHeight_ - 1) / lineHeight_);
  const int row = std::clamp(scrollOffsetVert_ + rowOnScreen, 0, text_.LastRowIndex());
  const QFontMetrics metrics(font_, viewport());
  return HitTestRow(
      metrics, text_.RowStartOffset(row), text_.RowEndOffset(row), TextOriginX(),
      EffectiveTabStopWidth(metrics, tabStopWidth_), point.x(),
      [this](int offset) { return text_.CharAt(offset); }, true);
}

int EditCtrl::OffsetAtXInRow(int row, int x) const {
  const QFontMetrics metrics(font_, viewport());
  return HitTestRow(
      metrics, text_.RowStartOffset(row), text_.RowEndOffset(row), 0,
      EffectiveTabStopWidth(metrics, tabStopWidth_), x,
      [this](int offset) { return text_.CharAt(offset); }, true);
}

void EditCtrl::EnsureCaretVisible() {
  if (printing_) return;
  const int row = text_.RowOfOffset(caret_);
  const int rows = VisibleRowCount();
  if (row < scrollOffsetVert_) {
    SetScrollOffsetVert(row);
  } else if (row >= scrollOffsetVert_ + rows) {
    SetScrollOffsetVert(row - rows + 1);
  }

  // Horizontally the caret is kept a quarter of the width away from the edge it crossed.
  const int x = XInRow(caret_);
  const int visibleWidth = std::max(maxCharWidth_, textRect_.width() - maxCharWidth_);
  const int scrolledX = scrollOffsetHorz_ * maxCharWidth_;
  const int margin = std::max(0, textRect_.width() / 4) / maxCharWidth_;
  if (x < scrolledX) {
    SetScrollOffsetHorz(std::max(0, x / maxCharWidth_ - margin));
  } else if (x > scrolledX + visibleWidth) {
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
  if (row != rowBefore) InvalidateRow(row);
}

}  // namespace platform
