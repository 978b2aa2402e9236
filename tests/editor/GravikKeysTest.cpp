// The accelerators reach their commands through the routing, before the edit control sees
// the keys.

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "GravikFixture.h"
#include "resource.h"

namespace gravik_test {
namespace {

using GravikKeys = GravikTest;

TEST_F(GravikKeys, EditKeysReachTheEditCommands) {
  ASSERT_TRUE(Start());
  FocusText();
  Edit()->InsertText("COMPILER G");

  QTest::keyClick(Edit(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(Edit()->GetSelectedText(), "COMPILER G");

  // Cleared first, so the text found on the clipboard must come from the copy.
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(Edit(), Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "COMPILER G");

  QTest::keyClick(Edit(), Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(Text(), "");
  // Shift+Insert and Ctrl+V both paste, and the cut left the text empty, so the text ends up
  // doubled.
  QTest::keyClick(Edit(), Qt::Key_Insert, Qt::ShiftModifier);
  QTest::keyClick(Edit(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Text(), "COMPILER GCOMPILER G");

  // Alt+Backspace undoes only the last paste, and Ctrl+Y redoes it.
  QTest::keyClick(Edit(), Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_EQ(Text(), "COMPILER G");
  QTest::keyClick(Edit(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Text(), "COMPILER GCOMPILER G");
}

TEST_F(GravikKeys, FileKeysReachTheFileCommands) {
  ASSERT_TRUE(Start());
  FocusText();
  Edit()->InsertText("x");

  // The text is untitled, so Ctrl+S asks the file dialog for a name.
  sandbox.fileDialogPath = sandbox.Path("keys.atg");
  QTest::keyClick(Edit(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(sandbox.ReadFile("keys.atg"), "x");

  // The text was just saved, so New asks nothing.
  QTest::keyClick(Edit(), Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(Frame()->windowTitle(), "Untitled - Gravik");

  sandbox.fileDialogPath = sandbox.Path("keys.atg");
  // Ctrl+O opens the file the dialog names and reads back the saved x.
  QTest::keyClick(Edit(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(Text(), "x");
}

}  // namespace
}  // namespace gravik_test
