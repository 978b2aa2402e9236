#pragma once
// A started editor with a text of numbered lines, the caret put on lines, and context menus
// answered by the test: each shown menu is recorded with its items, and the item named by
// `menuChoice` is chosen (none when 0).

#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>
#include <string>
#include <vector>

#include "GravikFixture.h"
#include "framework/Testing.h"

namespace gravik_test {

struct ShownMenu {
  std::vector<platform::testing::PopupMenuItem> items;
  QPoint screenPoint;

  bool Has(platform::CommandId id) const { return Item(id) != nullptr; }
  bool Enabled(platform::CommandId id) const { return Item(id) && Item(id)->enabled; }
  const platform::testing::PopupMenuItem* Item(platform::CommandId id) const {
    for (const auto& item : items)
      if (item.id == id) return &item;
    return nullptr;
  }
};

class ViewCommandsTest : public GravikTest {
 protected:
  void SetUp() override {
    platform::testing::SetPopupMenuAnswer(
        [this](const std::vector<platform::testing::PopupMenuItem>& items, QPoint point) {
          menus.push_back({items, point});
          return menuChoice;
        });
    ASSERT_TRUE(Start());
    FocusText();
  }
  void TearDown() override { platform::testing::SetPopupMenuAnswer({}); }

  // Loads "line 1\nline 2\n...", without a line feed after the last line.
  void LoadLines(int lines) {
    std::string text;
    for (int line = 1; line <= lines; ++line)
      text += "line " + std::to_string(line) + (line < lines ? "\n" : "");
    Edit()->SetText(text);
  }
  // Puts the caret in the middle of the 1-based line.
  void CaretToLine(int line, int column = 2) {
    Edit()->MoveCaretToOffset(Edit()->RowStartOffset(line - 1) + column);
  }
  int CaretLine() const { return Edit()->CaretRow() + 1; }

  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Edit(), key, modifiers);
  }

  // A right click at the point of the control's viewport, as the windowing system delivers
  // it: the button press, then the context-menu request, then the release.
  void RightClick(QPoint point) {
    QWidget* viewport = Edit()->viewport();
    QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, point);
    QContextMenuEvent request(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
    QApplication::sendEvent(viewport, &request);
    QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, point);
  }
  // A point just inside the left edge of the character cell at the offset, halfway down its
  // row, in viewport coordinates; a right click there puts the caret before the character.
  QPoint PointAt(int offset) const {
    return Edit()->PointFromOffset(offset) + QPoint(1, Edit()->LineHeight() / 2);
  }

  std::vector<ShownMenu> menus;
  platform::CommandId menuChoice = 0;
};

}  // namespace gravik_test
