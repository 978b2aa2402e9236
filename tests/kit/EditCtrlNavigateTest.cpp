// Bookmarks, going to a line, finding text, and where a right click leaves the caret.

#include "EditCtrlFixture.h"
#include "draw/QtColor.h"

namespace platform {
namespace {

class EditCtrlNavigate : public EditCtrlFixture {
 protected:
  // A text of `lines` lines "line 1", "line 2", ...
  void LoadLines(int lines) {
    // Lines are numbered from 1 and the last line gets no trailing line feed, so the text has
    // exactly `lines` rows.
    std::string text;
    for (int line = 1; line <= lines; ++line) {
      text += "line " + std::to_string(line) + (line < lines ? "\n" : "");
    }
    Load(text);
  }
  // Lines are 1-based and rows are 0-based: JumpToLine takes a line, and CaretLine adds one to
  // CaretRow.
  void CaretToLine(int line) { edit.JumpToLine(line); }
  int CaretLine() { return edit.CaretRow() + 1; }
};

TEST_F(EditCtrlNavigate, BookmarksAreFoundForwardAndBackwardWrappingAround) {
  LoadLines(20);
  EXPECT_FALSE(edit.GoToAdjacentMarker(EditCtrl::BookmarkMarker, true));
  EXPECT_TRUE(edit.ToggleRowMarker(3));
  EXPECT_TRUE(edit.ToggleRowMarker(10));
  struct Case {
    int from;
    bool forward;
    int to;
  };
  for (const Case c : {Case{7, true, 11}, Case{7, false, 4}, Case{11, true, 4}, Case{11, false, 4},
                       Case{2, false, 11}, Case{20, true, 4}}) {
    CaretToLine(c.from);
    // Moving the caret two columns into the row shows that a jump always lands at column 0.
    edit.MoveCaretToOffset(edit.CaretOffset() + 2);
    ASSERT_TRUE(edit.GoToAdjacentMarker(EditCtrl::BookmarkMarker, c.forward));
    EXPECT_EQ(CaretLine(), c.to) << c.from << (c.forward ? " forward" : " backward");
    EXPECT_EQ(edit.CaretColumn(), 0);
  }

  // Toggling twice leaves none; a single bookmark is found from its own row both ways.
  EXPECT_FALSE(edit.ToggleRowMarker(10));
  // With only row 3 marked, searching either way from its own line wraps round to that same row.
  CaretToLine(4);
  EXPECT_TRUE(edit.GoToAdjacentMarker(EditCtrl::BookmarkMarker, true));
  EXPECT_EQ(CaretLine(), 4);
  EXPECT_TRUE(edit.GoToAdjacentMarker(EditCtrl::BookmarkMarker, false));
  EXPECT_EQ(CaretLine(), 4);
  EXPECT_FALSE(edit.GoToAdjacentMarker(2, true));  // no markers of another type
}

TEST_F(EditCtrlNavigate, BookmarksStayWithTheTextOfTheirRows) {
  LoadLines(10);
  edit.ToggleRowMarker(5);  // "line 6"
  CaretToLine(1);
  Key(Qt::Key_Return);
  Key(Qt::Key_Return);
  EXPECT_TRUE(edit.HasRowMarker(7));
  CaretToLine(8);  // Enter at the start of the marked row takes the marker down
  Key(Qt::Key_Return);
  EXPECT_TRUE(edit.HasRowMarker(8));
  EXPECT_FALSE(edit.HasRowMarker(7));
  // Deleting rows 0 to 2 whole moves the marker from row 8 up to row 5.
  edit.DeleteTextRange(edit.RowStartOffset(0), edit.RowStartOffset(3));  // three rows, whole
  EXPECT_TRUE(edit.HasRowMarker(5));
  CaretToLine(6);
  Key(Qt::Key_Backspace);  // joins the marked row to the row above
  EXPECT_TRUE(edit.HasRowMarker(4));
  EXPECT_EQ(edit.RowMarkerList().size(), 1u);
  edit.Undo();
  // Replacing the whole text clears every marker.
  edit.SetText("new");
  EXPECT_TRUE(edit.RowMarkerList().empty());
}

TEST_F(EditCtrlNavigate, JumpToLineGoesToTheStartOfExistingLinesOnly) {
  LoadLines(20);
  EXPECT_TRUE(edit.JumpToLine(11));
  EXPECT_EQ(edit.CaretOffset(), edit.RowStartOffset(10));
  EXPECT_TRUE(edit.ScrollOffsetVert() <= 10 &&
              10 < edit.ScrollOffsetVert() + edit.VisibleRowCount());
  for (const int line : {0, 21, -3}) {
    EXPECT_FALSE(edit.JumpToLine(line));
    EXPECT_EQ(edit.CaretOffset(), edit.RowStartOffset(10));
  }
}

TEST_F(EditCtrlNavigate, FindSelectsTheNextMatchInEitherDirection) {
  Load("alpha beta Alpha alphabet \xCF\xF0\xE8\xE2\xE5\xF2", 0);  // ends with a Cyrillic word
  struct Step {
    const char* what;
    bool down;
    bool matchCase;
    bool wholeWord;
    int selFrom;
  };
  // Each search starts from the current selection, so the steps depend on their order. Matching
  // case, nothing below 17 matches and the search wraps to 0. Whole-word search from 0 reaches
  // "Alpha" at 11 and skips "alphabet" at 17, then wraps back to 0.
  const Step steps[] = {
      {"alpha", true, false, false, 0},
      {"alpha", true, false, false, 11},
      {"alpha", true, false, false, 17},
      {"alpha", true, false, false, 0},    // wrapped
      {"alpha", false, false, false, 17},  // wrapped upwards
      {"alpha", true, true, false, 0},     // none below the selection: back to the top
      {"alpha", true, false, true, 11},
      {"alpha", true, false, true, 0},
      {"\xEF\xD0\xC8\xC2\xC5\xD2", true, false, true, 26},  // other case, Cyrillic
  };
  for (const Step& step : steps) {
    ASSERT_TRUE(edit.FindText(step.what, step.down, step.matchCase, step.wholeWord)) << step.what;
    EXPECT_EQ(std::min(edit.SelStart(), edit.SelEnd()), step.selFrom) << step.what;
    // The selection's byte length equals the search string's, so each match is selected whole.
    EXPECT_EQ(edit.GetSelectedText().size(), std::string_view(step.what).size());
  }
  const int selStart = edit.SelStart();
  // A search with no match and an empty search both return false and leave the selection as it
  // was.
  EXPECT_FALSE(edit.FindText("gamma", true, false, false));
  EXPECT_FALSE(edit.FindText("", true, false, false));
  EXPECT_EQ(edit.SelStart(), selStart);
}

TEST_F(EditCtrlNavigate, ARightClickPutsTheCaretWhereTheMenuWillAct) {
  Load("first row\nsecond row\nthird row");
  edit.SetSel(10, 16);  // "second"
  const auto centerOf = [&](int offset) {
    return edit.PointFromOffset(offset) + QPoint(3, edit.LineHeight() / 2);
  };
  // A right click inside the selection keeps it; a click at 24, in "third", clears it and moves
  // the caret there.
  QTest::mouseClick(edit.viewport(), Qt::RightButton, Qt::NoModifier, centerOf(12));
  EXPECT_EQ(edit.GetSelectedText(), "second");
  QTest::mouseClick(edit.viewport(), Qt::RightButton, Qt::NoModifier, centerOf(24));
  EXPECT_FALSE(edit.HasSelection());
  EXPECT_EQ(edit.CaretOffset(), 24);
  // An x of 5 lies in the side bar, left of the text, so the caret goes to row 1's start, offset
  // 10.
  QTest::mouseClick(edit.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, centerOf(14).y()));
  EXPECT_EQ(edit.CaretOffset(), 10);  // beside the text: the row's start

