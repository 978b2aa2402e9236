// Painting of the edit control: the background, the side bar, the line-number margin, the text
// in runs of equal colour, and the caret.

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <numeric>

#include "EditCtrl.h"
#include "SelectionColors.h"
#include "draw/PaintDC.h"
#include "draw/QtColor.h"

namespace platform {

namespace {

// For each offset of first..last, the index of the first area in list order that covers it,
// or -1. Every offset is given its area once: a "next unassigned offset" chain with path
// halving skips what earlier areas took, so the cost is the range plus the areas that overlap
// it, however the areas nest.
std::vector<int> FirstAreaPerOffset(const std::vector<ColorArea>& areas, int first, int last) {
  const int count = last - first + 1;
  std::vector<int> owner(count, -1);
  std::vector<int> nextFree(count + 1);
  std::iota(nextFree.begin(), nextFree.end(), 0);
  const auto findFree = [&](int at) {
    while (nextFree[at] != at) {
      nextFree[at] = nextFree[nextFree[at]];
      at = nextFree[at];
    }
    return at;
  };
  for (int index = 0; index < static_cast<int>(areas.size()); ++index) {
    const ColorArea& area = areas[index];
    if (area.end < first || area.start > last || area.end < area.start) continue;
    const int to = std::min(area.end, last) - first;
    for (int at = findFree(std::max(area.start, first) - first); at <= to; at = findFree(at)) {
      owner[at] = index;
      nextFree[at] = at + 1;
    }
  }
  return owner;
}

}  // namespace

void EditCtrl::UpdateSelectionColors() {
  selBackColor_ = FromQColor(palette().color(QPalette::Active, QPalette::Highlight));
  selTextColor_ = FromQColor(palette().color(QPalette::Active, QPalette::HighlightedText));
  inactiveSelBackColor_ = InactiveSelectionBackColor(selBackColor_);
  inactiveSelTextColor_ = InactiveSelectionTextColor(selTextColor_);
}

void EditCtrl::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  PaintDC dc(painter);
  dc.FillSolidRect(event->rect(), GetEffectiveBackColor());
  dc.SetBkMode(PaintDC::BkMode::Transparent);
  dc.SetTextColor(GetEffectiveTextColor());
  dc.SelectFont(font_);
  PaintSideBar(dc);
  PaintLineNumbers(dc);
  if (text_.Length() > 0) {
    const QRect clip = event->rect() & textRect_;
    if (!clip.isEmpty()) {
      painter.save();
      painter.setClipRect(clip);
      PaintTextArea(dc);
      painter.restore();
    }
  }
  PaintCaret(painter);
}

void EditCtrl::PaintSideBar(PaintDC& dc) {
  const QRect bar(0, 0, SideBarWidth, viewport()->height());
  dc.FillSolidRect(bar, FromQColor(palette().color(QPalette::Active, QPalette::Window)));
  // Bookmarks: a flat rounded block on their row.
  QPainter& painter = dc.Painter();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(palette().color(QPalette::Active, QPalette::Highlight));
  const int lastRow = scrollOffsetVert_ + VisibleRowCount();
  for (const RowMarker& marker : model_.Markers().All()) {
    if (marker.type != BookmarkMarker || marker.row < scrollOffsetVert_ || marker.row > lastRow) {
      continue;
    }
    const QRect cell(3, RowTopY(marker.row) + 1, SideBarWidth - 6, lineHeight_ - 2);
    painter.drawRoundedRect(cell, 3, 3);
  }
  painter.restore();
}

