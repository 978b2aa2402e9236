// The selection painted over the grammar edit control's colours.

#include "CVeskFixture.h"

namespace vesktest {
namespace {

class CVeskSelection : public CVeskFixture {
 protected:
  // Keyword, comment and spans on the first two rows, all selected from offset 1 on; the
  // selection ends at the start of the third row.
  static constexpr std::string_view kText =
      "COMPILER G TOKENS\nt = x // c\n. PRODUCTIONS G = t . END G .";
  static constexpr int kFirstFeed = 17;
  static constexpr int kSecondFeed = 28;

  void SetUp() override {
    Load(kText);
    edit.SetSel(1, kSecondFeed + 1);
  }

  // The cell of one blank right after the row's text, where a selected line feed is drawn.
  QRect FeedBlock(int feed) const {
    const QFontMetrics metrics(edit.Font(), edit.viewport());
    return QRect(edit.PointFromOffset(feed),
                 QSize(metrics.horizontalAdvance(' '), edit.LineHeight()));
  }
};

TEST_F(CVeskSelection, SelectedCharactersAndLineFeedsTakeTheSelectionColours) {
  const QImage image = RenderWithoutCaret();
  const ColorRef text = edit.InactiveSelTextColor();
  const ColorRef back = edit.InactiveSelBackColor();
  ASSERT_NE(back, edit.SelBackColor());

  EXPECT_TRUE(InkIs(image, 0, 1, kKeyword));
  EXPECT_TRUE(InkIs(image, 1, kFirstFeed, text, back));  // the rest of COMPILER, G, TOKENS
  EXPECT_TRUE(InkIs(image, kFirstFeed + 1, kSecondFeed, text, back));  // spans and a comment
  const QRect blank = testsupport::CharCells(edit, 8, 9);
  EXPECT_EQ(testsupport::CountPixels(image, blank, back), blank.width() * blank.height());

  for (const int feed : {kFirstFeed, kSecondFeed}) {
    SCOPED_TRACE(feed);
    const QRect block = FeedBlock(feed);
    EXPECT_EQ(testsupport::CountPixels(image, block, back), block.width() * block.height());
    const QRect beyond(block.right() + 1, block.top(), 8, block.height());
    EXPECT_EQ(testsupport::CountPixels(image, beyond, back), 0);
  }

  // The character at the larger offset is not selected.
  EXPECT_TRUE(InkIs(image, kSecondFeed + 1, kSecondFeed + 2, kPlain));
  EXPECT_EQ(testsupport::CountPixels(
                image, testsupport::CharCells(edit, kSecondFeed + 1, kSecondFeed + 2), back),
            0);
}

TEST_F(CVeskSelection, WithTheFocusTheActiveSelectionColoursShow) {
  ASSERT_TRUE(edit.hasFocus());
  const QImage image = testsupport::RenderWidget(edit);
  // The caret stands at the end of the selection, outside the characters looked at.
  EXPECT_TRUE(InkIs(image, 1, kFirstFeed, edit.SelTextColor(), edit.SelBackColor()));
  EXPECT_TRUE(InkIs(image, kFirstFeed + 1, kSecondFeed, edit.SelTextColor(), edit.SelBackColor()));
  const QRect block = FeedBlock(kFirstFeed);
  EXPECT_EQ(testsupport::CountPixels(image, block, edit.SelBackColor()),
            block.width() * block.height());
}

}  // namespace
}  // namespace vesktest
