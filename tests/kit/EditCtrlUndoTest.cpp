// Undo and redo through the edit control, the modified state, and loading a text.

#include "EditCtrlFixture.h"

namespace platform {
namespace {

using EditCtrlUndo = EditCtrlFixture;

TEST_F(EditCtrlUndo, UndoAndRedoRestoreTextAndCaret) {
  Load("hello world", 5);
  Key(Qt::Key_Delete, Qt::ControlModifier);  // " world" loses its blank
  edit.MoveCaretToOffset(0);
  Type(QStringLiteral(">"));
  ASSERT_EQ(edit.GetText(), ">helloworld");

  ASSERT_TRUE(edit.Undo());
  EXPECT_EQ(edit.GetText(), "helloworld");
  EXPECT_EQ(edit.CaretOffset(), 0);
  ASSERT_TRUE(edit.Undo());
  EXPECT_EQ(edit.GetText(), "hello world");
  EXPECT_EQ(edit.CaretOffset(), 5);
  EXPECT_FALSE(edit.CanUndo());
  EXPECT_FALSE(edit.Undo());

  ASSERT_TRUE(edit.Redo());
  EXPECT_EQ(edit.GetText(), "helloworld");
  EXPECT_EQ(edit.CaretOffset(), 5);
  ASSERT_TRUE(edit.Redo());
  EXPECT_EQ(edit.GetText(), ">helloworld");
  EXPECT_EQ(edit.CaretOffset(), 1);
  EXPECT_FALSE(edit.CanRedo());
}

TEST_F(EditCtrlUndo, ConsecutiveTypedCharactersAreUndoneTogether) {
  Load("");
  Type(QStringLiteral("abc"));
  Type(QStringLiteral(" def"));
  EXPECT_EQ(edit.UndoRecordCount(), 2);
  edit.Undo();
  EXPECT_EQ(edit.GetText(), "abc");
  edit.Undo();
  EXPECT_EQ(edit.GetText(), "");

  // Moving the caret ends the run.
  Load("", 0);
  Type(QStringLiteral("ab"));
  Key(Qt::Key_Left);
  Key(Qt::Key_Right);
  Type(QStringLiteral("cd"));
  edit.Undo();
  EXPECT_EQ(edit.GetText(), "ab");
}

TEST_F(EditCtrlUndo, TheHistoryKeepsTheNewest300Changes) {
  Load("");
  for (int i = 0; i < 301; ++i) edit.InsertCharAtCaret('x');
  EXPECT_EQ(edit.UndoRecordCount(), 300);
  int undone = 0;
  while (edit.Undo()) ++undone;
  EXPECT_EQ(undone, 300);
  EXPECT_EQ(edit.GetText(), "x");  // the oldest change is out of reach
}

TEST_F(EditCtrlUndo, RemovingTheNewestRecordLeavesTheText) {
  Load("ab", 2);
  Type(QStringLiteral(" "));
  edit.InsertCharAtCaret('*');
  edit.RemoveLastUndoRecord();
  EXPECT_EQ(edit.GetText(), "ab *");
  edit.Undo();
  EXPECT_EQ(edit.GetText(), "ab*");  // the blank's record, not the star's
}

// What a subclass relies on to put a character in and take it out again without a trace.
TEST_F(EditCtrlUndo, InsertCharAtCaretAndDeleteTextRangeAreChangesOfTheirOwn) {
  Load("", 0);
  Type(QStringLiteral("ab"));
  edit.InsertCharAtCaret('*');
  EXPECT_EQ(edit.GetText(), "ab*");
  EXPECT_EQ(edit.CaretOffset(), 3);
  edit.RemoveLastUndoRecord();
  edit.DeleteTextRange(3, 2);  // either order
  EXPECT_EQ(edit.GetText(), "ab");
  EXPECT_EQ(edit.CaretOffset(), 2);
  edit.RemoveLastUndoRecord();
  EXPECT_EQ(edit.UndoRecordCount(), 1);  // the typing, never merged with the star
  edit.Undo();
  EXPECT_EQ(edit.GetText(), "");

  // Never replacing the character at the caret, never breaking a long line.
  Load("abc", 1);
  edit.SetOverwriteMode(true);
  edit.InsertCharAtCaret('*');
  EXPECT_EQ(edit.GetText(), "a*bc");
  const std::string fullLine(2047, 'x');
  Load(fullLine, 2047);
  edit.InsertCharAtCaret('*');
  EXPECT_EQ(edit.GetText(), fullLine + "*");
}

TEST_F(EditCtrlUndo, ModifiedStateFollowsTheSavedMark) {
  Load("text", 4);
  EXPECT_FALSE(edit.IsTextModified());
  Type(QStringLiteral("1"));
  EXPECT_TRUE(edit.IsTextModified());
  edit.MarkSaved();
  EXPECT_FALSE(edit.IsTextModified());
  Key(Qt::Key_Backspace);
  EXPECT_TRUE(edit.IsTextModified());
  edit.Undo();
  EXPECT_FALSE(edit.IsTextModified());  // back at the stored text
  edit.Undo();
  EXPECT_TRUE(edit.IsTextModified());
  edit.Redo();
  EXPECT_FALSE(edit.IsTextModified());
}

TEST_F(EditCtrlUndo, LoadingATextLeavesNothingToUndoAndNothingModified) {
  Load("old text", 3);
  Type(QStringLiteral("x"));
  edit.SetSel(1, 4);
  edit.changes.clear();

  edit.SetText("line one\r\nline two\0ignored");
  EXPECT_EQ(edit.GetText(), "line one\nline two");
  EXPECT_EQ(edit.CaretOffset(), 0);
  EXPECT_EQ(edit.SelStart(), -1);
  EXPECT_EQ(edit.SelEnd(), -1);
  EXPECT_EQ(edit.changes.size(), 1u);
  EXPECT_FALSE(edit.IsTextModified());
  EXPECT_FALSE(edit.CanUndo());
  EXPECT_FALSE(edit.CanRedo());

  // Typing then undoing returns to the loaded, unmodified text.
  Type(QStringLiteral("y"));
  EXPECT_TRUE(edit.IsTextModified());
  edit.Undo();
  EXPECT_FALSE(edit.IsTextModified());
  EXPECT_EQ(edit.GetText(), "line one\nline two");
}

}  // namespace
}  // namespace platform
