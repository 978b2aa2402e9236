// The line-number margin that the grammar edit control sizes after every change of the text.

#include <QFontMetrics>

#include "CVeskFixture.h"

namespace vesktest {
namespace {

using CVeskMargin = CVeskFixture;

// The widest string of `digits` equal digits in the control's font.
int WidestDigits(const CVeskEditCtrl& edit, int digits) {
  const QFontMetrics metrics(edit.Font(), edit.viewport());
  int widest = 0;
  for (char digit = '0'; digit <= '9'; ++digit) {
    widest = std::max(widest, metrics.horizontalAdvance(QString(digits, QLatin1Char(digit))));
  }
  return widest;
}

TEST_F(CVeskMargin, ANewControlShowsNoMarginUntilTheFirstKeystroke) {
  EXPECT_FALSE(edit.IsLineNumberMarginShown());
  EXPECT_TRUE(edit.SyntaxSpans().empty());
  EXPECT_EQ(edit.TextRect().left(), platform::EditCtrl::SideBarWidth);

  Type(QStringLiteral("C"));
  ASSERT_TRUE(edit.IsLineNumberMarginShown());
  EXPECT_EQ(edit.LineNumberMarginWidth(), std::max(5, WidestDigits(edit, 1) + 3));
  EXPECT_EQ(edit.TextRect().left(),
            platform::EditCtrl::SideBarWidth + edit.LineNumberMarginWidth());
}

TEST_F(CVeskMargin, TheMinimumWidthIsFivePixelsPerDigitOfTheLineCount) {
  // In a tiny font the digits are narrower than the minimum, which then decides the width.
  QFont tiny(QStringLiteral("Liberation Mono"));
  tiny.setPixelSize(2);
  edit.SetFont(tiny);
  struct Case {
    std::string text;
    int lines;
    int width;
  };
  std::string tenLines;
  for (int row = 0; row < 9; ++row) tenLines += "a\n";  // the empty last line counts
  const std::string nine(8, '\n');
  const std::string hundred(99, '\n');
  const Case cases[] = {{"", 1, 5},
                        {nine, 9, 5},
                        {tenLines, 10, 10},
                        {hundred, 100, 15},
                        {std::string(999, '\n'), 1000, 20},
                        {nine, 9, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    ASSERT_LT(WidestDigits(edit, static_cast<int>(std::to_string(c.lines).size())) + 3, c.width);
    Load(c.text);
    ASSERT_EQ(edit.LastRowIndex() + 1, c.lines);
    EXPECT_EQ(edit.LineNumberMarginWidth(), c.width);
  }

  // Every change sets the minimum again: Enter on the ninth line makes ten lines, undo nine.
  Load(nine, static_cast<int>(nine.size()));
  Key(Qt::Key_Return);
  EXPECT_EQ(edit.LineNumberMarginWidth(), 10);
  edit.Undo();
  EXPECT_EQ(edit.LineNumberMarginWidth(), 5);
  edit.DeleteTextRange(0, 8);
  EXPECT_EQ(edit.LineNumberMarginWidth(), 5);
  edit.InsertText(hundred);
  EXPECT_EQ(edit.LineNumberMarginWidth(), 15);
}

TEST_F(CVeskMargin, InTheScreenFontTheDigitsDecideWhenWiderThanTheMinimum) {
  for (const int lines : {9, 10, 100}) {
    SCOPED_TRACE(lines);
    Load(std::string(lines - 1, '\n'));
    const int digits = static_cast<int>(std::to_string(lines).size());
    EXPECT_EQ(edit.LineNumberMarginWidth(), std::max(5 * digits, WidestDigits(edit, digits) + 3));
    EXPECT_EQ(edit.TextRect().left(),
              platform::EditCtrl::SideBarWidth + edit.LineNumberMarginWidth());
  }
}

}  // namespace
}  // namespace vesktest
