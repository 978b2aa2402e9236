/*
 * Draws the eight toolbar images as pixel art into one strip, one 16 x 15 cell per image. Each
 * image is a function painting in its own cell's coordinates through the helpers Fill, Pixels, Box
 * and TextLines, which all take inclusive corners. DrawToolbarStrip moves and clips the painter to
 * each cell in turn before calling that cell's function.
 */
#include "res/ToolbarImages.h"

#include <QColor>
#include <QPainter>
#include <QPoint>
#include <array>
#include <initializer_list>

namespace {
// Colours of the standard 16-colour palette.
const QColor kBlack(0, 0, 0);
const QColor kNavy(0, 0, 128);
const QColor kTeal(0, 128, 128);
const QColor kOlive(128, 128, 0);
const QColor kDarkGray(128, 128, 128);
const QColor kLightGray(192, 192, 192);
const QColor kYellow(255, 255, 0);
const QColor kLime(0, 255, 0);
const QColor kWhite(255, 255, 255);

// Pixel art is drawn with whole pixels only; every coordinate below is inclusive.
void Fill(QPainter& p, int x1, int y1, int x2, int y2, const QColor& color) {
  // A QRect built from two corner points includes both, so Fill(p, 2, 3, 4, 3, c) paints three
  // pixels in one row.
  p.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), color);
}

void Pixels(QPainter& p, const QColor& color, std::initializer_list<QPoint> points) {
  for (const QPoint& point : points) Fill(p, point.x(), point.y(), point.x(), point.y(), color);
}

// A filled rectangle with a one-pixel edge.
void Box(QPainter& p, int x1, int y1, int x2, int y2, const QColor& fill, const QColor& edge) {
  // The whole rectangle takes the edge colour first, then the inner rectangle, one pixel in on
  // each side, takes the fill colour.
  Fill(p, x1, y1, x2, y2, edge);
  Fill(p, x1 + 1, y1 + 1, x2 - 1, y2 - 1, fill);
}

void TextLines(QPainter& p, int x1, int x2, std::initializer_list<int> rows) {
  for (int y : rows) Fill(p, x1, y, x2, y, kNavy);
}

void BlankPage(QPainter& p) {
  Box(p, 3, 1, 12, 13, kWhite, kBlack);
  // The folded top right corner.
  Pixels(p, kLightGray, {{10, 1}, {11, 1}, {12, 1}, {11, 2}, {12, 2}, {12, 3}});
  Pixels(p, kBlack, {{10, 2}, {11, 3}});
  Fill(p, 9, 1, 9, 4, kBlack);
  Fill(p, 9, 4, 12, 4, kBlack);
}

void OpeningFolder(QPainter& p) {
  Box(p, 2, 2, 5, 4, kOlive, kBlack);  // the tab
  Box(p, 1, 4, 11, 13, kOlive, kBlack);
  // The front flap, tilted open.
  constexpr std::array<int, 7> left{4, 4, 3, 3, 2, 2, 1};
  // Rows 7 to 13 of the flap: its left end moves from 4 to 1 and its right end from 15 to 11, so
  // the flap leans. The first and last rows are solid black; the rows between are yellow with
  // black end pixels.
  constexpr std::array<int, 7> right{15, 14, 14, 13, 12, 12, 11};
  for (int row = 0; row < 7; ++row) {
    const int y = 7 + row;
    const bool edgeRow = row == 0 || row == 6;
    Fill(p, left[row], y, right[row], y, edgeRow ? kBlack : kYellow);
    Pixels(p, kBlack, {{left[row], y}, {right[row], y}});
  }
  // The arrow of opening.
  Pixels(p, kBlack, {{9, 2}, {10, 1}, {11, 1}, {12, 1}, {13, 2}, {13, 4}});
  Fill(p, 12, 3, 14, 3, kBlack);
}

void Diskette(QPainter& p) {
  Box(p, 1, 1, 14, 14, kTeal, kBlack);
  Box(p, 3, 1, 12, 7, kWhite, kBlack);  // the label
  Fill(p, 5, 3, 10, 3, kDarkGray);
  Fill(p, 5, 5, 10, 5, kDarkGray);
  Box(p, 4, 9, 11, 14, kLightGray, kBlack);  // the shutter
  Fill(p, 9, 10, 10, 12, kTeal);
}

