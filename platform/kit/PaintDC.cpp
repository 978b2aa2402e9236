/*
 * Wraps a QPainter with device-context-style drawing state. Text color, background color and
 * background mode are stored here and applied only when tabbed text is drawn. The font lives on
 * the painter itself. Each setter returns the previous value so callers can restore it.
 */
#include "PaintDC.h"

#include <QPaintDevice>
#include <QPainter>
#include <utility>

#include "TabbedText.h"

namespace platform {

PaintDC::PaintDC(QPainter& painter, bool printing) : painter_(painter), printing_(printing) {}

// std::exchange stores the new value and hands back the old one in a single step.
bool PaintDC::SetPrinting(bool printing) { return std::exchange(printing_, printing); }

ColorRef PaintDC::SetTextColor(ColorRef color) { return std::exchange(textColor_, color); }

ColorRef PaintDC::SetBkColor(ColorRef color) { return std::exchange(bkColor_, color); }

PaintDC::BkMode PaintDC::SetBkMode(BkMode mode) { return std::exchange(bkMode_, mode); }

QFont PaintDC::SelectFont(const QFont& font) {
  QFont old = painter_.font();
  painter_.setFont(font);
  return old;
}

QFont PaintDC::GetFont() const { return painter_.font(); }

QFontMetrics PaintDC::FontMetrics() const { return painter_.fontMetrics(); }

void PaintDC::FillSolidRect(const QRect& rect, ColorRef color) {
  painter_.fillRect(rect, ToQColor(color));
}

// LayOutTabbed places the characters. It calls the first callback for each run of characters and
// the second for each tab gap. In opaque mode, both fill their cells with the background color.
int PaintDC::TabbedTextOut(int x, int y, std::string_view text, int tabStopWidth, int tabOrigin) {
  const QFontMetrics metrics = painter_.fontMetrics();
  const int height = metrics.height();
  const bool opaque = bkMode_ == BkMode::Opaque;
  const QColor background = ToQColor(bkColor_);
  painter_.setPen(ToQColor(textColor_));
  const int end = LayOutTabbed(
      metrics, x, text, tabStopWidth, tabOrigin,
      [&](const QString& characters, int left, int width) {
        if (opaque) painter_.fillRect(QRect(left, y, width, height), background);
        // `y` is the top of the line, so the baseline sits one ascent below it.
        painter_.drawText(left, y + metrics.ascent(), characters);
      },
      [&](int left, int width) {
        if (opaque) painter_.fillRect(QRect(left, y, width, height), background);
      });
  // The width covered, tabs included, measured from the starting x.
  return end - x;
}

int PaintDC::TabbedTextWidth(int x, std::string_view text, int tabStopWidth, int tabOrigin) const {
  return platform::TabbedTextWidth(painter_.fontMetrics(), x, text, tabStopWidth, tabOrigin);
}

QSize PaintDC::GetTextExtent(std::string_view text) const {
  const QFontMetrics metrics = painter_.fontMetrics();
  // The bytes are converted with codepage::ToUnicode before measuring, so the width matches what
  // drawing shows.
  return QSize(metrics.horizontalAdvance(codepage::ToUnicode(text)), metrics.height());
}

QRect PaintDC::GetClipBox() const {
  // With clipping on, this is the clip's bounding rectangle expanded to whole pixels. Without it,
  // the box is the whole device, or an empty rectangle when there is no device.
  if (painter_.hasClipping()) return painter_.clipBoundingRect().toAlignedRect();
  const QPaintDevice* device = painter_.device();
  return device ? QRect(0, 0, device->width(), device->height()) : QRect();
}

}  // namespace platform
