/*
 * Buttons and separators are kept in the order they were added, in two vectors read by the same
 * index. Each change calls Apply, which asks Arrange for a layout in the current orientation and
 * wrap width, then places, shows or hides each child and resizes the widget. Arrange changes
 * nothing, so sizeHint and WidthForRows can call it with other widths to learn the shape a layout
 * would have. Every row is as tall as the tallest button, and a vertical bar is one column as wide
 * as the widest button.
 */
#include "ToolBarButtons.h"

#include <QFrame>
#include <QToolButton>
#include <algorithm>

namespace platform {
namespace {

// The room a separator takes across the row.
constexpr int SeparatorExtent = 6;

}  // namespace

// Fixed, so an enclosing layout neither stretches nor shrinks the widget: its size comes only from
// Apply and sizeHint.
ToolBarButtons::ToolBarButtons(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ToolBarButtons::AddButton(QAction* action, QSize iconSize) {
  auto* button = new QToolButton(this);
  button->setDefaultAction(action);
  button->setIconSize(iconSize);
  button->setAutoRaise(true);
  button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  items_.push_back(button);
  // Kept the same length as items_; Arrange and Apply index both vectors with one index.
  separators_.push_back(false);
  Apply();
}

void ToolBarButtons::AddSeparator() {
  auto* line = new QFrame(this);
  line->setFrameShadow(QFrame::Sunken);
  items_.push_back(line);
  separators_.push_back(true);
  Apply();
}

void ToolBarButtons::SetOrientation(Qt::Orientation orientation) {
  orientation_ = orientation;
  Apply();
}

void ToolBarButtons::SetWrapWidth(int width) {
  // A negative width is taken as 0, which means no wrapping.
  wrapWidth_ = std::max(0, width);
  Apply();
}

int ToolBarButtons::RowHeight() const {
  int height = 0;
  // Separators are skipped, so a bar with no buttons has a row height of 0.
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (!separators_[i]) height = std::max(height, items_[i]->sizeHint().height());
  return height;
}

ToolBarButtons::Arrangement ToolBarButtons::Arrange(int wrapWidth) const {
  Arrangement arrangement;
  const int rowHeight = RowHeight();
  int buttonWidth = 0;
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (!separators_[i]) buttonWidth = std::max(buttonWidth, items_[i]->sizeHint().width());

  if (orientation_ == Qt::Vertical) {
    // One column: a separator is a short horizontal line between two buttons.
    int y = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      const int height = separators_[i] ? SeparatorExtent : rowHeight;
      arrangement.places.emplace_back(0, y, buttonWidth, height);
      y += height;
    }
    arrangement.size = QSize(buttonWidth, y);
    arrangement.rows = 1;
    return arrangement;
  }

  int x = 0;
  int y = 0;
  int widest = 0;
  arrangement.rows = 1;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const int width = separators_[i] ? SeparatorExtent : items_[i]->sizeHint().width();
    // With a wrap width of 50 and 24-wide buttons, the third button would end at 72, so it starts
    // a new row. The x > 0 test puts an item wider than the wrap width alone on its row instead of
    // opening an empty one.
    if (wrapWidth > 0 && x > 0 && x + width > wrapWidth) {
      x = 0;
      y += rowHeight;
      ++arrangement.rows;
    }
    // Such a separator gets an empty rectangle and takes no room: x stays 0, so the next button
    // opens the row. A separator added first is dropped in the same way.
    if (separators_[i] && x == 0) {
      arrangement.places.emplace_back();
      continue;
    }
    arrangement.places.emplace_back(x, y, width, rowHeight);
    x += width;
    widest = std::max(widest, x);
  }
  // y is the top of the last row, so one more row height gives the full height.
  arrangement.size = QSize(widest, y + rowHeight);
  return arrangement;
}

int ToolBarButtons::WidthForRows(int rows) const {
  // The widths are tried from 1 upward, so the first one that fits gives the narrowest. With three
  // 24-wide buttons and rows = 2, widths 1 to 47 give three rows and 48 gives two, so the result
  // is 48.
  const int oneRow = Arrange(0).size.width();
  for (int width = 1; width < oneRow; ++width) {
    const Arrangement arrangement = Arrange(width);
    if (arrangement.rows <= rows) return arrangement.size.width();
  }
  return oneRow;
}

void ToolBarButtons::Apply() {
  // A vertical bar ignores the wrap width and is always laid out as one column.
  const Arrangement arrangement = Arrange(orientation_ == Qt::Horizontal ? wrapWidth_ : 0);
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const QRect& place = arrangement.places[i];
    items_[i]->setVisible(!place.isEmpty());
    if (place.isEmpty()) continue;
    if (separators_[i])
      static_cast<QFrame*>(items_[i])->setFrameShape(
          orientation_ == Qt::Horizontal ? QFrame::VLine : QFrame::HLine);
    items_[i]->setGeometry(place);
  }
  rowCount_ = arrangement.rows;
  // Resized only on a change, so an unchanged layout sends no resize event; updateGeometry makes
  // the parent read sizeHint again.
  if (size() != arrangement.size) resize(arrangement.size);
  updateGeometry();
}

QSize ToolBarButtons::sizeHint() const {
  return Arrange(orientation_ == Qt::Horizontal ? wrapWidth_ : 0).size;
}

}  // namespace platform
