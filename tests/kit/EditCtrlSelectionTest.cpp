// The selection's anchor never outlives the selection: every edit that removes or collapses a
// selection ends it, so the next Shift+move selects from the caret and never from an offset
// that the text no longer has.

#include <functional>

#include "EditCtrlFixture.h"

namespace platform {
namespace {

class EditCtrlSelection : public EditCtrlFixture {
 protected:
  // A click in the side bar, beside the row shown at that place on the screen.
  void ClickSideBarBesideRow(int row) {
    const QPoint point(EditCtrl::SideBarWidth / 2,
                       edit.PointFromOffset(edit.RowStartOffset(row)).y() + edit.LineHeight() / 2);
    QTest::mouseClick(edit.viewport(), Qt::LeftButton, Qt::NoModifier, point);
  }

  // No selection, or one from an anchor inside the text to the caret.
  testing::AssertionResult SelectionInsideText() {
    const int length = edit.GetTextLength();
    if (edit.SelStart() == -1 && edit.SelEnd() == -1) return testing::AssertionSuccess();
    if (edit.SelStart() >= 0 && edit.SelStart() <= length && edit.SelEnd() == edit.CaretOffset() &&
        edit.SelStart() != edit.SelEnd()) {
      return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "selection " << edit.SelStart() << ".." << edit.SelEnd()
                                       << ", caret " << edit.CaretOffset() << ", length " << length;
  }
};

TEST_F(EditCtrlSelection, AnEditAfterAnEmptiedSelectionSelectsFromTheCaret) {
  struct Case {
    const char* what;
    std::string text;
    int caret;
    std::function<void()> steps;  // ends with the caret right after the one character to go
    std::string after;            // once Shift+Left selected that character and Delete removed it
  };
  const Case cases[] = {
      {"Backspace in hello world", "hello world", 11,
       [&] {
         Key(Qt::Key_Left, Qt::ShiftModifier);
         Key(Qt::Key_Right, Qt::ShiftModifier);
         Key(Qt::Key_Backspace);
       },
       "hello wor"},
      {"two Backspaces at the end of a grammar", "COMPILER G\nPRODUCTIONS G = .\nEND G .", 0,
       [&] {
         Key(Qt::Key_End, Qt::ControlModifier);
         Key(Qt::Key_Left, Qt::ShiftModifier);
         Key(Qt::Key_Right, Qt::ShiftModifier);
         Key(Qt::Key_Backspace);
         Key(Qt::Key_Backspace);
       },
       "COMPILER G\nPRODUCTIONS G = .\nEND "},
      {"Ctrl+Backspace", "hello world", 11,
       [&] {
         Key(Qt::Key_Left, Qt::ShiftModifier);
         Key(Qt::Key_Right, Qt::ShiftModifier);
         Key(Qt::Key_Backspace, Qt::ControlModifier);
       },
       "hello"},
      {"Shift+Tab", "\thello", 6,
       [&] {
         Key(Qt::Key_Left, Qt::ShiftModifier);
         Key(Qt::Key_Right, Qt::ShiftModifier);
         Key(Qt::Key_Backtab);
       },
       "hell"},
      {"a side-bar click beside the empty last row", "hello\n", 0,
       [&] {
         ClickSideBarBesideRow(1);
         Key(Qt::Key_Backspace);
       },
       "hell"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(c.text, c.caret);
    c.steps();
    ASSERT_TRUE(SelectionInsideText());
    Key(Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_TRUE(SelectionInsideText());
    EXPECT_EQ(edit.GetSelectedText().size(), 1u);
    Key(Qt::Key_Delete);
    EXPECT_EQ(edit.GetText(), c.after);
    EXPECT_TRUE(SelectionInsideText());
  }
}

TEST_F(EditCtrlSelection, CutCopyAndTypingTakeOnlyWhatIsSelected) {
  struct Case {
    const char* what;
    std::function<void()> finish;
    std::string after;
  };
  const Case cases[] = {
      {"cut", [&] { edit.Cut(); }, "hello"},
      {"typing", [&] { Type(QStringLiteral("X")); }, "helloX"},
      {"copy and paste",
       [&] {
         edit.Copy();
         edit.Paste();
       },
       "hello "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load("hello world", 11);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Backspace, Qt::ControlModifier);  // leaves "hello "
    Key(Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_TRUE(SelectionInsideText());
    EXPECT_EQ(edit.GetSelectedText(), " ");
    c.finish();
    EXPECT_EQ(edit.GetText(), c.after);
    EXPECT_TRUE(SelectionInsideText());
  }
}

TEST_F(EditCtrlSelection, ASelectionMovedBackToItsAnchorEnds) {
  Load("abc", 1);
  Key(Qt::Key_Right, Qt::ShiftModifier);
  Key(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_FALSE(edit.HasSelection());
  EXPECT_EQ(edit.SelStart(), -1);
  EXPECT_EQ(edit.SelEnd(), -1);
  EXPECT_EQ(edit.CaretOffset(), 1);

  edit.SetSel(2, 2);
  EXPECT_EQ(edit.SelStart(), -1);
  EXPECT_EQ(edit.CaretOffset(), 2);
}

}  // namespace
}  // namespace platform
