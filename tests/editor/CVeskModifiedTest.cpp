// The grammar edit control's modified state and undo history.

#include "CVeskFixture.h"

namespace vesktest {
namespace {

using CVeskModified = CVeskFixture;

TEST_F(CVeskModified, OnlyTheStoredTextCountsAsUnmodified) {
  Load("COMPILER G", 10);
  EXPECT_FALSE(edit.IsTextModified());
  Type(QStringLiteral(" x"));
  EXPECT_TRUE(edit.IsTextModified());
  edit.MarkSaved();
  EXPECT_FALSE(edit.IsTextModified());
  Type(QStringLiteral("y"));  // not merged into the stored record
  EXPECT_TRUE(edit.IsTextModified());

  edit.Undo();
  EXPECT_EQ(edit.GetText(), "COMPILER G x");
  EXPECT_FALSE(edit.IsTextModified());
  edit.Undo();
  EXPECT_EQ(edit.GetText(), "COMPILER G");
  EXPECT_TRUE(edit.IsTextModified());
  edit.Redo();
  EXPECT_FALSE(edit.IsTextModified());
  edit.Redo();
  EXPECT_TRUE(edit.IsTextModified());

  // A change after undoing past the store makes the stored text unreachable.
  edit.Undo();
  edit.Undo();
  Type(QStringLiteral("!"));
  edit.Undo();
  EXPECT_EQ(edit.GetText(), "COMPILER G");
  EXPECT_TRUE(edit.IsTextModified());
}

TEST_F(CVeskModified, TheHistoryKeepsTheNewest300Changes) {
  Load("");
  for (int i = 0; i < 301; ++i) edit.InsertCharAtCaret('x');
  EXPECT_EQ(edit.UndoRecordCount(), 300);
  int undone = 0;
  while (edit.Undo()) ++undone;
  EXPECT_EQ(undone, 300);
  EXPECT_EQ(edit.GetText(), "x");
  EXPECT_TRUE(edit.IsTextModified());  // the loaded text has left the history
  EXPECT_EQ(edit.SyntaxSpans(), FreshSpans("x"));
}

}  // namespace
}  // namespace vesktest
