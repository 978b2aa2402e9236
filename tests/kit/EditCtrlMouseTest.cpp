// The mouse: placing the caret, selecting by dragging, double-clicking a word, Shift+click,
// the wheel; and keeping the caret in view.

#include <QScrollBar>
#include <QWheelEvent>

#include "EditCtrlFixture.h"

namespace platform {
namespace {

class EditCtrlMouse : public EditCtrlFixture {
 protected:
  // The middle of the character cell at the offset, in the viewport.
  QPoint CellCenter(int offset) {
    const QPoint corner = edit.PointFromOffset(offset);
    const QPoint next = edit.PointFromOffset(offset + 1);
    return QPoint((corner.x() + next.x()) / 2, corner.y() + edit.LineHeight() / 2);
  }
  // The boundary left of the character at the offset, a pixel to its right.
  QPoint Boundary(int offset) {
    const QPoint corner = edit.PointFromOffset(offset);
    return QPoint(corner.x() + 1, corner.y() + edit.LineHeight() / 2);
  }
  QWidget* Viewport() { return edit.viewport(); }
};

TEST_F(EditCtrlMouse, AClickPutsTheCaretAtTheNearestBoundary) {
  Load("first row\nsecond\trow\nthird");
  QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, Boundary(13));
  EXPECT_EQ(edit.CaretOffset(), 13);
  EXPECT_FALSE(edit.HasSelection());
  // Right of a row's text the caret goes to the row's end; the tab is hit as one cell.
  QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(edit.width() - 40, Boundary(0).y()));
  EXPECT_EQ(edit.CaretOffset(), 9);
  QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, Boundary(17));
  EXPECT_EQ(edit.CaretOffset(), 17);
  // Below the text the caret goes to the last row.
  QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(Boundary(0).x(), 300));
  EXPECT_EQ(edit.CaretOffset(), 21);
}

TEST_F(EditCtrlMouse, OffsetFromPointGivesTheCharacterUnderThePoint) {
  Load("ab\tc\nxyz");
  EXPECT_EQ(edit.OffsetFromPoint(CellCenter(1)), 1);
  EXPECT_EQ(edit.OffsetFromPoint(CellCenter(2)), 2);  // anywhere on the tab
  EXPECT_EQ(edit.OffsetFromPoint(QPoint(edit.width() - 40, CellCenter(0).y())), 4);
  EXPECT_EQ(edit.OffsetFromPoint(QPoint(CellCenter(0).x(), 10 * edit.LineHeight())), 8);
}

TEST_F(EditCtrlMouse, DraggingSelectsFromWhereThePressWas) {
  Load("select some words\nhere");
  QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, Boundary(7));
  QMouseEvent move(QEvent::MouseMove, Boundary(20), Viewport()->mapToGlobal(Boundary(20)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(Viewport(), &move);
  QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, Boundary(20));
  EXPECT_EQ(edit.SelStart(), 7);
  EXPECT_EQ(edit.SelEnd(), 20);
  EXPECT_EQ(edit.GetSelectedText(), "some words\nhe");
}

TEST_F(EditCtrlMouse, DoubleClickSelectsAWordAndShiftClickExtends) {
  Load("alpha beta_2, gamma");
  QTest::mouseDClick(Viewport(), Qt::LeftButton, Qt::NoModifier, CellCenter(8));
  EXPECT_EQ(edit.GetSelectedText(), "beta_2");
  QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, CellCenter(8));

  QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, Boundary(2));
  QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::ShiftModifier, Boundary(16));
  EXPECT_EQ(edit.SelStart(), 2);
  EXPECT_EQ(edit.SelEnd(), 16);
}

TEST_F(EditCtrlMouse, TheWheelScrollsByRowsAndTheCaretIsKeptInView) {
  std::string text;
  for (int row = 0; row < 200; ++row) text += "row " + std::to_string(row) + "\n";
  Load(text);
  QWheelEvent wheel(QPointF(100, 100), edit.mapToGlobal(QPointF(100, 100)), QPoint(),
                    QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(Viewport(), &wheel);
  EXPECT_EQ(edit.ScrollOffsetVert(), QApplication::wheelScrollLines());
  EXPECT_EQ(edit.TopVisibleOffset(), edit.RowStartOffset(edit.ScrollOffsetVert()));

  Key(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(edit.ScrollOffsetVert(), 200 - edit.VisibleRowCount() + 1);
  Key(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(edit.ScrollOffsetVert(), 0);

  // Horizontally the view follows the caret in steps of MaxCharWidth.
  Load(std::string(300, 'w'));
  Key(Qt::Key_End);
  EXPECT_GT(edit.ScrollOffsetHorz(), 0);
  const QPoint caret = edit.PointFromOffset(edit.CaretOffset());
  EXPECT_TRUE(edit.TextRect().contains(caret)) << caret.x();
  Key(Qt::Key_Home);
  EXPECT_EQ(edit.ScrollOffsetHorz(), 0);
}

}  // namespace
}  // namespace platform
