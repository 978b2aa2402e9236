// How the rows of the grammar edit control are laid out when painted: tab stops across colour
// runs, the last row, an empty text.

#include "CVeskFixture.h"

namespace vesktest {
namespace {

using CVeskRows = CVeskFixture;

TEST_F(CVeskRows, ATabInALaterRunAdvancesToTheNextStopFromTheRowsTextOrigin) {
  // The tabs stand in the second colour run of their rows, after a keyword; the last row shows
  // where an X begins when it stands at the text origin itself.
  Load(
      "END\tX\n"
      "COMPILER ab\tX\n"
      "IF\t\tX\n"
      "X");
  struct Case {
    int row;
    int column;  // a column between the text before the tab and the tab stop
    int stops;   // the tab stop the X stands at, counted from the text origin
  };
  const Case cases[] = {{0, 3, 1}, {1, 11, 3}, {2, 2, 2}};
  const ColorRef back = edit.GetEffectiveBackColor();
  const int charWidth = QFontMetrics(edit.Font(), edit.viewport()).horizontalAdvance('X');

  int bearing = -1;  // from the text origin to the X's first ink, measured on the last row
  for (const int scrolledColumns : {0, 1}) {
    SCOPED_TRACE(scrolledColumns);
    edit.SetScrollOffsetHorz(scrolledColumns);
    const QImage image = RenderWithoutCaret();
    if (scrolledColumns == 0) {
      EXPECT_TRUE(InkIs(image, 0, 3, kKeyword));
    }
    const int origin = edit.PointFromOffset(0).x();
    // The left edge of the first ink on the row from `column` on.
    const auto inkLeft = [&](int row, int column) {
      const int top = row * edit.LineHeight();
      for (int x = origin + column * charWidth; x < image.width(); ++x) {
        if (!testsupport::InkColors(image, QRect(x, top, 1, edit.LineHeight()), back).empty()) {
          return x;
        }
      }
      return -1;
    };
    if (scrolledColumns == 0) bearing = inkLeft(3, 0) - origin;
    ASSERT_GE(bearing, 0);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.row);
      EXPECT_EQ(inkLeft(c.row, c.column), origin + c.stops * edit.TabStopWidth() + bearing);
    }
  }
}

// The row as a user indents it, in a font whose characters advance 7.19 pixels: the keyword's
// run ends right at a tab stop, and the x after the tab must stand where the caret says.
TEST_F(CVeskRows, TheCharacterAfterATabStandsInTheColumnTheCaretShows) {
  QFont font = CrispFont();
  font.setPixelSize(12);
  edit.SetFont(font);
  Load("COMPILER T\n  IGNORE\tx\nEND T .\n");
  Key(Qt::Key_Down);
  Key(Qt::Key_End);
  EXPECT_EQ(edit.CaretColumn() + 1, 14);  // what the line and column pane shows
  const int x = static_cast<int>(edit.GetText().find('x'));
  const QImage image = RenderWithoutCaret();
  EXPECT_TRUE(InkIs(image, 13, 19, kKeyword));
  EXPECT_TRUE(InkIs(image, x, x + 1, kSimpleSet));  // the set that IGNORE names
  const QRect tab = testsupport::CharCells(edit, x - 1, x);
  EXPECT_EQ(tab.width(), edit.TabStopWidth()) << "the tab fills columns 8 to 11";
  EXPECT_TRUE(testsupport::InkColors(image, tab, edit.GetEffectiveBackColor()).empty());
  EXPECT_EQ(edit.PointFromOffset(x + 1), edit.PointFromOffset(edit.CaretOffset()));
}

TEST_F(CVeskRows, TheLastRowIsDrawnWithoutAFinalLineFeed) {
  Load("COMPILER G\nEND");
  EXPECT_TRUE(InkIs(RenderWithoutCaret(), 11, 14, kKeyword));
}

TEST_F(CVeskRows, AnEmptyTextLeavesTheBackgroundAlone) {
  Load("COMPILER G PRODUCTIONS G = x . END G .");
  edit.DeleteTextRange(0, edit.GetTextLength());
  ASSERT_EQ(edit.GetTextLength(), 0);
  const QImage image = RenderWithoutCaret();
  const QRect textArea = edit.TextRect();
  EXPECT_EQ(testsupport::CountPixels(image, textArea, edit.GetEffectiveBackColor()),
            textArea.width() * textArea.height());
}

}  // namespace
}  // namespace vesktest