  // Unlike OffsetFromPoint, which clamps to the nearest row, TextAreaOffsetFromPoint gives -1 for
  // points left of the text or below the last row.
  EXPECT_EQ(edit.TextAreaOffsetFromPoint(QPoint(5, centerOf(14).y())), -1);
  EXPECT_EQ(edit.TextAreaOffsetFromPoint(QPoint(centerOf(0).x(), 20 * edit.LineHeight())), -1);
  EXPECT_EQ(edit.TextAreaOffsetFromPoint(centerOf(14)), 14);
}

TEST_F(EditCtrlNavigate, BookmarksAreDrawnInTheSideBar) {
  LoadLines(5);
  edit.ToggleRowMarker(2);
  const QImage image = Render();
  // Only the side bar's middle column, at each row's mid-height, is compared with the palette's
  // active highlight colour.
  const ColorRef mark = FromQColor(edit.palette().color(QPalette::Active, QPalette::Highlight));
  const auto markedAt = [&](int row) {
    const int y = edit.PointFromOffset(edit.RowStartOffset(row)).y() + edit.LineHeight() / 2;
    return FromQColor(image.pixelColor(EditCtrl::SideBarWidth / 2, y)) == mark;
  };
  EXPECT_TRUE(markedAt(2));
  EXPECT_FALSE(markedAt(1));
  EXPECT_FALSE(markedAt(3));
}

}  // namespace
}  // namespace platform
