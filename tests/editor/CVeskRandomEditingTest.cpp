// Random editing of a real grammar through the grammar control: typing, line breaks, deleting,
// indenting selected rows, cut and paste, undo and redo. After every step the spans the control
// paints are exactly those of a fresh parse of its text, although its re-parses read only
// what the changes since the one before can reach.

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

#include "CVeskFixture.h"

namespace vesktest {
namespace {

class CVeskRandomEditing : public CVeskFixture {
 protected:
  int Pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
  bool Chance(int percent) { return Pick(0, 99) < percent; }

  // The caret somewhere, now and then with a selection of up to a few rows.
  void MoveSomewhere() {
    edit.MoveCaretToOffset(Pick(0, edit.GetTextLength()));
    if (Chance(40)) {
      const int to = std::clamp(edit.CaretOffset() + Pick(-150, 150), 0, edit.GetTextLength());
      edit.SetSel(edit.CaretOffset(), to);
    }
  }

  // One step of a user; returns what it did.
  std::string RandomStep() {
    const int choice = Pick(0, 99);
    if (choice < 15) {
      MoveSomewhere();
      return "move";
    }
    if (choice < 50) {
      static constexpr std::string_view kTyped = "ab.=|()[]{}<>'\"/*$ ";
      const char byte = kTyped[static_cast<size_t>(Pick(0, static_cast<int>(kTyped.size()) - 1))];
      Type(QString(QLatin1Char(byte)));
      return std::string("type ") + byte;
    }
    if (choice < 55) {
      Key(Qt::Key_Return);
      return "Return";
    }
    if (choice < 60) {
      Key(Chance(50) ? Qt::Key_Tab : Qt::Key_Backtab);
      return "Tab or Shift+Tab";
    }
    if (choice < 70) {
      Key(Qt::Key_Backspace, Chance(20) ? Qt::ControlModifier : Qt::NoModifier);
      return "Backspace";
    }
    if (choice < 78) {
      Key(Qt::Key_Delete, Chance(20) ? Qt::ControlModifier : Qt::NoModifier);
      return "Delete";
    }
    if (choice < 82) {
      Key(Qt::Key_X, Qt::ControlModifier);
      return "Ctrl+X";
    }
    if (choice < 86) {
      Key(Qt::Key_V, Qt::ControlModifier);
      return "Ctrl+V";
    }
    if (choice < 94) {
      Key(Qt::Key_Z, Qt::ControlModifier);
      return "Ctrl+Z";
    }
    Key(Qt::Key_Y, Qt::ControlModifier);
    return "Ctrl+Y";
  }

  std::mt19937 random_;
};

TEST_F(CVeskRandomEditing, ThePaintedSpansAreAlwaysThoseOfAFreshParse) {
  std::ifstream file(std::string(TEST_DATA_DIR) + "/calc.atg", std::ios::binary);
  const std::string grammar((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
  ASSERT_FALSE(grammar.empty());
  QGuiApplication::clipboard()->setText(QStringLiteral("Rule = \"x\" { Other } .\n/* a */"));
  for (const unsigned seed : {1u, 2u}) {
    random_.seed(seed);
    Load(grammar);
    for (int step = 1; step <= 1000; ++step) {
      const int reparsesBefore = edit.ReparseCount();
      const std::string did = RandomStep();
      ASSERT_EQ(edit.SyntaxSpans(), FreshSpans(edit.GetText()))
          << "seed " << seed << ", step " << step << ": " << did;
      ASSERT_LE(edit.ReparseCount(), reparsesBefore + 1) << did;
    }
  }
}

}  // namespace
}  // namespace vesktest
