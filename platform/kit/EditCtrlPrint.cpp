// Printing one page of the text through the same painting as the screen.

#include <QFontInfo>
#include <QPainter>

#include "EditCtrl.h"
#include "PaintDC.h"

namespace platform {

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

  // The control's font, weight, style and rendering included, at the printer's resolution: a
  // size in points scales with the device.
  QFont printerFont(font_);
  printerFont.setPointSizeF(QFontInfo(font_).pointSizeF());
  const QFont oldFont = dc.SelectFont(printerFont);
  const bool wasPrinting = dc.SetPrinting(true);
  printing_ = true;

  const QFontMetrics metrics = dc.FontMetrics();
  lineHeight_ = metrics.height() + LineSpacing;
  maxCharWidth_ = std::max(1, metrics.maxWidth());
  cellWidth_ = dc.CellWidth();
  tabStopWidth_ = TabSize * cellWidth_;
  textRect_ =
      pageRect.adjusted(2 * lineHeight_, 2 * lineHeight_, -2 * lineHeight_, -2 * lineHeight_);
  const int rowsPerPage = std::max(1, textRect_.height() / lineHeight_);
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
