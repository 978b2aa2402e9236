// The colours the grammar edit control paints: its keywords and comments, the reader's spans,
// and which of them wins where they meet.

#include <algorithm>
#include <set>
#include <vector>

#include "CVeskFixture.h"

namespace vesktest {
namespace {

using CVeskColours = CVeskFixture;

TEST_F(CVeskColours, KeywordsAreColouredOnlyAsWholeUpperCaseWords) {
  Load(
      "END end ENDING END_X END| End END1 (END) $END END\n"
      "COMPILER TOKENS PRODUCTIONS ANY IF CONTEXT compiler");
  const QImage image = RenderWithoutCaret();
  ExpectInks(image, {{"END", kKeyword},
                     {"end", kPlain},
                     {"ENDING", kPlain},
                     {"END_X", kPlain},
                     {"END|", kPlain},
                     {"End", kPlain},
                     {"END1", kPlain},
                     {"(", kPlain},
                     {"END", kKeyword},
                     {")", kPlain},
                     {"$END", kPlain},
                     {"END", kKeyword},
                     {"COMPILER TOKENS PRODUCTIONS ANY IF CONTEXT", kKeyword},
                     {"compiler", kPlain}});
}

TEST_F(CVeskColours, CommentsRunToTheLineEndOrToTheClosingMark) {
  Load("a // to the end END\nb /* across END\nlines */ c\n/* one */ d");
  const QImage image = RenderWithoutCaret();
  ExpectInks(image, {{"a", kPlain},
                     {"// to the end END", kComment},
                     {"b", kPlain},
                     {"/* across END\nlines */", kComment},
                     {"c", kPlain},
                     {"/* one */", kComment},
                     {"d", kPlain}});
}

// The reader's worked examples, each element in its span's colour.
TEST_F(CVeskColours, TheReadersSpansShowTheirColours) {
  struct Case {
    std::string_view text;
    std::vector<Ink> inks;
  };
  const Case cases[] = {
      {"COMPILER G CHARACTERS d = '0' .. '9' . PRODUCTIONS G = d . END G .",
       {{"COMPILER", kKeyword},
        {"G", kPlain},
        {"CHARACTERS", kKeyword},
        {"d", kSetName},
        {"=", kPlain},
        {"'0' .. '9'", kSimpleSet},
        {".", kPlain},
        {"PRODUCTIONS", kKeyword},
        {"G =", kPlain},
        {"d", kIdentSymbol},
        {".", kPlain},
        {"END", kKeyword},
        {"G .", kPlain}}},
      // An inner span beats the span around it: the symbols inside a token's definition.
      {"COMPILER G TOKENS num = digit { digit } . PRODUCTIONS G = num . END G .",
       {{"TOKENS", kKeyword},
        {"num", kIdentSymbol},
        {"=", kPlain},
        {"digit", kIdentSymbol},
        {"{", kTokenDefinition},
        {"digit", kIdentSymbol},
        {"}", kTokenDefinition},
        {".", kPlain},
        {"num", kIdentSymbol}}},
      // A keyword inside a span takes the span's colour: IF in a resolver.
      {"COMPILER G PRODUCTIONS G<x> = IF (a (b)) 's' (. f(); .) WEAK b<.y.> . END G .",
       {{"<x>", kAttrDecl},
        {"=", kPlain},
        {"IF (a (b))", kResolver},
        {"'s'", kStringSymbol},
        {"(. f(); .)", kSemanticAction},
        {"WEAK", kKeyword},
        {"b", kIdentSymbol},
        {"<.y.>", kAttribs},
        {".", kPlain}}},
      // ANY as a simple set.
      {"COMPILER G CHARACTERS a = ANY - 'x' . PRODUCTIONS G = a . END G .",
       {{"a", kSetName}, {"ANY", kSimpleSet}, {"-", kPlain}, {"'x'", kSimpleSet}, {".", kPlain}}},
      // Comments inside a span keep the comment colour.
      {"COMPILER G TOKENS t = x // note END\n /* c */ . PRODUCTIONS G = t . END G .",
       {{"t", kIdentSymbol},
        {"x", kIdentSymbol},
        {"// note END", kComment},
        {"/* c */", kComment},
        {".", kPlain}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Load(c.text);
    ExpectInks(RenderWithoutCaret(), c.inks);
  }
}

TEST_F(CVeskColours, ACommentOpenedAboveTheFirstVisibleRowColoursUpToItsEnd) {
  std::string text = "COMPILER G\n/* opened above\n";
  for (int row = 0; row < 40; ++row) text += "COMPILER inside 'x'\n";
  text += "still */ PRODUCTIONS G = d . END G .\n";
  for (int row = 0; row < 30; ++row) text += "// tail END\n";
  Load(text);
  edit.SetScrollOffsetVert(30);
  ASSERT_EQ(edit.ScrollOffsetVert(), 30);
  const QImage image = RenderWithoutCaret();

  const int firstVisible = edit.TopVisibleOffset();
  const int closed = static_cast<int>(text.find("*/")) + 2;
  ASSERT_LT(firstVisible, closed);
  EXPECT_TRUE(InkIs(image, firstVisible, closed, kComment));
  const int lastVisible = edit.RowStartOffset(30 + edit.VisibleRowCount()) - 1;
  ASSERT_GT(lastVisible, closed);
  ExpectInks(image, {{"still */", kComment},
                     {"PRODUCTIONS", kKeyword},
                     {"G =", kPlain},
                     {"d", kIdentSymbol},
                     {".", kPlain},
                     {"END", kKeyword},
                     {"// tail END", kComment}});
}

TEST_F(CVeskColours, ASpanOpenedAboveTheFirstVisibleRowColoursTheVisibleRows) {
  // Many spans above and below the visible rows, and one long action across them.
  std::string text = "COMPILER G PRODUCTIONS\n";
  for (int rule = 0; rule < 200; ++rule) text += "A = b 'c' .\n";
  text += "L = (.\n";
  for (int row = 0; row < 60; ++row) text += "x = IF;\n";
  text += ".) z .\n";
  for (int rule = 0; rule < 200; ++rule) text += "A = b 'c' .\n";
  text += "END G .";
  Load(text);
  const int actionRow = edit.RowOfOffset(static_cast<int>(text.find("(.")));
  edit.SetScrollOffsetVert(actionRow + 20);
  const QImage image = RenderWithoutCaret();

  const int first = edit.TopVisibleOffset();
  const int last = edit.RowStartOffset(edit.ScrollOffsetVert() + edit.VisibleRowCount()) - 1;
  EXPECT_TRUE(InkIs(image, first, last, kSemanticAction));

  // The same rows after the action has closed: the spans after it show.
  edit.SetScrollOffsetVert(edit.RowOfOffset(static_cast<int>(text.find(".) z"))));
  const QImage after = RenderWithoutCaret();
  const int closeAt = static_cast<int>(text.find(".) z"));
  EXPECT_TRUE(InkIs(after, closeAt, closeAt + 2, kSemanticAction));
  EXPECT_TRUE(InkIs(after, closeAt + 3, closeAt + 4, kIdentSymbol));
  const int nextRule = edit.RowStartOffset(edit.RowOfOffset(closeAt) + 1);
  EXPECT_TRUE(InkIs(after, nextRule, nextRule + 3, kPlain));
  EXPECT_TRUE(InkIs(after, nextRule + 4, nextRule + 5, kIdentSymbol));
  EXPECT_TRUE(InkIs(after, nextRule + 6, nextRule + 9, kStringSymbol));
}

// Scrolling changes no colour: each text is painted with every one of its rows at the top in
// turn, and every character keeps the colour it has with the text's first row at the top. The
// comments open above the first visible row in all but the first painting.
TEST_F(CVeskColours, TheCommentColourIsTheSameWhicheverRowIsAtTheTop) {
  const std::string_view texts[] = {
      // An escaped closing mark closes nothing, above the first visible row or in it.
      "x \\*/ y\n/* opened\n a \\*/ b\n c */ d\nEND e\n",
      // A "//" inside a comment begins nothing, so the "/*" after its close opens one.
      "/* a\n // b */ /* c\nd END\ne */ f\n",
      // A "/*" whose slash belongs to the "*/" before it opens nothing.
      "/* a */* b\nEND x\n/* y\nz */ END\n",
      // A "/*" inside a line comment opens nothing; the one after the line does.
      "// a /* b\nEND c */ d\n/*\ne\n*/ END\n",
  };
  for (const std::string_view body : texts) {
    SCOPED_TRACE(body);
    std::string text(body);
    const int bodyRows = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    for (int row = 0; row < 40; ++row) text += "END filler\n";  // so every body row can be the top
    Load(text);
    const auto colours = [&] {
      const QImage image = RenderWithoutCaret();
      std::vector<std::set<ColorRef>> inks;
      for (int at = 0; at < edit.RowStartOffset(bodyRows); ++at) {
        inks.push_back(testsupport::InkColors(image, testsupport::CharCells(edit, at, at + 1),
                                              edit.GetEffectiveBackColor()));
      }
      return inks;
    };
    const std::vector<std::set<ColorRef>> fromTheStart = colours();
    for (int top = 1; top < bodyRows; ++top) {
      edit.SetScrollOffsetVert(top);
      ASSERT_EQ(edit.ScrollOffsetVert(), top);
      const std::vector<std::set<ColorRef>> scrolled = colours();
      for (int at = edit.RowStartOffset(top); at < edit.RowStartOffset(bodyRows); ++at) {
        EXPECT_EQ(scrolled[at], fromTheStart[at])
            << "'" << text[at] << "' at " << at << " with row " << top << " at the top";
      }
    }
  }
}

// A text that ends inside a comment: its last character is in the comment colour too, with the
// comment opened above the first visible row or in it.
TEST_F(CVeskColours, TheLastCharacterOfATextEndingInAnOpenCommentIsColoured) {
  std::string text = "COMPILER G\n/* never closed\n";
  for (int row = 0; row < 40; ++row) text += "inside END\n";
  text += "last END xyz";
  Load(text);
  const int length = static_cast<int>(text.size());
  edit.SetScrollOffsetVert(edit.LastRowIndex());  // as far as it goes: the last row shows
  const int bottom = edit.ScrollOffsetVert();
  ASSERT_GT(bottom, 2);
  for (const int top : {1, 2, bottom}) {
    SCOPED_TRACE(top);
    edit.SetScrollOffsetVert(top);
    const int bottomRow = std::min(edit.LastRowIndex(), top + edit.VisibleRowCount() - 1);
    const int end = bottomRow == edit.LastRowIndex() ? length : edit.RowStartOffset(bottomRow + 1);
    EXPECT_TRUE(InkIs(RenderWithoutCaret(), edit.RowStartOffset(top), end, kComment));
  }
  EXPECT_TRUE(InkIs(RenderWithoutCaret(), length - 3, length, kComment));
}

}  // namespace
}  // namespace vesktest
