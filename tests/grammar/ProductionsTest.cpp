// The productions of the grammar language: which elements get colour spans, their exact
// ranges and order, and the syntax errors printed on the way.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>

#include "ParseResult.h"
#include "TokenLayout.h"

namespace {
using namespace SpanColor;

// Each case gives a name, a text laid out from tokens at set byte offsets, the spans in the order
// they are appended, and the exact output. A span runs from its element's first token to the byte
// before the next token. For example, '0'..'9' starts at 26 and the period after it sits at 34, so
// its span is 26 to 33. An element without tokens ends one before its start, as in {26, 25,
// kSimSet}. Enclosed spans come first, so a token definition follows the symbols inside it. Error
// columns are offsets plus one.
TEST(ProductionsTest, WorkedExamples) {
  // clang-format off
  const ParseCase cases[] = {
      {"character set",
       LayOut({{"COMPILER", 0}, {"G", 9}, {"CHARACTERS", 11}, {"d", 22}, {"=", 24}, {"'0'", 26},
               {"..", 29}, {"'9'", 31}, {".", 34}, {"PRODUCTIONS", 36}, {"G", 48}, {"=", 50},
               {"d", 52}, {".", 53}, {"END", 55}, {"G", 59}, {".", 60}},
              61),
       {{22, 23, kSetName}, {26, 33, kSimSet}, {52, 52, kIdentSymbol}},
       ""},
      {"token declaration",
       LayOut({{"COMPILER", 0}, {"G", 9}, {"TOKENS", 11}, {"num", 18}, {"=", 22}, {"digit", 24},
               {"{", 30}, {"digit", 31}, {"}", 36}, {".", 37}, {"PRODUCTIONS", 39}, {"G", 51},
               {"=", 53}, {"num", 55}, {".", 58}, {"END", 60}, {"G", 64}, {".", 65}},
              66),
       {{18, 21, kIdentSymbol}, {18, 21, kTokenName}, {24, 29, kIdentSymbol},
        {31, 35, kIdentSymbol}, {24, 36, kTokenDefinition}, {55, 57, kIdentSymbol}},
       ""},
      {"attributes, resolver, semantic action, WEAK",
       LayOut({{"COMPILER", 0}, {"G", 9}, {"PRODUCTIONS", 11}, {"G", 23}, {"<", 24}, {"x", 25},
               {">", 26}, {"=", 28}, {"IF", 30}, {"(", 32}, {"a", 33}, {"(", 34}, {"b", 35},
               {")", 36}, {")", 37}, {"'s'", 39}, {"(.", 43}, {"f", 46}, {"(", 47}, {")", 48},
               {";", 49}, {".)", 51}, {"WEAK", 54}, {"b", 59}, {"<.", 60}, {"y", 62},
               {".>", 63}, {".", 66}, {"END", 68}, {"G", 72}, {".", 73}},
              74),
       {{24, 27, kAttrDecl}, {30, 38, kResolver}, {39, 42, kLiteralSymbol}, {43, 53, kSemText},
        {59, 59, kIdentSymbol}, {60, 65, kAttribs}},
       ""},
      {"semantic action after a token declaration",
       LayOut({{"COMPILER", 0}, {"G", 9}, {"TOKENS", 11}, {"t", 18}, {"=", 20}, {"x", 22},
               {".", 23}, {"(.", 25}, {"y", 28}, {".)", 30}, {"PRODUCTIONS", 33}, {"A", 45},
               {"=", 47}, {"B", 49}, {".", 50}, {"END", 52}, {"G", 56}, {".", 57}},
              58),
       {{18, 19, kIdentSymbol}, {18, 19, kTokenName}, {22, 22, kIdentSymbol},
        {22, 22, kTokenDefinition}, {25, 32, kSemText}, {25, 32, kTokenDefinition},
        {49, 49, kIdentSymbol}},
       ""},
      {"a resolver in the middle of a sequence starts a new alternative",
       LayOut({{"COMPILER", 0}, {"G", 9}, {"PRODUCTIONS", 11}, {"A", 23}, {"=", 25}, {"B", 27},
               {"IF", 29}, {"(", 31}, {"x", 32}, {")", 33}, {"C", 35}, {".", 36}, {"END", 38},
               {"G", 42}, {".", 43}},
              44),
       {{27, 28, kIdentSymbol}, {29, 34, kResolver}, {35, 35, kIdentSymbol}},
       ErrorLine(1, 30, "\"|\" expected")},
      {"a text ending inside a rule",
       LayOut({{"COMPILER", 0}, {"G", 9}, {"PRODUCTIONS", 11}, {"A", 23}, {"=", 25}, {"B", 27}},
              28),
       {{27, 27, kIdentSymbol}},
       ErrorLine(1, 29, "\"|\" expected")},
      {"an unclosed semantic action runs to the end of the text",
       LayOut({{"COMPILER", 0}, {"G", 9}, {"PRODUCTIONS", 11}, {"A", 23}, {"=", 25}, {"(.", 27},
               {"x", 30}},
              31),
       {{27, 30, kSemText}},
       ErrorLine(1, 32, "\".)\" expected")},
      {"sections out of order",
       LayOut({{"COMPILER", 0}, {"G", 9}, {"TOKENS", 11}, {"CHARACTERS", 18}, {"x", 29},
               {"=", 31}, {"y", 33}, {".", 34}, {"PRODUCTIONS", 36}, {"END", 48}, {"G", 52},
               {".", 53}}),
       {},
       ErrorLine(1, 19, "this symbol not expected in Vesk")},
      {"a missing period in a token definition",
       LayOut({{"COMPILER", 0}, {"G", 9}, {"TOKENS", 11}, {"a", 18}, {"=", 20}, {"b", 22},
               {"c", 24}, {"=", 26}, {"d", 28}, {".", 29}, {"PRODUCTIONS", 31}, {"END", 43},
               {"G", 47}, {".", 48}}),
       {{18, 19, kIdentSymbol}, {18, 19, kTokenName}, {22, 23, kIdentSymbol},
        {24, 25, kIdentSymbol}, {22, 25, kTokenDefinition}},
       ErrorLine(1, 27, "\"|\" expected")},
      {"comment declarations colour their symbols only",
       LayOut({{"COMPILER", 0}, {"G", 9}, {"COMMENTS", 11}, {"FROM", 20}, {"\"/*\"", 25},
               {"TO", 30}, {"\"*/\"", 33}, {"NESTED", 38}, {"COMMENTS", 45}, {"FROM", 54},
               {"\"//\"", 59}, {"TO", 64}, {"lf", 67}, {"PRODUCTIONS", 70}, {"END", 82},
               {"G", 86}, {".", 87}}),
       {{25, 29, kLiteralSymbol}, {33, 37, kLiteralSymbol}, {59, 63, kLiteralSymbol},
        {67, 69, kIdentSymbol}},
       ""},
      {"an empty text", "", {}, ErrorLine(1, 1, "\"COMPILER\" expected")},
      {"a text without COMPILER",
       LayOut({{"A", 0}, {"=", 2}, {"B", 4}, {".", 6}, {"END", 8}}, 11),
       {},
       ErrorLine(1, 12, "\"COMPILER\" expected")},
      {"a text going on after the grammar's period",
       LayOut({{"COMPILER", 0}, {"G", 9}, {"PRODUCTIONS", 11}, {"END", 23}, {"G", 27},
               {".", 29}, {"x", 31}, {"y", 33}}),
       {},
       ErrorLine(1, 32, "EOF expected")},
      {"a simple set beginning with a wrong token gets an empty span",
       LayOut({{"COMPILER", 0}, {"G", 9}, {"CHARACTERS", 11}, {"d", 22}, {"=", 24}, {".", 26},
               {"PRODUCTIONS", 28}, {"END", 40}, {"G", 44}, {".", 45}}),
       {{22, 23, kSetName}, {26, 25, kSimSet}},
       ErrorLine(1, 27, "invalid SimSet")},
      {"WEAK followed by no symbol still parses the attributes",
       LayOut({{"COMPILER", 0}, {"G", 9}, {"PRODUCTIONS", 11}, {"A", 23}, {"=", 25},
               {"WEAK", 27}, {"<.", 32}, {"y", 35}, {".>", 37}, {".", 40}, {"END", 42},
               {"G", 46}, {".", 47}}),
       {{32, 39, kAttribs}},
       ErrorLine(1, 33, "invalid Sym")},
      {"a resolver followed by the end of its alternative",
       LayOut({{"COMPILER", 0}, {"G", 9}, {"PRODUCTIONS", 11}, {"A", 23}, {"=", 25}, {"IF", 27},
               {"(", 30}, {"x", 31}, {")", 32}, {".", 34}, {"END", 36}, {"G", 40}, {".", 41}}),
       {{27, 33, kResolver}},
       ErrorLine(1, 35, "invalid Factor")},
      {"empty alternatives",
       LayOut({{"COMPILER", 0}, {"G", 9}, {"PRODUCTIONS", 11}, {"A", 23}, {"=", 25}, {".", 27},
               {"B", 29}, {"=", 31}, {"|", 33}, {"C", 35}, {".", 37}, {"D", 39}, {"=", 41},
               {"(", 43}, {")", 45}, {"[", 47}, {"]", 49}, {"|", 51}, {".", 53}, {"END", 55},
               {"G", 59}, {".", 60}}),
       {{35, 36, kIdentSymbol}},
       ""},
  };
  // clang-format on
  for (const ParseCase& c : cases) ExpectParse(c);
}

// The texts here are plain strings, so offsets are byte indices into them. In the first case "a"
// is at 18 and the stray "b" at 20. That gives "a" the span 18 to 19 and the error column 21, and
// the stray "c" after it draws no second message.
TEST(ProductionsTest, FurtherElementsAndErrors) {
  const ParseCase cases[] = {
      {"each stray token after a token's name is skipped with one message",
       "COMPILER G TOKENS a b c = x . PRODUCTIONS END G .",
       {{18, 19, kIdentSymbol},
        {18, 19, kTokenName},
        {26, 27, kIdentSymbol},
        {26, 27, kTokenDefinition}},
       ErrorLine(1, 21, "this symbol not expected in TokenDecl")},
      {"a term that cannot begin",
       "COMPILER G PRODUCTIONS A = + B . END G .",
       {{29, 30, kIdentSymbol}},
       ErrorLine(1, 28, "invalid Term")},
      {"an empty token definition",
       "COMPILER G TOKENS a = . PRODUCTIONS END G .",
       {{18, 19, kIdentSymbol}, {18, 19, kTokenName}, {22, 21, kTokenDefinition}},
       ErrorLine(1, 23, "invalid TokenFactor")},
      {"attributes pass over nested \"<\" and a \">\" inside a string",
       "COMPILER G PRODUCTIONS A < x < \">\" y > = B < . z > . END G .",
       {{25, 38, kAttrDecl}, {41, 42, kIdentSymbol}, {43, 50, kAttribs}},
       ""},
      {"a cut-off string inside attributes and a semantic action is passed over",
       "COMPILER G PRODUCTIONS A < \"x\n > (. \"y\n .) = B . END G .",
       {{25, 32, kAttrDecl}, {33, 42, kSemText}, {45, 46, kIdentSymbol}},
       ""},
      {"a semantic action ends at the first \".)\"",
       "COMPILER G PRODUCTIONS A = (. a (. b .) C . END G .",
       {{27, 39, kSemText}, {40, 41, kIdentSymbol}},
       ""},
      {"a resolver's condition runs to its matching parenthesis",
       "COMPILER G PRODUCTIONS A = IF ( ( a ) . ( b ) ) B . END G .",
       {{27, 47, kResolver}, {48, 49, kIdentSymbol}},
       ""},
      {"a token definition with CONTEXT",
       "COMPILER G TOKENS a = b CONTEXT ( c ) . PRODUCTIONS END G .",
       {{18, 19, kIdentSymbol},
        {18, 19, kTokenName},
        {22, 23, kIdentSymbol},
        {34, 35, kIdentSymbol},
        {22, 37, kTokenDefinition}},
       ""},
      {"character sets joined by \"+\" and \"-\", and ignored characters",
       "COMPILER G IGNORECASE CHARACTERS a = ANY - \"x\" + b . b = 'a' .. 'z' . "
       "IGNORE a + 'c' PRODUCTIONS END G .",
       {{33, 34, kSetName},
        {37, 40, kSimSet},
        {43, 46, kSimSet},
        {49, 50, kSimSet},
        {53, 54, kSetName},
        {57, 67, kSimSet},
        {77, 78, kSimSet},
        {81, 84, kSimSet}},
       ""},
      {"a pragma declaration with alternatives, groups and an action",
       "COMPILER G PRAGMAS \"p\" = 'q' | ( r ) [ s ] { t } . (. u .) PRODUCTIONS END G .",
       {{19, 22, kLiteralSymbol},
        {19, 22, kTokenName},
        {25, 28, kLiteralSymbol},
        {33, 34, kIdentSymbol},
        {39, 40, kIdentSymbol},
        {45, 46, kIdentSymbol},
        {25, 48, kTokenDefinition},
        {51, 58, kSemText},
        {51, 58, kTokenDefinition}},
       ""},
      {"a rule with attributes and an action before its \"=\"",
       "COMPILER G PRODUCTIONS A <. x .> (. y .) = [ B ] { 'c' } ( SYNC ANY ) . END G .",
       {{25, 32, kAttrDecl}, {33, 40, kSemText}, {45, 46, kIdentSymbol}, {51, 54, kLiteralSymbol}},
       ""},
      {"tokens before COMPILER and after the grammar's name pass silently",
       "x ( COMPILER G y z PRODUCTIONS END G .",
       {},
       ""},
  };
  for (const ParseCase& c : cases) ExpectParse(c);
}

// Builds the scanner and parser directly rather than going through ParseText, so the parser's
// lookahead can be read once Parse returns. The lookahead left behind is the first token after the
// grammar's period, "x" at 31, not "y" at 33.
TEST(ProductionsTest, TokensAfterTheGrammarAreNotRead) {
  const std::string text = "COMPILER G PRODUCTIONS END G . x y";
  // The scanner and parser both print to std::cout here, and capture starts only just before
  // Parse, so the comparison covers only what the parse prints.
  Scanner scanner(reinterpret_cast<const unsigned char*>(text.data()),
                  static_cast<int32_t>(text.size()), std::cout);
  Parser parser(&scanner, std::cout);
  testing::internal::CaptureStdout();
  parser.Parse();
  // Column 32 is the offset 31 of "x" plus one.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), ErrorLine(1, 32, "EOF expected"));
  EXPECT_EQ(parser.la->kind, TokenKind::ident);
  EXPECT_EQ(parser.la->pos, 31);
}

// Reads a sample grammar from the directory given by GRAMMARS_DIR. Binary mode keeps every byte,
// line endings included, so offsets found in the returned text match the ones the parser reports.
// A file that fails to open marks the test failed but lets it go on.
std::string ReadGrammar(const std::string& name) {
  std::ifstream in(std::string(GRAMMARS_DIR) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Parses each sample grammar whole and checks that it prints nothing and yields at least minSpans
// spans. It also checks that the first span is the name of its first character set, that it holds
// exactly the listed number of resolver spans, and that every span stays inside the text.
TEST(ProductionsTest, SampleGrammarsParseWithoutErrors) {
  const struct {
    const char* file;
    std::string firstSetName;  // the first span is the name of the first character set
    // Exact count of kResolver spans expected.
    size_t resolvers;
    // A lower bound only, not an exact span count.
    size_t minSpans;
  } grammars[] = {
      {"calc.atg", "letter    ", 1, 200},
      {"json.atg", "digit    ", 0, 100},
  };
  for (const auto& g : grammars) {
    // Tags every failure in this pass with the grammar file's name.
    SCOPED_TRACE(g.file);
    const std::string text = ReadGrammar(g.file);
    // The result carries the spans, the printed lines and the error count of one whole parse.
    const ParseResult result = ParseText(text);
    EXPECT_EQ(result.output, "");
    // ASSERT so that front() below never runs on an empty vector; it returns from the whole test,
    // so the grammars after a failing one are not checked.
    ASSERT_GE(result.spans.size(), g.minSpans);

    // Finds the set's name at the start of a line indented by two spaces, then skips the newline
    // and the spaces. firstSetName carries its trailing blanks because a span stretches to the
    // byte before the next token. If that newline is at 100, "letter    " spans 103 to 112 and "="
    // sits at 113.
    const int32_t nameStart = static_cast<int32_t>(text.find("\n  " + g.firstSetName + "=")) + 3;
    // Compared as a whole SYNTOBJ, so start, end and the kSetName colour must all match.
    EXPECT_EQ(result.spans.front(),
              (SYNTOBJ{nameStart, nameStart + static_cast<int32_t>(g.firstSetName.size()) - 1,
                       kSetName}));
    // calc.atg must give exactly one resolver span and json.atg none.
    EXPECT_EQ(
        static_cast<size_t>(std::count_if(result.spans.begin(), result.spans.end(),
                                          [](const SYNTOBJ& s) { return s.clrText == kResolver; })),
        g.resolvers);
    for (const SYNTOBJ& span : result.spans) {
      EXPECT_LE(0, span.nStart);
      EXPECT_LE(span.nStart, span.nEnd);  // every element of a well-formed grammar has text
      // nEnd is inclusive, so it must be a valid index into the text.
      EXPECT_LT(span.nEnd, static_cast<int32_t>(text.size()));
    }
  }
}

// Compares as sets, so how often or in what order a colour appears does not matter, but a colour
// missing from or extra in the calculator grammar's spans fails the test. The printed output is
// not checked here.
TEST(ProductionsTest, CalculatorGrammarUsesEveryKindOfSpan) {
  const ParseResult result = ParseText(ReadGrammar("calc.atg"));
  std::set<uint32_t> colors;
  for (const SYNTOBJ& span : result.spans) colors.insert(span.clrText);
  EXPECT_EQ(colors,
            (std::set<uint32_t>{kSetName, kSimSet, kTokenName, kTokenDefinition, kAttrDecl,
                                kAttribs, kSemText, kResolver, kIdentSymbol, kLiteralSymbol}));
}

}  // namespace
