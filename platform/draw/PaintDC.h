#pragma once
// The device context that the kit's painting talks to: colours, background mode, solid fills
// and text output with tab stops, over a QPainter. The same painting code therefore draws on
// the screen, into a QImage and on a QPrinter. Text arrives as the control's bytes and is
// turned into characters by the code page. Text is laid out in character cells of the selected
// font (see RowGeometry.h): every byte takes one cell, so a glyph stands exactly where its
// column is, whatever the font's own advance.

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QRect>
#include <QSize>
#include <array>
#include <cstdint>
#include <string_view>

#include "QtColor.h"

class QPainter;

namespace platform {

class PaintDC {
 public:
  enum class BkMode { Transparent, Opaque };

  explicit PaintDC(QPainter& painter, bool printing = false);

  QPainter& Painter() const { return painter_; }
  bool IsPrinting() const { return printing_; }
  // Returns the previous flag; printing a page switches a device context to printing for the page.
  bool SetPrinting(bool printing);

  // Each setter returns the previous value.
  ColorRef SetTextColor(ColorRef color);
  ColorRef SetBkColor(ColorRef color);
  BkMode SetBkMode(BkMode mode);
  QFont SelectFont(const QFont& font);

  ColorRef GetTextColor() const { return textColor_; }
  ColorRef GetBkColor() const { return bkColor_; }
  BkMode GetBkMode() const { return bkMode_; }
  QFont GetFont() const;
  QFontMetrics FontMetrics() const;
  // The width of one character cell of the selected font on this device, in whole pixels.
  int CellWidth() const { return cellWidth_; }

  void FillSolidRect(const QRect& rect, ColorRef color);

  // Draws text with its top at y, starting at x. A tab moves on to the next multiple of
  // tabStopWidth counted from tabOrigin. In the opaque mode the cells behind the text,
  // tabs included, are filled with the background colour first. Returns the advance width.
  int TabbedTextOut(int x, int y, std::string_view text, int tabStopWidth, int tabOrigin);

  // The advance width that TabbedTextOut would return, without drawing.
  int TabbedTextWidth(int x, std::string_view text, int tabStopWidth, int tabOrigin) const;

  // Width and height of the text drawn in one piece, a tab taking one cell like any byte.
  QSize GetTextExtent(std::string_view text) const;

  // The area that drawing is limited to, in the painter's coordinates.
  QRect GetClipBox() const;

 private:
  // Measures the cells of the painter's font on its device.
  void MeasureCells();
  // Whether the byte's character advances by the font's own cell advance, so the letter spacing
  // of spacedFont_ turns its advance into exactly one cell.
  bool FitsCell(char byte);
  // Draws the bytes from left, one per cell, on the baseline.
  void DrawCells(std::string_view bytes, int left, int baseline);

  QPainter& painter_;
  bool printing_;
  ColorRef textColor_ = MakeColorRef(0, 0, 0);
  ColorRef bkColor_ = MakeColorRef(255, 255, 255);
  BkMode bkMode_ = BkMode::Opaque;

  QFontMetricsF metrics_;
  int cellWidth_ = 1;
  // The selected font with the letter spacing that widens (or narrows) its cell advance to
  // cellWidth_, so a run of characters is drawn in one call and still keeps to the cells.
  QFont spacedFont_;
  qreal cellAdvance_ = 0;
  // Per byte: 1 fits a cell, 0 does not, -1 not yet asked.
  std::array<std::int8_t, 256> fitsCell_{};
};

}  // namespace platform