void EditCtrl::PaintLineNumbers(PaintDC& dc) {
  if (!marginShown_) return;
  const QRect margin(SideBarWidth, 0, marginWidth_, viewport()->height());
  dc.FillSolidRect(margin, GetEffectiveLineNumberBackColor());
  QPainter& painter = dc.Painter();
  painter.setPen(ToQColor(GetEffectiveTextColor()));
  const int lastRow = std::min(text_.LastRowIndex(), scrollOffsetVert_ + VisibleRowCount());
  for (int row = scrollOffsetVert_; row <= lastRow; ++row) {
    const QRect cell(SideBarWidth, RowTopY(row), marginWidth_ - 2, lineHeight_);
    painter.drawText(cell, Qt::AlignRight | Qt::AlignTop, QString::number(row + 1));
  }
}

void EditCtrl::PaintCaret(QPainter& painter) {
  if (!hasFocus() || !caretShown_) return;
  const QPoint corner = PointFromOffset(caret_);
  // Overwrite mode shows a block over the cell of the character that the next key replaces.
  const int width = overwrite_ ? std::max(2, cellWidth_) : 2;
  const QRect caret(corner.x(), corner.y(), width, lineHeight_ - LineSpacing);
  if (!textRect_.intersects(caret)) return;
  painter.save();
  painter.setClipRect(textRect_);
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter.fillRect(caret, Qt::white);
  painter.restore();
}

int EditCtrl::DrawTextRun(PaintDC& dc, std::string_view run, const QRect& rowRect, int textOrigin) {
  const int width = dc.TabbedTextWidth(rowRect.left(), run, tabStopWidth_, textOrigin);
  if (LineSpacing > 0) {
    dc.FillSolidRect(QRect(rowRect.left(), rowRect.top(), width, rowRect.height()),
                     dc.GetBkColor());
  }
  const PaintDC::BkMode oldMode = dc.SetBkMode(PaintDC::BkMode::Transparent);
  dc.TabbedTextOut(rowRect.left(), rowRect.top() + LineSpacing / 2, run, tabStopWidth_, textOrigin);
  dc.SetBkMode(oldMode);
  return width;
}

