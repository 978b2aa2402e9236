#pragma once
// Reading what an edit control painted: the control rendered into an image as the screen would
// show it, pixels of one colour counted, and the colours drawn in a character's cell.

#include <QImage>
#include <QRect>
#include <QWidget>
#include <set>

#include "draw/QtColor.h"
#include "kit/EditCtrl.h"

namespace testsupport {

// The whole widget painted into an image; magenta shows wherever nothing was painted.
inline QImage RenderWidget(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_RGB32);
  image.fill(Qt::magenta);
  widget.render(&image);
  return image;
}

// The pixels of the image inside the rect that have the colour.
inline int CountPixels(const QImage& image, const QRect& rect, platform::ColorRef color) {
  int count = 0;
  const QRect inside = rect & image.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      if (platform::FromQColor(image.pixelColor(x, y)) == color) ++count;
    }
  }
  return count;
}

// Every colour in the rect other than the background: with a font drawn without antialiasing,
// a glyph's pixels are exactly its text colour.
inline std::set<platform::ColorRef> InkColors(const QImage& image, const QRect& rect,
                                              platform::ColorRef background) {
  std::set<platform::ColorRef> colors;
  const QRect inside = rect & image.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const platform::ColorRef color = platform::FromQColor(image.pixelColor(x, y));
      if (color != background) colors.insert(color);
    }
  }
  return colors;
}

// The cells of the characters from..to-1 as the control lays them out; they must stand on one row.
inline QRect CharCells(const platform::EditCtrl& edit, int from, int to) {
  const QPoint left = edit.PointFromOffset(from);
  const QPoint right = edit.PointFromOffset(to);
  return QRect(left, QPoint(right.x() - 1, left.y() + edit.LineHeight() - 1));
}

}  // namespace testsupport