void Scissors(QPainter& p) {
  Pixels(p, kBlack, {{5, 0}, {5, 1}, {6, 2}, {6, 3}, {7, 4}, {7, 5}, {8, 6}, {8, 7}, {9, 8}});
  Pixels(p, kBlack, {{10, 0}, {10, 1}, {9, 2}, {9, 3}, {8, 4}, {8, 5}, {7, 6}, {7, 7}, {6, 8}});
  // Each ring spans x to x + 4 and y 9 to 13, with its corner pixels left empty so it looks round.
  for (int x : {2, 9}) {  // the two finger rings
    Fill(p, x + 1, 9, x + 3, 9, kNavy);
    Fill(p, x + 1, 13, x + 3, 13, kNavy);
    Fill(p, x, 10, x, 12, kNavy);
    Fill(p, x + 4, 10, x + 4, 12, kNavy);
  }
}

void TwoPages(QPainter& p) {
  Box(p, 1, 1, 8, 10, kWhite, kBlack);
  TextLines(p, 3, 6, {3, 5, 7});
  // The second page is drawn after the first and overlaps it, so it covers the first page's lower
  // right part.
  Box(p, 6, 4, 14, 14, kWhite, kBlack);
  TextLines(p, 8, 12, {7, 9, 11});
  TextLines(p, 8, 10, {13});
}

void ClipboardWithPage(QPainter& p) {
  Box(p, 1, 2, 10, 13, kOlive, kBlack);
  Box(p, 4, 1, 7, 3, kLightGray, kBlack);  // the clip
  Box(p, 7, 5, 14, 14, kWhite, kBlack);
  TextLines(p, 9, 12, {7, 9, 11});
}

void Printer(QPainter& p) {
  Box(p, 4, 1, 11, 5, kWhite, kBlack);  // paper going in
  Box(p, 1, 5, 14, 10, kLightGray, kBlack);
  Fill(p, 2, 6, 13, 6, kWhite);  // light on the top edge
  Fill(p, 2, 9, 13, 9, kDarkGray);
  Pixels(p, kLime, {{12, 7}});            // the power lamp
  Box(p, 3, 10, 12, 13, kWhite, kBlack);  // the printed sheet
  Fill(p, 5, 12, 10, 12, kDarkGray);
}

void QuestionMark(QPainter& p) {
  struct Run {
    int y, x1, x2;
  };
  // Each run is a row y painted from x1 to x2; row 10 is left empty to part the dot (rows 11 and
  // 12) from the hook.
  constexpr Run runs[] = {{1, 6, 9},   {2, 5, 6},  {2, 9, 10}, {3, 4, 5}, {3, 10, 11},
                          {4, 10, 11}, {5, 9, 10}, {6, 8, 9},  {7, 7, 8}, {8, 7, 8},
                          {9, 7, 8},   {11, 7, 8}, {12, 7, 8}};
  for (const Run& run : runs) Fill(p, run.x1, run.y, run.x2, run.y, kNavy);
}
}  // namespace

QImage DrawToolbarStrip() {
  using Draw = void (*)(QPainter&);
  // The array has kToolbarImageCount entries, and its order is the button order of the toolbar.
  constexpr std::array<Draw, kToolbarImageCount> images{BlankPage, OpeningFolder, Diskette,
                                                        Scissors,  TwoPages,      ClipboardWithPage,
                                                        Printer,   QuestionMark};

  // The strip is 16 x 8 = 128 pixels wide and 15 high; the format has no alpha channel, so the
  // light gray fill is the images' background.
  QImage strip(kToolbarButtonSize.width() * kToolbarImageCount, kToolbarButtonSize.height(),
               QImage::Format_RGB32);
  strip.fill(kLightGray);
  QPainter painter(&strip);
  for (int i = 0; i < kToolbarImageCount; ++i) {
    // Each image draws in its own cell and cannot spill into its neighbours.
    painter.save();
    painter.translate(i * kToolbarButtonSize.width(), 0);
    painter.setClipRect(QRect(QPoint(0, 0), kToolbarButtonSize));
    images[i](painter);
    painter.restore();
  }
  return strip;
}
