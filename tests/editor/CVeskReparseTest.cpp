// The whole-text re-parse after every keystroke.

#include "CVeskFixture.h"

namespace vesktest {
namespace {

using CVeskReparse = CVeskFixture;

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

}  // namespace
}  // namespace vesktest
