// The device context over QPainter: colours in 0x00BBGGRR, fills, the background mode and
// text with tab stops, checked on the pixels of an image.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <string>

#include "draw/PaintDC.h"
#include "draw/QtColor.h"

namespace platform {
namespace {

constexpr ColorRef kRed = 0x000000FF;
constexpr ColorRef kBlue = 0x00FF0000;
constexpr ColorRef kWhite = 0x00FFFFFF;

class PaintDCTest : public testing::Test {
 protected:
  PaintDCTest() : image(400, 60, QImage::Format_RGB32), painter(&image), dc(painter) {
    image.fill(Qt::white);
    dc.SelectFont(QFont(QStringLiteral("Liberation Mono"), 12));
  }

  bool AnyPixel(const QRect& rect, ColorRef color) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      for (int x = rect.left(); x <= rect.right(); ++x) {
        if (FromQColor(image.pixelColor(x, y)) == color) return true;
      }
    }
    return false;
  }

  QImage image;
  QPainter painter;
  PaintDC dc;
};

TEST_F(PaintDCTest, ColoursAreRedGreenBlueFromTheLowByte) {
  dc.FillSolidRect(QRect(0, 0, 10, 10), kRed);
  dc.FillSolidRect(QRect(10, 0, 10, 10), kBlue);
  painter.end();
  EXPECT_EQ(image.pixelColor(5, 5), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(15, 5), QColor(0, 0, 255));
}

TEST_F(PaintDCTest, TabsStopAtMultiplesOfTheTabWidthFromTheOrigin) {
  const int charWidth = dc.CellWidth();
  // From x 10 with the origin at 0 and stops every 40 pixels: "a", a tab to 40, "b".
  EXPECT_EQ(dc.TabbedTextWidth(10, "a\tb", 40, 0), 40 + charWidth - 10);
  // The origin moves the stops: with it at 5 the tab ends at 45.
  EXPECT_EQ(dc.TabbedTextWidth(10, "a\tb", 40, 5), 45 + charWidth - 10);
  // A tab standing on a stop goes on to the next one.
  EXPECT_EQ(dc.TabbedTextWidth(40, "\t", 40, 0), 40);
  EXPECT_EQ(dc.TabbedTextWidth(0, "ab", 40, 0), dc.GetTextExtent("ab").width());
  EXPECT_EQ(dc.TabbedTextOut(10, 0, "a\tb", 40, 0), 40 + charWidth - 10);
}

TEST_F(PaintDCTest, OpaqueModeFillsBehindTextAndTabsTransparentModeDoesNot) {
  dc.SetTextColor(kWhite);
  dc.SetBkColor(kBlue);
  ASSERT_EQ(dc.SetBkMode(PaintDC::BkMode::Opaque), PaintDC::BkMode::Opaque);
  const int width = dc.TabbedTextOut(0, 0, "x\ty", 80, 0);
  EXPECT_EQ(dc.SetBkMode(PaintDC::BkMode::Transparent), PaintDC::BkMode::Opaque);
  dc.TabbedTextOut(0, 30, "x\ty", 80, 0);
  painter.end();
  EXPECT_EQ(image.pixelColor(60, 5), QColor(0, 0, 255));  // inside the tab
  EXPECT_EQ(image.pixelColor(width - 1, 5), QColor(0, 0, 255));
  EXPECT_EQ(image.pixelColor(width + 2, 5), QColor(255, 255, 255));
  EXPECT_FALSE(AnyPixel(QRect(0, 30, 200, 20), kBlue));
}

TEST_F(PaintDCTest, TextIsDrawnInTheTextColourFromCodePageBytes) {
  dc.SetTextColor(kRed);
  dc.SetBkMode(PaintDC::BkMode::Transparent);
  const int width = dc.TabbedTextOut(0, 0, "\xC6", 32, 0);  // a Cyrillic letter
  painter.end();
  EXPECT_EQ(width, dc.CellWidth());
  EXPECT_TRUE(AnyPixel(QRect(0, 0, width, 20), kRed));
}

// Every byte takes one cell of the font's advance rounded to whole pixels (9.59 pixels here), a
// character the font lacks too, so the glyphs after it stay in their cells.
TEST_F(PaintDCTest, TextIsLaidOutInWholePixelCells) {
  const QFont font = dc.GetFont();
  const qreal advance = QFontMetricsF(font, &image).horizontalAdvance(QLatin1Char('x'));
  EXPECT_EQ(dc.CellWidth(), qRound(advance));
  const std::string text = std::string(30, 'x') + "\x01" + "I";
  dc.SetTextColor(kRed);
  dc.SetBkMode(PaintDC::BkMode::Transparent);
  const int cell = dc.CellWidth();
  EXPECT_EQ(dc.TabbedTextOut(0, 0, text, 4 * cell, 0), 32 * cell);
  EXPECT_EQ(dc.GetTextExtent(text), QSize(32 * cell, dc.FontMetrics().height()));
  painter.end();
  // The "I" is a thin stroke in the middle of its cell, and of nothing else.
  EXPECT_TRUE(AnyPixel(QRect(31 * cell + 2, 0, cell - 4, 20), kRed));
  EXPECT_FALSE(AnyPixel(QRect(32 * cell, 0, 2 * cell, 20), kRed));
}

TEST_F(PaintDCTest, ClipBoxIsTheClipOrTheWholeDevice) {
  EXPECT_EQ(dc.GetClipBox(), QRect(0, 0, 400, 60));
  painter.setClipRect(QRect(5, 6, 70, 20));
  EXPECT_EQ(dc.GetClipBox(), QRect(5, 6, 70, 20));
  EXPECT_FALSE(dc.IsPrinting());
  EXPECT_FALSE(dc.SetPrinting(true));
  EXPECT_TRUE(dc.IsPrinting());
}

}  // namespace
}  // namespace platform