void EditCtrl::PaintTextArea(PaintDC& dc) {
  const int length = text_.Length();
  if (length == 0) return;

  const bool printing = dc.IsPrinting();
  QRect clip = textRect_;
  if (!printing) {
    // Rows are always painted across their whole width; the clip box only limits the rows.
    clip = dc.GetClipBox() & textRect_;
    if (clip.isEmpty()) return;
    clip.setLeft(textRect_.left() + 1);
    clip.setRight(textRect_.right());
  }
  if (clip.isEmpty()) return;
  clip.adjust(-1, -1, 1, 1);

  // The cells of the font on this device context; they stay in the control, so the caret and
  // hit tests lie on the columns as painted.
  cellWidth_ = dc.CellWidth();
  tabStopWidth_ = TabSize * cellWidth_;

  // The range: from the first visible row to the end of the row at the clip's lower right.
  const int first = text_.LineStartOffset(topVisibleOffset_ < 0 ? 0 : topVisibleOffset_);
  int last = printing ? bottomVisibleOffset_ : OffsetFromPoint(clip.bottomRight());
  if (last < 0) last = length - 1;
  last = std::min(last, length - 1);
  last = std::min(text_.LineEndOffset(last), length - 1);
  if (first > last) return;

  // Only the text up to the range's end is read, so the buffer's gap moves at most across the
  // painted rows, never to the far end of a long text.
  const std::string_view text = text_.RangeView(0, last + 1);

  // Every run is drawn from where the previous one ended, in whole cells, with tabs expanded
  // from the text origin; so each byte lands on its column's cell.
  const RowGeometry geometry = Geometry();
  const int textOrigin = geometry.textOrigin;
  QRect rowRect(textOrigin, geometry.RowTop(scrollOffsetVert_), clip.right() - textOrigin + 1,
                lineHeight_);
  const PaintDC::BkMode oldMode = dc.SetBkMode(PaintDC::BkMode::Opaque);
  const ColorRef effectiveText = GetEffectiveTextColor();
  const ColorRef effectiveBack = GetEffectiveBackColor();
  const bool active = hasFocus();
  const ColorRef selText = active ? selTextColor_ : inactiveSelTextColor_;
  const ColorRef selBack = active ? selBackColor_ : inactiveSelBackColor_;

  // A comment that opened above the first visible row colours the rows down to its end.
  ColorBlock blockFromAbove;
  const bool commentFromAbove =
      topVisibleOffset_ > 0 &&
      blockCheckpoints_.ColorBlockAreas(text, model_.Revision(), topVisibleOffset_, blockFromAbove);
  int blockEnd = -1;
  ColorRef blockText = effectiveText;
  ColorRef blockBack = effectiveBack;
  if (commentFromAbove) {
    blockEnd = ColorTables::FindColorBlockAt(text, topVisibleOffset_, blockFromAbove);
    blockText = ResolveColor(blockFromAbove.textColor, effectiveText);
    blockBack = ResolveColor(blockFromAbove.backColor, effectiveBack);
  }
  std::vector<ColorArea> areas;
  if (!commentFromAbove) {
    colorTables_.CollectColorAreas(text, first, last, areas);
  } else if (blockEnd <= last) {
    colorTables_.CollectColorAreas(text, blockEnd, last, areas);
  }
  AppendColorAreas(areas, first, last);
  const std::vector<int> areaOf = FirstAreaPerOffset(areas, first, last);

  const int selectionEnd = std::max(selStart_, selEnd_);
  std::string run;
  ColorRef runText = effectiveText;
  ColorRef runBack = effectiveBack;
  int wordEnd = -1;  // -1: no word open
  ColorRef wordText = effectiveText;
  ColorRef wordBack = effectiveBack;

  const auto drawRun = [&] {
    dc.SetTextColor(runText);
    dc.SetBkColor(runBack);
    if (run.empty()) return;
    rowRect.setLeft(rowRect.left() + DrawTextRun(dc, run, rowRect, textOrigin));
    run.clear();
  };

  for (int i = first; i <= last; ++i) {
    const char c = text[i];
    ColorRef charText = effectiveText;
    ColorRef charBack = effectiveBack;
    bool decided = true;
    if (!printing && IsOffsetSelected(i)) {
      charText = selText;
      charBack = selBack;
    } else if (commentFromAbove && i < blockEnd) {
      charText = blockText;
      charBack = blockBack;
    } else if (const int area = areaOf[i - first]; area >= 0) {
      charText = ResolveColor(areas[area].textColor, effectiveText);
      charBack = ResolveColor(areas[area].backColor, effectiveBack);
    } else {
      decided = false;
    }

    if (c != '\n') {
      if (wordEnd < 0) {
        wordEnd = i;
        while (wordEnd <= last && !IsWordDelimiter(text[wordEnd])) ++wordEnd;
        if (colorTables_.LookupKeywordColor(text.substr(i, wordEnd - i), wordText, wordBack)) {
          wordText = ResolveColor(wordText, effectiveText);
          wordBack = ResolveColor(wordBack, effectiveBack);
        } else {
          wordText = effectiveText;
          wordBack = effectiveBack;
        }
      }
      if (i >= wordEnd - 1) wordEnd = -1;
      if (!decided) {
        charText = wordText;
        charBack = wordBack;
      }
      if (charText != runText || charBack != runBack) {
        drawRun();
        runText = charText;
        runBack = charBack;
      }
      run += c;
      continue;
    }

    drawRun();
    if (i < selectionEnd) {
      // A selected line feed shows as a block one blank wide after its row's text.
      if (charText != runText || charBack != runBack) {
        dc.SetTextColor(charText);
        dc.SetBkColor(charBack);
      }
      DrawTextRun(dc, " ", rowRect, textOrigin);
    }
    runText = charText;
    runBack = charBack;
    rowRect.translate(0, lineHeight_);
    rowRect.setLeft(textOrigin);
  }
  if (!run.empty()) drawRun();
  dc.SetBkMode(oldMode);
}

}  // namespace platform
