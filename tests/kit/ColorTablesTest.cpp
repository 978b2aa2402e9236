// Tests of the colouring tables: block areas, the comment that opened above the first visible
// row, keyword lookup and the word delimiters, mostly with the grammar editor's own table.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/ColorTables.h"

namespace platform {
namespace {

// Two distinct values, so a lookup that returns the wrong colour shows up in the comparison.
constexpr ColorRef kCommentColor = 0x006E00;
constexpr ColorRef kKeywordColor = 0xAA0078;

// In the order the editor adds them.
const char* const kKeywords[] = {"COMPILER",    "CHARACTERS", "TOKENS", "IGNORECASE", "PRAGMAS",
                                 "COMMENTS",    "FROM",       "TO",     "NESTED",     "IGNORE",
                                 "PRODUCTIONS", "ANY",        "SYNC",   "WEAK",       "END",
                                 "IF",          "CONTEXT"};

// The grammar editor's table: line and block comments, then the grammar language's keywords.
ColorTables GrammarTable() {
  // The blocks are added before the keywords and in this order. The order matters: when two
  // opening strings match at the same offset, the first added wins (see FirstAddedBlockWinsATie).
  ColorTables table;
  table.AddColorBlock("//", "", false, kCommentColor, kDefaultColor, false);
  table.AddColorBlock("/*", "*/", true, kCommentColor, kDefaultColor, false);
  for (const char* word : kKeywords) {
    // The final true makes each keyword match only in its exact case, so "end" and "End" are not
    // found (see RejectsOtherSpellingsAndTheEmptyWord).
    table.AddKeywordColor(word, kKeywordColor, kDefaultColor, true);
  }
  return table;
}

using Span = std::pair<int, int>;  // first and last offset of an area

// Keeps only positions, so the cases can be compared without colours. Both offsets are inclusive:
// in "a // b\nc" the line comment gives {2, 6}, and 6 is its line feed.
std::vector<Span> Spans(const std::vector<ColorArea>& areas) {
  std::vector<Span> spans;
  for (const ColorArea& area : areas) spans.emplace_back(area.start, area.end);
  return spans;
}

// ---------------------------------------------------------------------------------------------
// Collecting areas

struct CollectCase {
  const char* name;
  std::string_view text;
  // Inclusive first and last offsets of the range passed to CollectColorAreas.
  int from;
  int to;  // -1: the last character
  std::vector<Span> expected;
};

// Parameterised fixture: each CollectCase becomes one named test.
class ColorTablesAreaTable : public testing::TestWithParam<CollectCase> {};

TEST_P(ColorTablesAreaTable, FindsTheAreasOfTheRange) {
  const CollectCase& c = GetParam();
  // For the empty text, -1 resolves to size - 1 = -1. With from 0 the range is then empty, so no
  // areas are expected.
  const int to = c.to < 0 ? static_cast<int>(c.text.size()) - 1 : c.to;
  std::vector<ColorArea> areas{{7, 8, 1, 2}};  // stale content that must go
  // The expected spans never include the stale {7, 8}, so the call must replace the vector's
  // content rather than append to it.
  GrammarTable().CollectColorAreas(c.text, c.from, to, areas);
  EXPECT_EQ(Spans(areas), c.expected) << '"' << c.text << '"';
}

const CollectCase kCollectCases[] = {
    {"LineCommentTakesItsLineFeed", "a // b\nc", 0, -1, {{2, 6}}},
    {"LineCommentWithoutLineFeedRunsToRangeEnd", "x //y", 0, -1, {{2, 4}}},
    {"LineCommentIgnoresBackslashBeforeLineFeed", "// a \\\nb", 0, -1, {{0, 6}}},
    {"BlockCommentSpansLines", "a /* b\nc */ d", 0, -1, {{2, 10}}},
    {"EmptyBlockComment", "/**/x", 0, -1, {{0, 3}}},
    // The closing string may begin one character after the area's start, sharing the '*'.
    {"SlashStarSlashCloses", "/*/ x", 0, -1, {{0, 2}}},
    {"OpeningInsideBlockOpensNothing", "/* a /* b */ c */", 0, -1, {{0, 11}}},
    {"LineCommentInsideBlockOpensNothing", "/* // */x", 0, -1, {{0, 7}}},
    {"BlockOpeningInsideLineCommentOpensNothing", "// /* \nx */", 0, -1, {{0, 6}}},
    {"EscapedCloseDoesNotClose", "/* a \\*/ b */", 0, -1, {{0, 12}}},
    {"EscapeLooksOnlyAtThePrecedingByte", "/* \\\\*/ x */", 0, -1, {{0, 11}}},
    {"EscapedCloseRightAfterOpening", "/*\\*/", 0, -1, {{0, 4}}},
    {"UnterminatedBlockRunsToRangeEnd", "a /* b\nc", 0, -1, {{2, 7}}},
    {"AreasInTextOrder", "// a\n/* b */ // c\n", 0, -1, {{0, 4}, {5, 11}, {13, 17}}},
    // The '/' that ends "*/" is not reused as the start of the following "//".
    {"SearchGoesOnAfterTheClose", "/* a *///b\nc", 0, -1, {{0, 6}, {7, 10}}},
    {"CloseBeyondRangeRunsToRangeEnd", "x /* y */ z", 0, 5, {{2, 5}}},
    {"LineFeedBeyondRangeRunsToRangeEnd", "// abc\n", 0, 3, {{0, 3}}},
    {"OpeningCutByRangeStartOpensNothing", "x /* y */ z", 3, 10, {}},
    {"OpeningCutByRangeEndOpensNothing", "ab /*", 0, 3, {}},
    {"StrayCloseAtRangeStart", "/* a */ b // c\nd", 5, 15, {{10, 14}}},
    {"NoBlocks", "a * b / c", 0, -1, {}},
    {"EmptyText", "", 0, -1, {}},
    {"FromAfterTo", "// a", 3, 1, {}},
};

// Names each test after its case's name field. Google Test requires these names to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(GrammarTable, ColorTablesAreaTable, testing::ValuesIn(kCollectCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each area carries its own block's text and background colours, kDefaultColor included. The
// braces give 0..2, and the line comment runs from 4 to the range end at 7 because no line feed
// follows.
TEST(ColorTablesAreas, AreasCarryTheirBlocksColours) {
  ColorTables table;
  table.AddColorBlock("//", "", false, 0x0000FF, kDefaultColor, false);
  table.AddColorBlock("{", "}", true, kDefaultColor, 0x00FF00, false);
  std::vector<ColorArea> areas;
  table.CollectColorAreas("{a} // b", 0, 7, areas);
  EXPECT_EQ(areas, (std::vector<ColorArea>{{0, 2, kDefaultColor, 0x00FF00},
                                           {4, 7, 0x0000FF, kDefaultColor}}));
}

// Both "#" and "#{" match at offset 0. The line block was added first and wins, so its area runs
// to the line feed at 8, and the "}" at 5 closes nothing.
TEST(ColorTablesAreas, FirstAddedBlockWinsATie) {
  ColorTables table;
  table.AddColorBlock("#", "", false, 1, 2, false);
  table.AddColorBlock("#{", "}", true, 3, 4, false);
  std::vector<ColorArea> areas;
  table.CollectColorAreas("#{ a } b\n", 0, 8, areas);
  EXPECT_EQ(areas, (std::vector<ColorArea>{{0, 8, 1, 2}}));
}

// With true, both strings match in any case: "BEGIN" opens at 0 and "End" closes at 8..10, giving
// {0, 10}. "rem" was added with false, so it matches only as written. "REM" at 12 opens nothing,
// and "rem" at 16 opens an area up to the range end at 18.
TEST(ColorTablesAreas, IgnoreCaseAppliesToBothStrings) {
  ColorTables table;
  table.AddColorBlock("begin", "end", true, 1, 2, true);
  table.AddColorBlock("rem", "", false, 3, 4, false);
  std::vector<ColorArea> areas;
  table.CollectColorAreas("BEGIN a End REM\nrem", 0, 18, areas);
  EXPECT_EQ(Spans(areas), (std::vector<Span>{{0, 10}, {16, 18}}));
}

// A rejected block leaves the list unchanged, and a valid block added afterwards becomes its only
// entry.
TEST(ColorTablesAreas, AddColorBlockRejectsAnEmptyOpeningString) {
  ColorTables table;
  EXPECT_FALSE(table.AddColorBlock("", "*/", true, 1, 2, false));
  EXPECT_TRUE(table.ColorBlocks().empty());
  EXPECT_TRUE(table.AddColorBlock("/*", "*/", true, 1, 2, false));
  EXPECT_EQ(table.ColorBlocks().size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// The comment that opened above the first visible row

// A text with markers: '@' is the offset asked about, '$' (optional) the expected result.
struct Marked {
  std::string text;
  int at = -1;
  // Stays -1 when the marked text has no '$'.
  int expected = -1;
};

Marked Unmark(std::string_view marked) {
  Marked result;
  for (char c : marked) {
    if (c == '@')
      result.at = static_cast<int>(result.text.size());
    else if (c == '$')
      result.expected = static_cast<int>(result.text.size());
    else
      result.text += c;
  }
  return result;
}

struct OpenAboveCase {
  const char* name;
  std::string_view marked;
  // The value ColorBlockAreas is expected to return for the '@' offset.
  bool inside;
};

class ColorTablesOpenAboveTable : public testing::TestWithParam<OpenAboveCase> {};

// ColorBlockAreas answers whether the offset lies inside a block opened before it. Only blocks
// added with the third argument true count, so a "//" comment above the offset never does.
TEST_P(ColorTablesOpenAboveTable, TellsWhetherTheOffsetIsInsideABlockOpenedAbove) {
  const Marked m = Unmark(GetParam().marked);
  ColorBlock block;
  EXPECT_EQ(GrammarTable().ColorBlockAreas(m.text, m.at, block), GetParam().inside)
      << '"' << GetParam().marked << '"';
}

const OpenAboveCase kOpenAboveCases[] = {
    {"InsideBlockOpenedAbove", "/* a\n@b */", true},
    {"InsideUnterminatedBlockFarAbove", "/* a\n\n\n@b", true},
    {"InsideBlockOpenedEarlierOnTheRow", "x /* a @b", true},
    {"NoOpeningAbove", "a */\n@b", false},
    {"AfterTheClose", "/* a */\n@b", false},
    {"LineCommentIsNoWholeTextBlock", "// a\n@b", false},
    {"OpeningAtTheOffsetIsNotAbove", "a\n@/* b", false},
    {"StartOfText", "@/* a", false},
    {"OpeningInsideLineCommentOnItsRow", "// x /* y\n@z */", false},
    {"SkipsOpeningInLineCommentForOneFurtherUp", "/* a\n// b /* c\n@d */", true},
    {"SkipsOpeningInLineCommentForOneFurtherUpThatIsClosed", "/* a */ // b /* c\n@d", false},
    // The "//" lies inside the first block, so it opens no area and the later "/*" counts.
    {"LineCommentInsideBlockOnTheRowHidesNothing", "/* // */ /* c\n@d", true},
    {"OpeningInsideBlockOnItsRowCounts", "/* a /* b\n@c", true},
    {"NearestOpeningIsClosed", "/* a /* b */\n@c", false},
    {"CloseInsideLineCommentCloses", "/* a\n// b */\n@c", false},
    {"OpeningInsideStringOpens", "x = \"/*\";\n@y", true},
    {"OpeningAfterEndedLineComment", "// a\n/* b\n@c", true},
    {"SlashStarSlashIsClosed", "/*/\n@x", false},
    // The same rules as for the areas of the painted range: an escaped close closes nothing, an
    // opening string that shares its slash with the close before it opens nothing, and a "//"
    // inside a block that opened on an earlier row hides nothing.
    {"EscapedCloseClosesNothing", "/* a \\*/\n@b", true},
    {"EscapedCloseClosesNothingAfterAnotherClose", "/* a */ /* b \\*/\n@c", true},
    {"CloseAfterAnEscapedCloseCloses", "/* a \\*/ b */\n@c", false},
    {"OpeningSharingTheCloseSlashOpensNothing", "/* a */* b\n@x", false},
    {"LineCommentInsideABlockFromAnEarlierRowHidesNothing", "/* a\n // b */ /* c\n@d", true},
};

INSTANTIATE_TEST_SUITE_P(GrammarTable, ColorTablesOpenAboveTable,
                         testing::ValuesIn(kOpenAboveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// In the first call, "{" opens at 0 and the "(*...*)" inside it opens nothing. Offset 12, after
// the line feed, is still inside, so the record holds the "{" block's strings, flag and colours.
// In the second call, "{ }" closes at 2 and the unterminated "(*" at 4 covers offset 9.
TEST(ColorTablesOpenAbove, FillsTheRecordWithTheOpenBlock) {
  ColorTables table;
  table.AddColorBlock("//", "", false, 1, 2, false);
  table.AddColorBlock("(*", "*)", true, 3, 4, false);
  table.AddColorBlock("{", "}", true, 5, kDefaultColor, false);
  ColorBlock block;
  ASSERT_TRUE(table.ColorBlockAreas("{ (* a *) b\nc", 12, block));
  EXPECT_EQ(block.open, "{");
  EXPECT_EQ(block.close, "}");
  EXPECT_TRUE(block.wholeText);
  EXPECT_EQ(block.textColor, 5u);
  EXPECT_EQ(block.backColor, kDefaultColor);
  ASSERT_TRUE(table.ColorBlockAreas("{ } (* a\nc", 9, block));
  EXPECT_EQ(block.open, "(*");
  // Nothing opens inside an open block: the "(*" is part of the "{" block's area.
  ASSERT_TRUE(table.ColorBlockAreas("{ a\n(* b\nc", 9, block));
  EXPECT_EQ(block.open, "{");
}

// Neither the empty text nor a negative offset can lie inside a block, even when the text starts
// with an unterminated opening.
TEST(ColorTablesOpenAbove, OffsetsOutsideTheTextAreNotInside) {
  ColorBlock block;
  EXPECT_FALSE(GrammarTable().ColorBlockAreas("", 0, block));
  EXPECT_FALSE(GrammarTable().ColorBlockAreas("/* a", -1, block));  // no row visible yet
}

struct BlockEndCase {
  const char* name;
  std::string_view marked;  // without '$': no closing string, so the text length
};

class ColorTablesBlockEndTable : public testing::TestWithParam<BlockEndCase> {};

TEST_P(ColorTablesBlockEndTable, FindsTheOffsetJustPastTheClose) {
  const Marked m = Unmark(GetParam().marked);
  // Without a '$' nothing closes the block, so the expected end is the text length.
  const int expected = m.expected >= 0 ? m.expected : static_cast<int>(m.text.size());
  const ColorBlock comment{"/*", "*/", true, kCommentColor, kDefaultColor, false};
  EXPECT_EQ(ColorTables::FindColorBlockAt(m.text, m.at, comment), expected)
      << '"' << GetParam().marked << '"';
}

const BlockEndCase kBlockEndCases[] = {
    {"CloseBelow", "/* a\n@b */$ c"},
    {"CloseAtTheOffset", "/*\n@*/$x"},
    {"CloseBeforeTheOffsetIsSkipped", "*/ @a */$"},
    {"FirstOfSeveral", "@a */$ */"},
    {"EscapedCloseIsSkipped", "/* \n@\\*/ x */$ y"},
    {"OnlyAnEscapedClose", "/* \n@\\*/ x"},
    {"NoClose", "/* a\n@b"},
};

INSTANTIATE_TEST_SUITE_P(CommentBlock, ColorTablesBlockEndTable, testing::ValuesIn(kBlockEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A block with an empty close ends just past its line feed. From 1 in "# a\nbc" the line feed at 3
// gives 4. From 4 no line feed follows, so the result is the text length, 6.
TEST(ColorTablesBlockEnd, BlockWithoutCloseEndsAfterItsLineFeed) {
  const ColorBlock block{"#", "", true, 1, 2, false};
  EXPECT_EQ(ColorTables::FindColorBlockAt("# a\nbc", 1, block), 4);
  EXPECT_EQ(ColorTables::FindColorBlockAt("# a\nbc", 4, block), 6);
}

// Scrolling must not change the colours: the painting's view from any row start (the block
// opened above, up to just past its close, or to the text's end when nothing closes it) agrees
// with the areas collected from the text's start, backslashes, "*/*" and line comments included.
TEST(ColorTablesOpenAbove, AgreesWithAreasCollectedFromTheStart) {
  const ColorTables table = GrammarTable();
  // A fixed seed makes every failing text reproducible. The texts are up to 24 bytes, drawn from
  // the characters that affect blocks: slash, star, line feed and backslash.
  std::mt19937 random(20240607);
  std::uniform_int_distribution<int> length(0, 24);
  std::uniform_int_distribution<int> pick(0, 4);
  const char alphabet[] = "/*a\n\\";
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (int n = length(random); n > 0; --n) text += alphabet[pick(random)];
    const int size = static_cast<int>(text.size());
    std::vector<ColorArea> areas;
    // For an empty text, size - 1 is -1, nothing is collected and the row loop below does not run.
    table.CollectColorAreas(text, 0, size - 1, areas);
    for (int row = 0; row < size; ++row) {
      // Only row starts are asked about: offset 0 and each offset right after a line feed.
      if (row > 0 && text[row - 1] != '\n') continue;
      const ColorArea* covering = nullptr;
      for (const ColorArea& area : areas) {
        // Only an area that starts strictly before the row counts, matching
        // OpeningAtTheOffsetIsNotAbove. An area that starts at the row start does not.
        if (area.start < row && row <= area.end) covering = &area;
      }
      const bool inBlock = covering != nullptr && text[covering->start + 1] == '*';
      ColorBlock block;
      ASSERT_EQ(table.ColorBlockAreas(text, row, block), inBlock)
          << '"' << text << "\" row start " << row;
      if (!inBlock) continue;
      EXPECT_EQ(block.open, "/*");
      // An area that nothing closes runs to the text's end, its last character included.
      const bool closed = covering->end >= 1 && text[covering->end] == '/' &&
                          text[covering->end - 1] == '*' && covering->end - 1 > covering->start;
      // Just past the closing '/', or the text length when nothing closes the area.
      const int expectedEnd = closed ? covering->end + 1 : size;
      ASSERT_EQ(ColorTables::FindColorBlockAt(text, row, block), expectedEnd)
          << '"' << text << "\" row start " << row;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Keywords and word delimiters

TEST(ColorTablesKeywords, FindsEveryGrammarKeywordInItsExactCase) {
  // Every grammar keyword is found with the keyword colour as its text colour and kDefaultColor as
  // its background.
  const ColorTables table = GrammarTable();
  for (const char* word : kKeywords) {
    ColorRef text = 0;
    ColorRef back = 0;
    ASSERT_TRUE(table.LookupKeywordColor(word, text, back)) << word;
    EXPECT_EQ(text, kKeywordColor) << word;
    EXPECT_EQ(back, kDefaultColor) << word;
  }
}

// The whole word must match exactly: other case, extra characters, a trailing delimiter and the
// empty word all miss. A miss leaves both output colours at their sentinel 7.
TEST(ColorTablesKeywords, RejectsOtherSpellingsAndTheEmptyWord) {
  const ColorTables table = GrammarTable();
  for (const char* word : {"end", "End", "", "ENDX", "END_", "END|", "XEND", "END "}) {
    ColorRef text = 7;
    ColorRef back = 7;
    EXPECT_FALSE(table.LookupKeywordColor(word, text, back)) << '"' << word << '"';
    EXPECT_EQ(text, 7u);
    EXPECT_EQ(back, 7u);
  }
}

// An entry added with false matches its spelling in any case: "Begin" is found as "BEGIN", "begin"
// and "bEgIn". An entry added with true matches only as written, so "FOO" and "bar" miss. A
// case-blind match still returns that entry's own colours, 1 and 2.
TEST(ColorTablesKeywords, CaseBlindEntriesMatchAnyCaseOnlyForThemselves) {
  ColorTables table;
  table.AddKeywordColor("Begin", 1, 2, false);
  table.AddKeywordColor("Foo", 3, 4, true);
  table.AddKeywordColor("BAR", 5, 6, true);
  const std::pair<const char*, bool> cases[] = {
      {"BEGIN", true}, {"begin", true}, {"bEgIn", true}, {"Foo", true},
      {"FOO", false},  {"foo", false},  {"BAR", true},   {"bar", false},
  };
  for (const auto& [word, found] : cases) {
    ColorRef text = 0;
    ColorRef back = 0;
    EXPECT_EQ(table.LookupKeywordColor(word, text, back), found) << word;
  }
  ColorRef text = 0;
  ColorRef back = 0;
  ASSERT_TRUE(table.LookupKeywordColor("begin", text, back));
  EXPECT_EQ(std::pair(text, back), std::pair(1u, 2u));
}

// Adding the same word again replaces its colours, so lookup returns the later 3 and
// kDefaultColor.
TEST(ColorTablesKeywords, LaterEntryReplacesEarlier) {
  ColorTables table;
  table.AddKeywordColor("X", 1, 2, true);
  table.AddKeywordColor("X", 3, kDefaultColor, true);
  ColorRef text = 0;
  ColorRef back = 0;
  ASSERT_TRUE(table.LookupKeywordColor("X", text, back));
  EXPECT_EQ(std::pair(text, back), std::pair(3u, kDefaultColor));
}

// Fixes both the length and the byte order of the delimiter list, comparing the 29 entries one
// index at a time.
TEST(ColorTablesWordDelimiters, AreTheControlsTwentyNineBytesInOrder) {
  const unsigned char expected[] = {0x20, 0x09, 0x0A, 0x2C, 0x2E, 0x2F, 0x3F, 0x3C, 0x3E, 0x3B,
                                    0x3A, 0x22, 0x27, 0x7B, 0x5B, 0x7D, 0x5D, 0x7E, 0x60, 0x25,
                                    0x5E, 0x26, 0x2A, 0x28, 0x29, 0x2D, 0x2B, 0x3D, 0x21};
  ASSERT_EQ(kWordDelimeters.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(static_cast<unsigned char>(kWordDelimeters[i]), expected[i]) << "index " << i;
  }
}

// Every one of the 256 byte values is cast to char. Bytes above 0x7F therefore become negative on
// a platform with signed char, and IsWordDelimiter must still agree with a search of the list for
// each of them.
TEST(ColorTablesWordDelimiters, ByteTestAgreesWithTheListForEveryByte) {
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    EXPECT_EQ(IsWordDelimiter(c), kWordDelimeters.find(c) != std::string_view::npos)
        << "byte " << byte;
  }
  // A sample of bytes not in the list, including some above 0x7F, must not count as delimiters.
  for (char c : std::string_view("_$#@\\|09azAZ\x80\xC0\xFF")) EXPECT_FALSE(IsWordDelimiter(c));
}

}  // namespace
}  // namespace platform
