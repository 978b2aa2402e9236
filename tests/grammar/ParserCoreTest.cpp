// The parser core: the constant set table, the parser's state, the distance rule against error
// cascades, weak terminals and separators, and the silent dropping of pragmas.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "ParseResult.h"
#include "Parser.h"
#include "ParserSets.h"
#include "Scanner.h"

namespace {
using namespace TokenKind;
using namespace SpanColor;

std::vector<int> Kinds(std::initializer_list<int> kinds) { return kinds; }

// Every terminal from ident to noSym except the given kinds.
std::vector<int> AllTerminalsBut(std::initializer_list<int> excluded) {
  std::vector<int> kinds;
  for (int k = 1; k <= 41; ++k)
    if (std::find(excluded.begin(), excluded.end(), k) == excluded.end()) kinds.push_back(k);
  return kinds;
}

TEST(ParserCoreTest, SetTableRows) {
  const std::vector<int> rows[] = {
      /*  0 */ Kinds({EOF_, PRODUCTIONS, equal}),
      /*  1 */ AllTerminalsBut({COMPILER}),
      /*  2 */
      AllTerminalsBut({IGNORECASE, CHARACTERS, TOKENS, PRAGMAS, COMMENTS, IGNORE, PRODUCTIONS}),
      /*  3 */
      Kinds({EOF_, ident, string, char_, PRODUCTIONS, equal, point, ANY, bar, WEAK, lpar, lbrack,
             lbrace, SYNC, IF, lparPoint}),
      /*  4 */ Kinds({EOF_, ident, PRODUCTIONS, equal, END}),
      /*  5 */ Kinds({COMMENTS, TO, NESTED, IGNORE, PRODUCTIONS, point, rpar, rbrack, rbrace}),
      /*  6 */ Kinds({ident, string, char_, lpar, lbrack, lbrace}),
      /*  7 */ AllTerminalsBut({greater}),
      /*  8 */ AllTerminalsBut({badString, greater}),
      /*  9 */ AllTerminalsBut({pointGreater}),
      /* 10 */ AllTerminalsBut({badString, pointGreater}),
      /* 11 */ AllTerminalsBut({pointRpar}),
      /* 12 */ AllTerminalsBut({badString, lparPoint, pointRpar}),
      /* 13 */ Kinds({point, rpar, rbrack, rbrace}),
      /* 14 */
      Kinds({ident, string, char_, point, ANY, bar, WEAK, lpar, rpar, lbrack, rbrack, lbrace,
             rbrace, SYNC, IF, lparPoint}),
      /* 15 */
      Kinds({ident, string, char_, ANY, WEAK, lpar, lbrack, lbrace, SYNC, IF, lparPoint}),
      /* 16 */ Kinds({ident, string, char_, ANY, WEAK, lpar, lbrack, lbrace, SYNC, lparPoint}),
      /* 17 */ Kinds({point, bar, rpar, rbrack, rbrace}),
      /* 18 */ AllTerminalsBut({rpar}),
  };
  static_assert(std::size(rows) == kParserSetRows);
  for (int r = 0; r < kParserSetRows; ++r) {
    for (int k = 0; k < TokenKind::count; ++k) {
      const bool expected = std::find(rows[r].begin(), rows[r].end(), k) != rows[r].end();
      EXPECT_EQ(ParserSets[r][k] != 0, expected) << "row " << r << ", kind " << k;
      EXPECT_LE(ParserSets[r][k], 1) << "row " << r << ", kind " << k;
    }
  }
}

TEST(ParserCoreTest, NewParserHoldsNothingYet) {
  Scanner scanner(nullptr, 0, std::cout);
  Parser parser(&scanner, std::cout);
  EXPECT_EQ(parser.maxTerminal, 41);
  EXPECT_EQ(parser.dummyToken, nullptr);
  EXPECT_EQ(parser.errorDistance, 2);
  EXPECT_EQ(parser.minErrorDistance, 2);
  EXPECT_EQ(parser.scanner, &scanner);
  ASSERT_NE(parser.errors, nullptr);
  EXPECT_EQ(parser.errors->count, 0);
  EXPECT_EQ(parser.t, nullptr);
  EXPECT_EQ(parser.la, nullptr);
  EXPECT_TRUE(parser.spans.empty());
}

TEST(ParserCoreTest, ErrorRecovery) {
  const ParseCase cases[] = {
      {"the first error is printed even at the first token",
       "",
       {},
       ErrorLine(1, 1, "\"COMPILER\" expected")},
      // An error at each of CHARACTERS, x and y, one Advance apart: every suppressed report
      // starts the count again, so the one at y stays silent too.
      {"of errors one token apart only the first is printed",
       "COMPILER G TOKENS CHARACTERS x y PRODUCTIONS END G .",
       {},
       ErrorLine(1, 19, "this symbol not expected in Vesk")},
      {"an error one token after the previous one is suppressed",
       "COMPILER G CHARACTERS a = . . PRODUCTIONS END G .",
       {{22, 23, kSetName}, {26, 25, kSimSet}},
       ErrorLine(1, 27, "invalid SimSet")},
      {"an error two tokens after the previous one is printed",
       "COMPILER G CHARACTERS a = . b . PRODUCTIONS END G .",
       {{22, 23, kSetName}, {26, 25, kSimSet}, {28, 29, kSetName}, {30, 29, kSimSet}},
       ErrorLine(1, 27, "invalid SimSet") + ErrorLine(1, 31, "\"=\" expected")},
      {"a weak terminal missing at the end stops skipping at EOF",
       "COMPILER G PRODUCTIONS A",
       {},
       ErrorLine(1, 25, "\"=\" expected")},
      {"a missing weak terminal skips up to its follow set",
       "COMPILER G PRODUCTIONS A + + B . END G .",
       {{29, 30, kIdentSymbol}},
       ErrorLine(1, 26, "\"=\" expected")},
      {"a missing weak period skips up to the next rule",
       "COMPILER G PRODUCTIONS A = B ) ) C = D . END G .",
       {{27, 28, kIdentSymbol}, {37, 38, kIdentSymbol}},
       ErrorLine(1, 30, "\".\" expected")},
      {"a missing separator skips up to its sync set and the repetition goes on",
       "COMPILER G PRODUCTIONS A = B + + C . END G .",
       {{27, 28, kIdentSymbol}, {33, 34, kIdentSymbol}},
       ErrorLine(1, 30, "\"|\" expected")},
      // Skipping stops at the "." of the repeat-follow set, outside the sync set: the repetition
      // ends there rather than demanding one more term.
      {"a missing separator skips up to the end of the repetition",
       "COMPILER G TOKENS a = b + + + . PRODUCTIONS END G .",
       {{18, 19, kIdentSymbol},
        {18, 19, kTokenName},
        {22, 23, kIdentSymbol},
        {22, 29, kTokenDefinition}},
       ErrorLine(1, 25, "\"|\" expected")},
      // Two tokens were skipped, so the missing "." at the end is reported as well.
      {"a missing separator skips up to the end of the text",
       "COMPILER G PRODUCTIONS A = B + +",
       {{27, 28, kIdentSymbol}},
       ErrorLine(1, 30, "\"|\" expected") + ErrorLine(1, 33, "\".\" expected")},
  };
  for (const ParseCase& c : cases) ExpectParse(c);
}

// Replaces each "@" of a template by three bytes: blanks, or a pragma and a blank.
std::string FillSlots(const std::string& pattern, const char* slot) {
  std::string text;
  for (char c : pattern) text += c == '@' ? std::string(slot) : std::string(1, c);
  return text;
}

TEST(ParserCoreTest, PragmasChangeNeitherMessagesNorSpans) {
  const std::string patterns[] = {
      "@COMPILER G@@ TOKENS t = x@ . (. y .)@PRODUCTIONS A = B@@@ IF ( x@ ) C . END G .@",
      // A pragma is no token for the distance rule: the error at the second "." stays silent.
      "COMPILER G CHARACTERS a = .@@ . PRODUCTIONS END G .",
      "COMPILER G CHARACTERS a = . b@ . PRODUCTIONS END G .",
      "COMPILER G PRODUCTIONS A = (. x@",
  };
  for (const std::string& pattern : patterns) {
    SCOPED_TRACE(pattern);
    const ParseResult plain = ParseText(FillSlots(pattern, "   "));
    const ParseResult withPragmas = ParseText(FillSlots(pattern, "$p "));
    EXPECT_FALSE(plain.spans.empty());
    EXPECT_FALSE(plain.output.empty());
    EXPECT_EQ(withPragmas.spans, plain.spans);
    EXPECT_EQ(withPragmas.output, plain.output);
  }
}

int32_t ErrorDistanceAfterParse(const std::string& text) {
  Scanner scanner(reinterpret_cast<const unsigned char*>(text.data()),
                  static_cast<int32_t>(text.size()), std::cout);
  Parser parser(&scanner, std::cout);
  parser.Parse();
  return parser.errorDistance;
}

TEST(ParserCoreTest, ErrorDistanceGrowsByOnePerConsumedTokenWhateverThePragmas) {
  // 2 at construction, then one per Advance: the first lookahead, six tokens and the EOF.
  EXPECT_EQ(ErrorDistanceAfterParse("COMPILER G PRODUCTIONS END G ."), 10);
  EXPECT_EQ(ErrorDistanceAfterParse("$a COMPILER $b$c G PRODUCTIONS END $d G . $e"), 10);
}

TEST(ParserCoreTest, AfterPragmasTheLastTokenIsACopyInTheDummyToken) {
  // The text goes on after the grammar's "." so the parse stops with t right after pragmas.
  const std::string text = "COMPILER G PRODUCTIONS END G\n  . $a $b$c x";
  Scanner scanner(reinterpret_cast<const unsigned char*>(text.data()),
                  static_cast<int32_t>(text.size()), std::cout);
  Parser parser(&scanner, std::cout);
  testing::internal::CaptureStdout();
  parser.Parse();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), ErrorLine(2, 13, "EOF expected"));

  ASSERT_EQ(parser.t, parser.dummyToken);
  EXPECT_EQ(parser.t->kind, point);
  EXPECT_EQ(parser.t->pos, 31);
  EXPECT_EQ(parser.t->line, 2);
  EXPECT_EQ(parser.t->col, 3);
  EXPECT_STREQ(parser.t->val, ".");
  EXPECT_EQ(parser.t->next, nullptr);
  EXPECT_EQ(parser.la->kind, ident);
  EXPECT_STREQ(parser.la->val, "x");
}

TEST(ParserCoreTest, DummyTokenKeepsItsTextWhenNoPragmaFollowsARealToken) {
  // A pragma before the first token follows the dummy token itself, which is not copied.
  for (const std::string text : {"COMPILER G PRODUCTIONS END G .", "$a$b COMPILER G", ""}) {
    SCOPED_TRACE(text);
    Scanner scanner(reinterpret_cast<const unsigned char*>(text.data()),
                    static_cast<int32_t>(text.size()), std::cout);
    Parser parser(&scanner, std::cout);
    testing::internal::CaptureStdout();
    parser.Parse();
    testing::internal::GetCapturedStdout();
    ASSERT_NE(parser.dummyToken, nullptr);
    EXPECT_EQ(parser.dummyToken->kind, EOF_);
    EXPECT_EQ(parser.dummyToken->pos, 0);
    EXPECT_STREQ(parser.dummyToken->val, "Dummy Token");
  }
}

}  // namespace
