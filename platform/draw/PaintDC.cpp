/*
 * Implements the device context over a QPainter. Colours and background mode are held in the
 * object and applied only when text is drawn, while the font lives in the painter itself. Every
 * font change goes through MeasureCells, which derives the cell width and the spaced font and
 * clears the per-byte fit cache, so the font must be changed through SelectFont for the cells to
 * stay right. TabbedTextOut hands the layout to LayOutTabbed and draws each run with DrawCells,
 * which keeps every byte in its column.
 */
#include "PaintDC.h"

#include <QPaintDevice>
#include <QPainter>
#include <utility>

#include "CodePage.h"
#include "RowGeometry.h"
#include "TabbedText.h"

namespace platform {

// QFontMetricsF has no default constructor, so metrics_ is seeded from the font here and then
// measured on the device by MeasureCells.
PaintDC::PaintDC(QPainter& painter, bool printing)
    : painter_(painter), printing_(printing), metrics_(painter.font()) {
  MeasureCells();
}

// std::exchange stores the new value and returns the old one, which the caller can use to restore
// it.
bool PaintDC::SetPrinting(bool printing) { return std::exchange(printing_, printing); }

ColorRef PaintDC::SetTextColor(ColorRef color) { return std::exchange(textColor_, color); }

ColorRef PaintDC::SetBkColor(ColorRef color) { return std::exchange(bkColor_, color); }

PaintDC::BkMode PaintDC::SetBkMode(BkMode mode) { return std::exchange(bkMode_, mode); }

QFont PaintDC::SelectFont(const QFont& font) {
  QFont old = painter_.font();
  painter_.setFont(font);
  // Cells depend on the font, so they are measured again after every change.
  MeasureCells();
  return old;
}

QFont PaintDC::GetFont() const { return painter_.font(); }

QFontMetrics PaintDC::FontMetrics() const { return painter_.fontMetrics(); }

void PaintDC::MeasureCells() {
  const QPaintDevice* device = painter_.device();
  // A painter that has not begun has no device; the metrics then come from the font alone.
  metrics_ = device ? QFontMetricsF(painter_.font(), device) : QFontMetricsF(painter_.font());
  cellWidth_ = CellWidthOf(metrics_);
  cellAdvance_ = metrics_.horizontalAdvance(QLatin1Char(' '));
  spacedFont_ = painter_.font();
  // The spacing adds the difference to every character: an advance of 7.19 rounds to a cellWidth
  // of 7, giving -0.19, so each glyph with the blank's advance moves exactly 7 pixels.
  spacedFont_.setLetterSpacing(QFont::AbsoluteSpacing, cellWidth_ - cellAdvance_);
  // A new font makes every cached answer stale.
  fitsCell_.fill(-1);
}

bool PaintDC::FitsCell(char byte) {
  std::int8_t& fits = fitsCell_[static_cast<unsigned char>(byte)];
  // Each byte is measured once per font and then cached.
  if (fits < 0) {
    const QChar character = codepage::ToUnicode(static_cast<unsigned char>(byte));
    // Only a character present in the font with exactly the blank's advance gets its cell right
    // from the letter spacing.
    fits = metrics_.inFont(character) && metrics_.horizontalAdvance(character) == cellAdvance_;
  }
  return fits != 0;
}

void PaintDC::DrawCells(std::string_view bytes, int left, int baseline) {
  // Characters that advance by the font's cell advance are drawn together in the spaced font;
  // any other (one missing from the font, a control character) alone in its own cell.
  const QFont font = painter_.font();
  // The spaced font is set only for this drawing and restored at the end, so the painter keeps the
  // font that MeasureCells measured.
  painter_.setFont(spacedFont_);
  const auto draw = [&](std::size_t from, std::size_t to) {
    // Each run is placed at its own first cell, so a lone glyph of another width cannot push the
    // following run off its columns.
    painter_.drawText(left + static_cast<int>(from) * cellWidth_, baseline,
                      codepage::ToUnicode(bytes.substr(from, to - from)));
  };
  std::size_t start = 0;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    // Example: for three bytes where only the middle one does not fit, the first is drawn at cell
    // 0, the middle alone at cell 1, and the last after the loop at cell 2.
    if (FitsCell(bytes[at])) continue;
    if (at > start) draw(start, at);
    draw(at, at + 1);
    start = at + 1;
  }
  if (start < bytes.size()) draw(start, bytes.size());
  painter_.setFont(font);
}

void PaintDC::FillSolidRect(const QRect& rect, ColorRef color) {
  painter_.fillRect(rect, ToQColor(color));
}

int PaintDC::TabbedTextOut(int x, int y, std::string_view text, int tabStopWidth, int tabOrigin) {
  const QFontMetrics metrics = painter_.fontMetrics();
  const int height = metrics.height();
  const int baseline = y + metrics.ascent();
  // The colours are read once per call, so later setter calls affect only later text.
  const bool opaque = bkMode_ == BkMode::Opaque;
  const QColor background = ToQColor(bkColor_);
  painter_.setPen(ToQColor(textColor_));
  const int end = LayOutTabbed(
      cellWidth_, x, text, tabStopWidth, tabOrigin,
      [&](std::string_view piece, int left) {
        if (opaque) {
          // The background covers the piece's cells rather than the glyph extents, so neighbouring
          // runs and tabs meet without gaps.
          painter_.fillRect(QRect(left, y, static_cast<int>(piece.size()) * cellWidth_, height),
                            background);
        }
        DrawCells(piece, left, baseline);
      },
      [&](int left, int width) {
        // A tab draws no glyph, only its background span up to the next stop.
        if (opaque) painter_.fillRect(QRect(left, y, width, height), background);
      });
  // LayOutTabbed returns the end x. Example: x 10, text "ab\tc", cell 7 and stops every 56 from 0:
  // "ab" ends at 24, the tab runs to 56, "c" ends at 63, and the result is 53.
  return end - x;
}

int PaintDC::TabbedTextWidth(int x, std::string_view text, int tabStopWidth, int tabOrigin) const {
  // This uses the same layout with callbacks that do nothing, so the measured width always matches
  // what TabbedTextOut draws.
  return LayOutTabbed(
             cellWidth_, x, text, tabStopWidth, tabOrigin, [](std::string_view, int) {},
             [](int, int) {}) -
         x;
}

QSize PaintDC::GetTextExtent(std::string_view text) const {
  // A tab counts as one cell here, unlike in TabbedTextWidth.
  return QSize(static_cast<int>(text.size()) * cellWidth_, painter_.fontMetrics().height());
}

QRect PaintDC::GetClipBox() const {
  // The clip region's bounds are rounded outwards to whole pixels.
  if (painter_.hasClipping()) return painter_.clipBoundingRect().toAlignedRect();
  const QPaintDevice* device = painter_.device();
  // Without clipping the whole device is the limit; without a device the result is an empty rect.
  return device ? QRect(0, 0, device->width(), device->height()) : QRect();
}

}  // namespace platform
