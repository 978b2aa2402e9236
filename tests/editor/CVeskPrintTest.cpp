// Printing the grammar text page by page through the same painting as the screen.

#include <QPainter>

#include "CVeskFixture.h"

namespace vesktest {
namespace {

using CVeskPrint = CVeskFixture;

TEST_F(CVeskPrint, TwoPagesShowTheirRowsInTheScreensColoursWithoutTheSelection) {
  // Two heading rows, 28 rules and the END row make 31 rows, so the last index is 30.
  std::string text = "COMPILER G\nPRODUCTIONS\n";
  for (int rule = 0; rule < 28; ++rule) text += "R" + std::to_string(rule) + " = \"s\" x // n\n";
  text += "END G .";
  Load(text);
  ASSERT_EQ(edit.LastRowIndex(), 30);

  // The screen, scrolled so that each row is visible in one of the two images.
  const int screenRows = edit.VisibleRowCount();
  // At least 16 visible rows means the top image and the image scrolled to the end, taken
  // together, cover all 31 rows.
  ASSERT_GE(screenRows, 16);
  const QImage screenTop = RenderWithoutCaret();
  // Scrolls so that the last row sits at the bottom of the viewport.
  edit.SetScrollOffsetVert(edit.LastRowIndex() + 1 - screenRows);
  const int bottomScroll = edit.ScrollOffsetVert();
  const QImage screenBottom = RenderWithoutCaret();
  const int screenOrigin = edit.PointFromOffset(edit.TopVisibleOffset()).x();
  const int screenLineHeight = edit.LineHeight();
  const QRect screenTextRect = edit.TextRect();

  // Everything is selected, yet each printed row must still match the screen, where nothing was
  // selected, so printing draws no selection.
  edit.SelectAll();
  const QRect pageRect(10, 20, 600, 400);
  // Thirty character advances are wider than any row of this grammar, whose longest row is about
  // 16 characters.
  const int rowWidth = 30 * QFontMetrics(edit.Font(), edit.viewport()).horizontalAdvance('x');
  int firstRowOfPage = 0;
  for (int page = 1; page <= 2; ++page) {
    SCOPED_TRACE(page);
    QImage paper(640, 440, QImage::Format_RGB32);
    paper.fill(Qt::white);
    edit.paintings.clear();
    QPainter painter(&paper);
    // The true flag marks the device context as printing, which the recorded painting reports.
    platform::PaintDC dc(painter, true);
    const bool more = edit.PrintPage(dc, pageRect, page);
    painter.end();
    // PrintPage tells whether another page follows, so only page 1 answers true.
    EXPECT_EQ(more, page == 1);

    ASSERT_EQ(edit.paintings.size(), 1u);
    const RecordingVeskEditCtrl::Painting& printed = edit.paintings.front();
    EXPECT_TRUE(printed.printing);
    const int lineHeight = printed.lineHeight;
    EXPECT_EQ(lineHeight, screenLineHeight);  // the same font at the same resolution
    // The text area is the page rectangle with a margin of two line heights on every side.
    EXPECT_EQ(printed.textRect,
              pageRect.adjusted(2 * lineHeight, 2 * lineHeight, -2 * lineHeight, -2 * lineHeight));
    const int rowsPerPage = printed.textRect.height() / lineHeight;
    // Each page must hold fewer than all 31 rows but more than half of them, so the text takes
    // exactly two pages.
    ASSERT_TRUE(rowsPerPage <= edit.LastRowIndex() && 2 * rowsPerPage > edit.LastRowIndex())
        << rowsPerPage << " rows per page do not make two pages";
    EXPECT_EQ(printed.topVisibleOffset, edit.RowStartOffset(firstRowOfPage));
    // The last row of a page is either a full page past the first row or the text's last row,
    // whichever comes first.
    const int lastRow = std::min(firstRowOfPage + rowsPerPage, edit.LastRowIndex() + 1) - 1;
    // On page 1 the painting stops at the character before the next page's first row. On the last
    // page -1 stands for the end of the text.
    EXPECT_EQ(printed.bottomVisibleOffset, page == 1 ? edit.RowStartOffset(lastRow + 1) - 1 : -1);

    // Every row of the page looks as it does on the screen, where nothing was selected.
    const int pageTop = printed.textRect.top() - 1;
    for (int row = firstRowOfPage; row <= lastRow; ++row) {
      SCOPED_TRACE(row);
      const QImage onPaper =
          paper.copy(printed.textRect.left(), pageTop + (row - firstRowOfPage) * lineHeight,
                     rowWidth, lineHeight);
      // Rows under screenRows come from the unscrolled image, and the rest come from the scrolled
      // one, shifted up by its scroll offset.
      const bool topImage = row < screenRows;
      const int screenRow = row - (topImage ? 0 : bottomScroll);
      const QImage onScreen = (topImage ? screenTop : screenBottom)
                                  .copy(screenOrigin, screenTextRect.top() + screenRow * lineHeight,
                                        rowWidth, lineHeight);
      EXPECT_TRUE(onPaper == onScreen);
    }
    // Nothing below the page's last row.
    const QRect below(0, pageTop + (lastRow - firstRowOfPage + 1) * lineHeight, paper.width(),
                      paper.height());
    // Every pixel below the last printed row stays white: the count must equal the area of that
    // region clipped to the paper.
    EXPECT_EQ(testsupport::CountPixels(paper, below, 0xFFFFFF),
              (below & paper.rect()).width() * (below & paper.rect()).height());
    firstRowOfPage += rowsPerPage;
  }
  // Printing leaves the screen layout as it was.
  EXPECT_EQ(edit.TextRect(), screenTextRect);
}

}  // namespace
}  // namespace vesktest
