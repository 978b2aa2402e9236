// Printing one page of the text through the same painting as the screen.

#include <QFontInfo>
#include <QPainter>

#include "EditCtrl.h"
#include "draw/PaintDC.h"

namespace platform {
namespace {

// The control's font, weight, style and rendering included, at the printer's resolution: a
// size in points scales with the device.
QFont PrinterFont(const QFont& font) {
  QFont printerFont(font);
  printerFont.setPointSizeF(QFontInfo(font).pointSizeF());
  return printerFont;
}

// The rows of a page: a margin of two rows on every side.
struct PageLayout {
  int lineHeight;
  QRect textRect;
  int rowsPerPage;
};

PageLayout LayOutPage(const QFontMetrics& metrics, const QRect& pageRect) {
  const int lineHeight = metrics.height() + EditCtrl::LineSpacing;
  const QRect textRect =
      pageRect.adjusted(2 * lineHeight, 2 * lineHeight, -2 * lineHeight, -2 * lineHeight);
  return {lineHeight, textRect, std::max(1, textRect.height() / lineHeight)};
}

}  // namespace

int EditCtrl::PrintPageCount(const QPaintDevice& device, const QRect& pageRect) const {
  const PageLayout page = LayOutPage(QFontMetrics(PrinterFont(font_), &device), pageRect);
  return text_.LastRowIndex() / page.rowsPerPage + 1;
}

bool EditCtrl::PrintPage(PaintDC& dc, const QRect& pageRect, int pageNumber) {
  // Everything the page changes, to be put back afterwards.
  const int savedLineHeight = lineHeight_;
  const int savedMaxCharWidth = maxCharWidth_;
  const int savedCellWidth = cellWidth_;
  const int savedTabStopWidth = tabStopWidth_;
  const QRect savedTextRect = textRect_;
  const int savedScrollVert = scrollOffsetVert_;
  const int savedScrollHorz = scrollOffsetHorz_;
  const int savedTopVisible = topVisibleOffset_;
  const int savedBottomVisible = bottomVisibleOffset_;

  const QFont oldFont = dc.SelectFont(PrinterFont(font_));
  const bool wasPrinting = dc.SetPrinting(true);
  printing_ = true;

  const QFontMetrics metrics = dc.FontMetrics();
  const PageLayout page = LayOutPage(metrics, pageRect);
  lineHeight_ = page.lineHeight;
  maxCharWidth_ = std::max(1, metrics.maxWidth());
  cellWidth_ = dc.CellWidth();
  tabStopWidth_ = TabSize * cellWidth_;
  textRect_ = page.textRect;
  const int rowsPerPage = page.rowsPerPage;
  const int firstRow = rowsPerPage * (pageNumber - 1);

  bool morePages = false;
  if (pageNumber >= 1 && firstRow <= text_.LastRowIndex()) {
    scrollOffsetVert_ = firstRow;
    topVisibleOffset_ = text_.RowStartOffset(firstRow);
    scrollOffsetHorz_ = 0;
    const int nextPageRow = firstRow + rowsPerPage;
    bottomVisibleOffset_ =
        nextPageRow <= text_.LastRowIndex() ? text_.RowStartOffset(nextPageRow) - 1 : -1;
    morePages = bottomVisibleOffset_ != -1;
    PaintTextArea(dc);
  }

  printing_ = false;
  dc.SetPrinting(wasPrinting);
  dc.SelectFont(oldFont);
  lineHeight_ = savedLineHeight;
  maxCharWidth_ = savedMaxCharWidth;
  cellWidth_ = savedCellWidth;
  tabStopWidth_ = savedTabStopWidth;
  textRect_ = savedTextRect;
  scrollOffsetVert_ = savedScrollVert;
  scrollOffsetHorz_ = savedScrollHorz;
  topVisibleOffset_ = savedTopVisible;
  bottomVisibleOffset_ = savedBottomVisible;
  return morePages;
}

}  // namespace platform
