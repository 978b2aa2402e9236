// The view's own commands as a person reaches them: bookmarks by keys and by the side bar's
// menu, the edit menu of the text, and the line-and-column pane of the status bar.

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

#include "ViewCommandsFixture.h"
#include "resource.h"

namespace gravik_test {
namespace {

using GravikViewCommands = ViewCommandsTest;

TEST_F(GravikViewCommands, BookmarkKeysGoForwardAndBackwardWrappingAround) {
  LoadLines(20);
  for (int line : {4, 11}) {
    CaretToLine(line);
    Key(Qt::Key_F2, Qt::ControlModifier);
  }
  struct Case {
    int from;
    Qt::KeyboardModifiers modifiers;
    int to;
  };
  // From 7, F2 goes to 11 and Shift+F2 to 4. From 11, F2 skips its own bookmark and wraps to 4.
  // From 2, Shift+F2 wraps back to 11.
  const Case cases[] = {
      {7, Qt::NoModifier, 11},    {7, Qt::ShiftModifier, 4},  {11, Qt::NoModifier, 4},
      {11, Qt::ShiftModifier, 4}, {2, Qt::ShiftModifier, 11}, {2, Qt::NoModifier, 4},
  };
  for (const Case& c : cases) {
    CaretToLine(c.from);
    Key(Qt::Key_F2, c.modifiers);
    EXPECT_EQ(CaretLine(), c.to) << "from line " << c.from
                                 << (c.modifiers == Qt::NoModifier ? " with F2" : " with Shift+F2");
    // Every jump lands at column 0 of the target line.
    EXPECT_EQ(Edit()->CaretColumn(), 0) << "at the start of the line";
  }
}

TEST_F(GravikViewCommands, BookmarkKeysWithNoneOrOneBookmark) {
  LoadLines(20);
  CaretToLine(6);
  const int caret = Edit()->CaretOffset();
  Key(Qt::Key_F2);
  Key(Qt::Key_F2, Qt::ShiftModifier);
  // With no bookmarks at all, F2 and Shift+F2 leave the caret exactly where it was.
  EXPECT_EQ(Edit()->CaretOffset(), caret) << "no bookmarks: nothing moves";

  Key(Qt::Key_F2, Qt::ControlModifier);
  Key(Qt::Key_F2, Qt::ControlModifier);
  // Ctrl+F2 toggles, so pressing it twice on one line leaves no bookmark.
  EXPECT_TRUE(Edit()->RowMarkerList().empty()) << "toggled twice";

  Key(Qt::Key_F2, Qt::ControlModifier);
  for (Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
    CaretToLine(6);
    Key(Qt::Key_F2, modifiers);
    EXPECT_EQ(Edit()->CaretOffset(), Edit()->RowStartOffset(5))
        << "the one bookmark, on the caret's own line, is the target both ways";
  }
}

TEST_F(GravikViewCommands, BookmarksStayOnTheirLinesWhileLinesAboveChange) {
  LoadLines(10);
  CaretToLine(6);
  Key(Qt::Key_F2, Qt::ControlModifier);
  CaretToLine(2, 0);
  Key(Qt::Key_Return);
  Key(Qt::Key_Return);
  CaretToLine(1, 0);
  Key(Qt::Key_F2);
  EXPECT_EQ(CaretLine(), 8);
  EXPECT_EQ(Text().substr(Edit()->CaretOffset(), 6), "line 6");

  // Deleting from the start of row 0 to the start of row 4 removes four lines above the bookmark,
  // and the bookmark must move up with its text.
  Edit()->DeleteTextRange(Edit()->RowStartOffset(0), Edit()->RowStartOffset(4));
  CaretToLine(1, 0);
  Key(Qt::Key_F2);
  EXPECT_EQ(Text().substr(Edit()->CaretOffset(), 6), "line 6");
}

TEST_F(GravikViewCommands, RightClickInTheSideBarOpensTheBookmarkMenuOnThatLine) {
  LoadLines(20);  // a changed text shows the line-number margin
  ASSERT_GT(Edit()->LineNumberMarginWidth(), 0);
  CaretToLine(2);
  menuChoice = ID_TOGGLE_BOOKMARK;
  const QPoint inSideBar(platform::EditCtrl::SideBarWidth / 2,
                         PointAt(Edit()->RowStartOffset(6)).y());
  RightClick(inSideBar);

  // menuChoice picks Toggle Bookmark in the menu the click opens, and menus records every menu
  // shown.
  ASSERT_EQ(menus.size(), 1u);
  const ShownMenu& menu = menus.front();
  // The menu opens at the click point mapped from the viewport to the screen.
  EXPECT_EQ(menu.screenPoint, Edit()->viewport()->mapToGlobal(inSideBar)) << "at the pointer";
  ASSERT_EQ(menu.items.size(), 3u);
  EXPECT_EQ(menu.items[0].text, "Toggle &Bookmark\tCtrl+F2");
  EXPECT_EQ(menu.items[1].text, "&Next Bookmark\tF2");
  EXPECT_EQ(menu.items[2].text, "Pre&vious Bookmark\tShft+F2");
  for (const auto& item : menu.items) EXPECT_TRUE(item.enabled) << item.text.toStdString();
  EXPECT_EQ(Edit()->CaretOffset(), Edit()->RowStartOffset(6)) << "line 7, at the text's left edge";
  EXPECT_TRUE(Edit()->HasRowMarker(6)) << "Toggle Bookmark acted on line 7";
  EXPECT_EQ(Edit()->RowMarkerList().size(), 1u);
}

TEST_F(GravikViewCommands, RightClickOnTheTextOpensTheEditMenu) {
  Edit()->SetText("first row\nsecond row\nthird row");
  QGuiApplication::clipboard()->setText("clip");
  Edit()->SetSel(10, 16);  // "second"

  // Offset 13 lies inside "second". Offset 24 lies in "third row", which starts at 21 because the
  // first two lines take 10 and 11 characters.
  RightClick(PointAt(13));  // inside the selection
  RightClick(PointAt(24));  // outside it
  ASSERT_EQ(menus.size(), 2u);
  for (const ShownMenu& menu : menus) {
    ASSERT_EQ(menu.items.size(), 3u);
    EXPECT_EQ(menu.items[0].id, ID_EDIT_CUT);
    EXPECT_EQ(menu.items[1].id, ID_EDIT_COPY);
    EXPECT_EQ(menu.items[2].id, ID_EDIT_PASTE);
    EXPECT_TRUE(menu.Enabled(ID_EDIT_PASTE)) << "the clipboard holds text";
  }
  EXPECT_TRUE(menus[0].Enabled(ID_EDIT_CUT) && menus[0].Enabled(ID_EDIT_COPY))
      << "inside the selection the selection is kept";
  EXPECT_FALSE(menus[1].Enabled(ID_EDIT_CUT) || menus[1].Enabled(ID_EDIT_COPY))
      << "outside it the selection is gone";
  // The click outside the selection dropped it and left the caret at offset 24.
  EXPECT_FALSE(Edit()->HasSelection());
  EXPECT_EQ(Edit()->CaretOffset(), 24);

  // The margin right of the side bar belongs to the edit menu too.
  RightClick(QPoint(platform::EditCtrl::SideBarWidth + 2, PointAt(0).y()));
  ASSERT_EQ(menus.size(), 3u);
  EXPECT_TRUE(menus[2].Has(ID_EDIT_CUT));

  // The chosen item runs its command through the frame.
  Edit()->SetSel(0, 5);
  // "first" is selected and the click at offset 2 is inside it, so the selection survives and Copy
  // puts "first" on the clipboard.
  menuChoice = ID_EDIT_COPY;
  RightClick(PointAt(2));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "first");
}

TEST_F(GravikViewCommands, ShiftF10OpensTheBookmarkMenuAndLeavesTheCaret) {
  LoadLines(5);
  Edit()->MoveCaretToOffset(9);
  Key(Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_TRUE(menus[0].Has(ID_TOGGLE_BOOKMARK));
  EXPECT_EQ(menus[0].screenPoint, QPoint(-1, -1)) << "the screen's top-left corner";
  // Opening the menu by keys does not move the caret from offset 9.
  EXPECT_EQ(Edit()->CaretOffset(), 9);
}

TEST_F(GravikViewCommands, TheLineAndColumnPaneFollowsTheCaret) {
  Edit()->SetText("\tx\nab\ty\nthird");
  const struct {
    int offset;
    const char* pane;
  } cases[] = {
      {0, "Ln 1, Col 1"}, {1, "Ln 1, Col 5"},  {5, "Ln 2, Col 3"},
      {6, "Ln 2, Col 5"}, {10, "Ln 3, Col 3"},
  };
  for (const auto& c : cases) {
    Edit()->MoveCaretToOffset(c.offset);
    RunIdle();
    EXPECT_EQ(Frame()->StatusBar().PaneText(1), c.pane) << "caret at " << c.offset;
    EXPECT_TRUE(Frame()->StatusBar().PaneLabel(1)->isEnabled());
  }
  // Typing updates it too, at the next idle moment.
  Key(Qt::Key_End);
  QTest::keyClicks(Edit(), "!!");
  RunIdle();
  EXPECT_EQ(Text(), "\tx\nab\ty\nthird!!");
  EXPECT_EQ(Frame()->StatusBar().PaneText(1), "Ln 3, Col 8");
}

}  // namespace
}  // namespace gravik_test
