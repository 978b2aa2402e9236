// The whole-text re-parse after every edit: once per edit, however many changes it makes, and
// always before the spans are read or painted.

#include <QPainter>

#include "CVeskFixture.h"

namespace vesktest {
namespace {

class CVeskReparse : public CVeskFixture {
 protected:
  // A grammar of about a megabyte: a production on every row.
  static std::string MegabyteGrammar() {
    std::string text = "COMPILER G\nPRODUCTIONS\n";
    for (int row = 0; text.size() < 1024 * 1024; ++row) {
      text += "R" + std::to_string(row) + " = a 'b' (. x .) [ c ] .\n";
    }
    return text + "END G .\n";
  }

  // What the screen shows after the paint events since `before` was on it: the control as it
  // now paints wherever it was repainted, `before` everywhere else.
  QImage Screen(const QImage& before) {
    // Taken first: rendering the control is a paint event too.
    const QRegion repainted = edit.repainted.translated(edit.viewport()->pos());
    QImage screen = before;
    const QImage now = RenderWithoutCaret();
    QPainter painter(&screen);
    painter.setClipRegion(repainted);
    painter.drawImage(0, 0, now);
    return screen;
  }
};

TEST_F(CVeskReparse, AfterEveryKeystrokeTheSpansAreThoseOfTheNewText) {
  const QString rows[] = {
      QStringLiteral("COMPILER G"),
      QStringLiteral("CHARACTERS d = '0' .. '9' ."),
      QStringLiteral("TOKENS num = d {d} (. x .) ."),
      QStringLiteral("PRODUCTIONS G<a> = IF (x) num 'y' WEAK d<.z.> ."),
      QStringLiteral("END G ."),
  };
  Load("");
  const auto expectFreshSpans = [&](const std::string& step) {
    EXPECT_EQ(edit.SyntaxSpans(), FreshSpans(edit.GetText())) << step << " in\n" << edit.GetText();
  };
  for (const QString& row : rows) {
    for (const QChar character : row) {
      Type(QString(character));
      expectFreshSpans("typing");
    }
    Key(Qt::Key_Return);
    expectFreshSpans("Enter");
  }
  ASSERT_FALSE(edit.SyntaxSpans().empty());

  // Taking the text apart again, from the middle.
  edit.MoveCaretToOffset(edit.GetTextLength() / 2);
  while (edit.CaretOffset() > 0) {
    Key(Qt::Key_Backspace);
    expectFreshSpans("Backspace");
  }
  while (edit.GetTextLength() > 0) {
    Key(Qt::Key_Delete);
    expectFreshSpans("Delete");
  }
}

TEST_F(CVeskReparse, TheCaretsRowShowsTheNewColoursAtOnce) {
  const std::string text = "COMPILER G\nPRODUCTIONS G = . END G .";
  Load(text, static_cast<int>(text.find(". END")));
  Type(QStringLiteral("x 'y' "));
  // Painted before any event is processed: the spans of the new text are there already.
  ExpectInks(RenderWithoutCaret(), {{"G =", kPlain}, {"x", kIdentSymbol}, {"'y'", kStringSymbol}});
}

// Counts the runs of the text-changed operation, without the copies of the text that the
// fixture's control keeps, which a megabyte would make slow.
class HookCountingVeskEditCtrl : public CVeskEditCtrl {
 public:
  void NotifyTextChanged(int offset, const std::string& text, bool inserted) override {
    ++hookRuns;
    CVeskEditCtrl::NotifyTextChanged(offset, text, inserted);
  }
  int hookRuns = 0;
};

TEST_F(CVeskReparse, IndentingRowsOfAMegabyteGrammarAndUndoingItReparseOnceEach) {
  HookCountingVeskEditCtrl big;
  big.SetFont(CrispFont());
  testsupport::ShowFocused(big, QSize(800, 320));
  const std::string text = MegabyteGrammar();
  big.SetText(text);
  ASSERT_EQ(big.SyntaxSpans(), FreshSpans(text));

  for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
    SCOPED_TRACE(key);
    big.SetSel(big.RowStartOffset(2), big.RowStartOffset(202));
    const int reparses = big.ReparseCount();
    big.hookRuns = 0;
    QTest::keyClick(&big, key);
    testsupport::RenderWidget(big);
    EXPECT_EQ(big.hookRuns, 200) << "the hook still hears of every change";
    EXPECT_EQ(big.ReparseCount(), reparses + 1);

    ASSERT_TRUE(big.Undo());
    EXPECT_EQ(big.SyntaxSpans(), FreshSpans(big.GetText()));
    EXPECT_EQ(big.ReparseCount(), reparses + 2);
    ASSERT_TRUE(big.Redo());
  }
  EXPECT_EQ(big.GetText(), text);
}

TEST_F(CVeskReparse, KeystrokesThatArriveTogetherShareOneReparse) {
  const std::string text = "COMPILER G\nPRODUCTIONS G = . END G .";
  Load(text, static_cast<int>(text.find(". END")));
  RenderWithoutCaret();
  const int reparses = edit.ReparseCount();
  Type(QStringLiteral("x 'y' "));
  EXPECT_EQ(edit.ReparseCount(), reparses) << "nothing has read the spans yet";
  ExpectInks(RenderWithoutCaret(), {{"x", kIdentSymbol}, {"'y'", kStringSymbol}});
  EXPECT_EQ(edit.ReparseCount(), reparses + 1);
}

TEST_F(CVeskReparse, RowsWhoseColoursAnEditChangesAreRepainted) {
  // Typing "(. " on the third row makes a semantic action of the rest of it and of the row
  // below, up to the ".)" there.
  const std::string text = "COMPILER G\nPRODUCTIONS\nG = a \nb .) c .\nEND G .";
  Load(text, static_cast<int>(text.find(" \nb")) + 1);
  const QImage before = RenderWithoutCaret();
  QCoreApplication::processEvents();
  ExpectInks(before, {{"b", kIdentSymbol}});
  edit.repainted = QRegion();

  Type(QStringLiteral("(. "));
  QCoreApplication::processEvents();
  ExpectInks(
      Screen(before),
      {{"G =", kPlain}, {"a", kIdentSymbol}, {"(. \nb .)", kSemanticAction}, {"c", kIdentSymbol}});
}

}  // namespace
}  // namespace vesktest
