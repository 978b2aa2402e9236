// Tests of the scanner: token kinds and texts, positions (offset,
// line, column), blanks and line ends, comments, literals, symbols, and the end of the input.
//
// Kinds are written with the numbers of the token-kind table, not taken from the code's enum, so
// that a renumbering in the code shows up here.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Scanner.h"

using namespace std::string_literals;

namespace {

// Token kinds are written as plain numbers so that these tables check the numbering itself. Only
// the kinds the case tables use are named here; KindNumbering checks every kind against the enum.
constexpr int kEOF = 0, kIdent = 1, kNumber = 2, kString = 3, kBadString = 4, kChar = 5;
constexpr int kCOMPILER = 6, kIGNORECASE = 7, kTOKENS = 9, kIGNORE = 15, kPRODUCTIONS = 16;
constexpr int kEqual = 17, kPoint = 18, kEND = 19, kPlus = 20, kMinus = 21, kPointPoint = 22;
constexpr int kLess = 24, kGreater = 25, kLessPoint = 26, kPointGreater = 27, kBar = 28;
constexpr int kLpar = 30, kRpar = 31, kLbrack = 32, kRbrack = 33, kLbrace = 34, kRbrace = 35;
constexpr int kLparPoint = 39, kPointRpar = 40, kNoSym = 41, kDdt = 42;

// One scanned token as plain values, copied out of the scanner's record. Whole token lists can
// then be compared with == and printed through PrintTo when they differ.
struct Tok {
  int kind;
  int pos;
  int line;
  int col;
  std::string text;
  bool operator==(const Tok&) const = default;
};

// Makes a text readable in a failure message. Printable ASCII stays as it is, and every other
// byte, the backslash among them, becomes \xHH: CR gives \x0D, and 0xE9 gives hex[14] and hex[9],
// that is \xE9. Escaping the backslash keeps a real backslash from being read as the start of such
// an escape.
std::string Printable(const std::string& s) {
  std::string out;
  static const char* hex = "0123456789ABCDEF";
  for (unsigned char c : s) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// gtest finds this through argument-dependent lookup, so mismatched Tok vectors print as kind,
// offset, line, column and text rather than as raw bytes.
void PrintTo(const Tok& t, std::ostream* os) {
  *os << "{kind " << t.kind << ", pos " << t.pos << ", line " << t.line << ", col " << t.col
      << ", \"" << Printable(t.text) << "\"}";
}

// A null val becomes the text (null) instead of being passed to std::string, whose construction
// from a null pointer is undefined. Such a token then fails the comparison instead of crashing the
// test.
Tok Of(const Token* t) { return {t->kind, t->pos, t->line, t->col, t->val ? t->val : "(null)"}; }

// Every token up to and including the first EOF (at most `limit` tokens).
std::vector<Tok> ScanAll(const std::string& input, size_t limit = 100000) {
  // The scanner gets the bytes together with their length, so NUL bytes inside the std::string are
  // part of its input. The NUL cases show the scanner then ending the input at the first NUL, as
  // with a\0b giving EOF at offset 1.
  Scanner scanner(reinterpret_cast<const unsigned char*>(input.data()),
                  static_cast<int32_t>(input.size()), std::cout);
  std::vector<Tok> out;
  // limit bounds the loop for a scanner that never reaches EOF, so the test ends with a mismatch
  // instead of hanging.
  while (out.size() < limit) {
    const Token* t = scanner.TakeToken();
    if (t == nullptr) {
      ADD_FAILURE() << "TakeToken returned NULL";
      break;
    }
    // Every token must carry a text, EOF an empty one, and must come out of TakeToken with no next
    // token linked.
    EXPECT_NE(t->val, nullptr);
    EXPECT_EQ(t->next, nullptr);
    out.push_back(Of(t));
    // Stopping at the first EOF is what makes each expected list end in exactly one EOF token.
    if (t->kind == kEOF) break;
  }
  return out;
}

// One table row. The input is a std::string, so rows built with the s suffix may hold NUL bytes.
struct ScanCase {
  const char* name;
  std::string input;
  std::vector<Tok> expected;  // up to and including the first EOF
};

// Lets gtest print a parameter as its name and its escaped input instead of a byte dump.
void PrintTo(const ScanCase& c, std::ostream* os) {
  *os << c.name << ": \"" << Printable(c.input) << '"';
}

class ScannerCases : public testing::TestWithParam<ScanCase> {};

TEST_P(ScannerCases, Tokens) {
  const auto& c = GetParam();
  // The whole list is compared at once: the count of tokens and every token's kind, offset, line,
  // column and text must all match.
  EXPECT_EQ(ScanAll(c.input), c.expected) << "input \"" << Printable(c.input) << '"';
}

// Each row's name becomes the test's name, so names must be unique within a suite and hold only
// letters, digits and underscores.
std::string CaseName(const testing::TestParamInfo<ScanCase>& info) { return info.param.name; }

// ---- Blanks, line ends, end of input ---------------------------------------------------

INSTANTIATE_TEST_SUITE_P(
    ScannerBasics, ScannerCases,
    testing::Values(
        ScanCase{"Empty", "", {{kEOF, 0, 1, 1, ""}}},
        ScanCase{"OnlyBlanks", " \t ", {{kEOF, 3, 1, 4, ""}}},
        ScanCase{"Letter", "a", {{kIdent, 0, 1, 1, "a"}, {kEOF, 1, 1, 2, ""}}},
        ScanCase{"LfThenLetter",
                 "a\nb",
                 {{kIdent, 0, 1, 1, "a"}, {kIdent, 2, 2, 1, "b"}, {kEOF, 3, 2, 2, ""}}},
        ScanCase{"CrLfThenLetter",
                 "a\r\nb",
                 {{kIdent, 0, 1, 1, "a"}, {kIdent, 3, 2, 1, "b"}, {kEOF, 4, 2, 2, ""}}},
        ScanCase{"LoneCrThenLetter",
                 "a\rb",
                 {{kIdent, 0, 1, 1, "a"}, {kIdent, 2, 2, 1, "b"}, {kEOF, 3, 2, 2, ""}}},
        ScanCase{"CrCrLf",
                 "a\r\r\nb",
                 {{kIdent, 0, 1, 1, "a"}, {kIdent, 4, 3, 1, "b"}, {kEOF, 5, 3, 2, ""}}},
        ScanCase{"MixedLineEnds", "\n\r\n\rz", {{kIdent, 4, 4, 1, "z"}, {kEOF, 5, 4, 2, ""}}},
        ScanCase{"SeveralLf", "\n\n\nx", {{kIdent, 3, 4, 1, "x"}, {kEOF, 4, 4, 2, ""}}},
        ScanCase{"TwoLoneCr", "\r\rx", {{kIdent, 2, 3, 1, "x"}, {kEOF, 3, 3, 2, ""}}},
        ScanCase{"TabIsOneColumn", "\tA", {{kIdent, 1, 1, 2, "A"}, {kEOF, 2, 1, 3, ""}}},
        ScanCase{"TabsAndSpaces",
                 "a \t b\n\tc",
                 {{kIdent, 0, 1, 1, "a"},
                  {kIdent, 4, 1, 5, "b"},
                  {kIdent, 7, 2, 2, "c"},
                  {kEOF, 8, 2, 3, ""}}},
        ScanCase{"CrLfAtEnd", "a\r\n", {{kIdent, 0, 1, 1, "a"}, {kEOF, 3, 2, 1, ""}}},
        ScanCase{"LoneCrAtEnd", "a\r", {{kIdent, 0, 1, 1, "a"}, {kEOF, 2, 2, 1, ""}}},
        ScanCase{"LfAtEnd", "a\n", {{kIdent, 0, 1, 1, "a"}, {kEOF, 2, 2, 1, ""}}},
        ScanCase{"CrBeforeNulIsALineEnd", "a\r\0b"s, {{kIdent, 0, 1, 1, "a"}, {kEOF, 2, 2, 1, ""}}},
        ScanCase{"NulInTheMiddle", "a\0b"s, {{kIdent, 0, 1, 1, "a"}, {kEOF, 1, 1, 2, ""}}},
        ScanCase{"NulFirst", "\0abc"s, {{kEOF, 0, 1, 1, ""}}},
        ScanCase{"NulAfterBlank", "a \0 b"s, {{kIdent, 0, 1, 1, "a"}, {kEOF, 2, 1, 3, ""}}},
        ScanCase{"NulOnSecondLine", "a\n\0"s, {{kIdent, 0, 1, 1, "a"}, {kEOF, 2, 2, 1, ""}}},
        ScanCase{"FormFeed", "\f", {{kNoSym, 0, 1, 1, "\f"}, {kEOF, 1, 1, 2, ""}}},
        ScanCase{"VerticalTab",
                 "a\vb",
                 {{kIdent, 0, 1, 1, "a"},
                  {kNoSym, 1, 1, 2, "\v"},
                  {kIdent, 2, 1, 3, "b"},
                  {kEOF, 3, 1, 4, ""}}},
        ScanCase{"ControlBytes",
                 "\x01\x1F\x7F",
                 {{kNoSym, 0, 1, 1, "\x01"},
                  {kNoSym, 1, 1, 2, "\x1F"},
                  {kNoSym, 2, 1, 3, "\x7F"},
                  {kEOF, 3, 1, 4, ""}}},
        ScanCase{"OtherPunctuation",
                 "*;\\~",
                 {{kNoSym, 0, 1, 1, "*"},
                  {kNoSym, 1, 1, 2, ";"},
                  {kNoSym, 2, 1, 3, "\\"},
                  {kNoSym, 3, 1, 4, "~"},
                  {kEOF, 4, 1, 5, ""}}},
        ScanCase{"HighByteAlone", "\xC0", {{kNoSym, 0, 1, 1, "\xC0"}, {kEOF, 1, 1, 2, ""}}},
        ScanCase{"TwoHighBytes",
                 "\xFF\x80",
                 {{kNoSym, 0, 1, 1, "\xFF"}, {kNoSym, 1, 1, 2, "\x80"}, {kEOF, 2, 1, 3, ""}}},
        ScanCase{"ByteOrderMark",
                 "\xEF\xBB\xBF"
                 "COMPILER",
                 {{kNoSym, 0, 1, 1, "\xEF"},
                  {kNoSym, 1, 1, 2, "\xBB"},
                  {kNoSym, 2, 1, 3, "\xBF"},
                  {kCOMPILER, 3, 1, 4, "COMPILER"},
                  {kEOF, 11, 1, 12, ""}}},
        ScanCase{"SmallGrammar",
                 "COMPILER X\nPRODUCTIONS\n  X = \"a\" | 'b' .\nEND X.\n",
                 {{kCOMPILER, 0, 1, 1, "COMPILER"},
                  {kIdent, 9, 1, 10, "X"},
                  {kPRODUCTIONS, 11, 2, 1, "PRODUCTIONS"},
                  {kIdent, 25, 3, 3, "X"},
                  {kEqual, 27, 3, 5, "="},
                  {kString, 29, 3, 7, "\"a\""},
                  {kBar, 33, 3, 11, "|"},
                  {kChar, 35, 3, 13, "'b'"},
                  {kPoint, 39, 3, 17, "."},
                  {kEND, 41, 4, 1, "END"},
                  {kIdent, 45, 4, 5, "X"},
                  {kPoint, 46, 4, 6, "."},
                  {kEOF, 48, 5, 1, ""}}}),
    CaseName);

// ---- Comments --------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(
    ScannerComments, ScannerCases,
    testing::Values(
        ScanCase{"SlashAlone", "/", {{kNoSym, 0, 1, 1, "/"}, {kEOF, 1, 1, 2, ""}}},
        ScanCase{"LetterSlashLetter",
                 "a/b",
                 {{kIdent, 0, 1, 1, "a"},
                  {kNoSym, 1, 1, 2, "/"},
                  {kIdent, 2, 1, 3, "b"},
                  {kEOF, 3, 1, 4, ""}}},
        ScanCase{"SlashThenLf",
                 "/\nx",
                 {{kNoSym, 0, 1, 1, "/"}, {kIdent, 2, 2, 1, "x"}, {kEOF, 3, 2, 2, ""}}},
        ScanCase{"SlashThenCrLf",
                 "/\r\nx",
                 {{kNoSym, 0, 1, 1, "/"}, {kIdent, 3, 2, 1, "x"}, {kEOF, 4, 2, 2, ""}}},
        ScanCase{"SlashThenLoneCr",
                 "/\rx",
                 {{kNoSym, 0, 1, 1, "/"}, {kIdent, 2, 2, 1, "x"}, {kEOF, 3, 2, 2, ""}}},
        ScanCase{"SlashBlankStar",
                 "/ *",
                 {{kNoSym, 0, 1, 1, "/"}, {kNoSym, 2, 1, 3, "*"}, {kEOF, 3, 1, 4, ""}}},
        ScanCase{"SlashThenNul", "/\0x"s, {{kNoSym, 0, 1, 1, "/"}, {kEOF, 1, 1, 2, ""}}},
        ScanCase{"BlockCommentToEnd", "/* abc", {{kEOF, 6, 1, 7, ""}}},
        ScanCase{"LineCommentToEnd", "// abc", {{kEOF, 6, 1, 7, ""}}},
        ScanCase{"BlockCommentToEndOverLines", "/*\nab", {{kEOF, 5, 2, 3, ""}}},
        ScanCase{"OpenOnly", "/*", {{kEOF, 2, 1, 3, ""}}},
        ScanCase{"OpenThenStar", "/**", {{kEOF, 3, 1, 4, ""}}},
        ScanCase{"LineCommentEndsWithLf", "//x\n", {{kEOF, 4, 2, 1, ""}}},
        ScanCase{"LineCommentThenToken", "//c\nx", {{kIdent, 4, 2, 1, "x"}, {kEOF, 5, 2, 2, ""}}},
        ScanCase{"LineCommentCrLf", "//c\r\nx", {{kIdent, 5, 2, 1, "x"}, {kEOF, 6, 2, 2, ""}}},
        ScanCase{"LineCommentLoneCr", "//c\rx", {{kIdent, 4, 2, 1, "x"}, {kEOF, 5, 2, 2, ""}}},
        ScanCase{"TokenThenLineComment",
                 "a // c\nb",
                 {{kIdent, 0, 1, 1, "a"}, {kIdent, 7, 2, 1, "b"}, {kEOF, 8, 2, 2, ""}}},
        ScanCase{"LineCommentHoldsBlockOpen",
                 "// /* \nx",
                 {{kIdent, 7, 2, 1, "x"}, {kEOF, 8, 2, 2, ""}}},
        ScanCase{"LineCommentHoldsBlockClose",
                 "// */\nx",
                 {{kIdent, 6, 2, 1, "x"}, {kEOF, 7, 2, 2, ""}}},
        ScanCase{"TwoLineComments", "//a\n//b\nx", {{kIdent, 8, 3, 1, "x"}, {kEOF, 9, 3, 2, ""}}},
        ScanCase{"LineCommentNul", "// \0\nx"s, {{kEOF, 3, 1, 4, ""}}},
        ScanCase{"BlockOneLine", "/*x*/a", {{kIdent, 5, 1, 6, "a"}, {kEOF, 6, 1, 7, ""}}},
        ScanCase{"BlockEmpty", "/**/x", {{kIdent, 4, 1, 5, "x"}, {kEOF, 5, 1, 6, ""}}},
        ScanCase{"BlockRunOfAsterisks", "/***/x", {{kIdent, 5, 1, 6, "x"}, {kEOF, 6, 1, 7, ""}}},
        ScanCase{"BlockLongRunOfAsterisks",
                 "/* *****/x",
                 {{kIdent, 9, 1, 10, "x"}, {kEOF, 10, 1, 11, ""}}},
        ScanCase{
            "BlockBlankThenAsterisks", "/* **/x", {{kIdent, 6, 1, 7, "x"}, {kEOF, 7, 1, 8, ""}}},
        ScanCase{"SlashAfterOpenDoesNotClose",
                 "/*/ x */y",
                 {{kIdent, 8, 1, 9, "y"}, {kEOF, 9, 1, 10, ""}}},
        ScanCase{"SlashStarSlashAlone", "/*/", {{kEOF, 3, 1, 4, ""}}},
        ScanCase{"SlashStarSlashStarOpensNested",
                 "/*/**/*/x",
                 {{kIdent, 8, 1, 9, "x"}, {kEOF, 9, 1, 10, ""}}},
        ScanCase{"Nested", "/* a /* b */ c */x", {{kIdent, 17, 1, 18, "x"}, {kEOF, 18, 1, 19, ""}}},
        ScanCase{
            "NestedThreeDeep", "/*/*/**/*/*/x", {{kIdent, 12, 1, 13, "x"}, {kEOF, 13, 1, 14, ""}}},
        ScanCase{"NestedNotClosed", "/* /* */ x", {{kEOF, 10, 1, 11, ""}}},
        ScanCase{
            "BlockHoldsLineComment", "/* // */x", {{kIdent, 8, 1, 9, "x"}, {kEOF, 9, 1, 10, ""}}},
        ScanCase{"BlockSpanningLines", "/*\n\n*/a", {{kIdent, 6, 3, 3, "a"}, {kEOF, 7, 3, 4, ""}}},
        ScanCase{"BlockSpanningCrLf", "/*\r\n*/a", {{kIdent, 6, 2, 3, "a"}, {kEOF, 7, 2, 4, ""}}},
        ScanCase{"BlockSpanningLoneCr", "/*\r*/a", {{kIdent, 5, 2, 3, "a"}, {kEOF, 6, 2, 4, ""}}},
        ScanCase{"TokenBeforeBlockOverLines",
                 "ab/*\n\n*/ cd",
                 {{kIdent, 0, 1, 1, "ab"}, {kIdent, 9, 3, 4, "cd"}, {kEOF, 11, 3, 6, ""}}},
        ScanCase{"TwoBlocksOverLines",
                 "/*\n*/ /*\n*/a",
                 {{kIdent, 11, 3, 3, "a"}, {kEOF, 12, 3, 4, ""}}},
        ScanCase{
            "BlockThenLineComment", "/*\n*///c\na", {{kIdent, 9, 3, 1, "a"}, {kEOF, 10, 3, 2, ""}}},
        ScanCase{"BlockAtEndOverLines", "x/*\n\n*/", {{kIdent, 0, 1, 1, "x"}, {kEOF, 7, 3, 3, ""}}},
        ScanCase{"NestedOverLines",
                 "/*\n/*\n*/\n*/\nz",
                 {{kIdent, 12, 5, 1, "z"}, {kEOF, 13, 5, 2, ""}}},
        ScanCase{"BlockNul", "/* \0 */x"s, {{kEOF, 3, 1, 4, ""}}},
        ScanCase{"BlockOverLinesThenBlanks",
                 "/*\n*/  \t x",
                 {{kIdent, 9, 2, 7, "x"}, {kEOF, 10, 2, 8, ""}}},
        ScanCase{"LineCommentThenIndent",
                 "//ab\r\n \t\tx",
                 {{kIdent, 9, 2, 4, "x"}, {kEOF, 10, 2, 5, ""}}},
        ScanCase{"BlockCommentLongLines",
                 "/* abc def\r\n ghi *** / jkl\r\n*/y",
                 {{kIdent, 30, 3, 3, "y"}, {kEOF, 31, 3, 4, ""}}},
        ScanCase{"BlockCommentHighBytes",
                 "/*\xC0\xFF\x01\t*/z",
                 {{kIdent, 8, 1, 9, "z"}, {kEOF, 9, 1, 10, ""}}},
        ScanCase{"CommentsBetweenTokens",
                 "a/**/b//\nc",
                 {{kIdent, 0, 1, 1, "a"},
                  {kIdent, 5, 1, 6, "b"},
                  {kIdent, 9, 2, 1, "c"},
                  {kEOF, 10, 2, 2, ""}}}),
    CaseName);

// ---- Character literals ----------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(
    ScannerChars, ScannerCases,
    testing::Values(
        ScanCase{"Plain", "'a'", {{kChar, 0, 1, 1, "'a'"}, {kEOF, 3, 1, 4, ""}}},
        ScanCase{"Blank", "' '", {{kChar, 0, 1, 1, "' '"}, {kEOF, 3, 1, 4, ""}}},
        ScanCase{"DoubleQuote", "'\"'", {{kChar, 0, 1, 1, "'\"'"}, {kEOF, 3, 1, 4, ""}}},
        ScanCase{"HighByte", "'\xE9'", {{kChar, 0, 1, 1, "'\xE9'"}, {kEOF, 3, 1, 4, ""}}},
        ScanCase{"Tab", "'\t'", {{kChar, 0, 1, 1, "'\t'"}, {kEOF, 3, 1, 4, ""}}},
        ScanCase{"ControlByte", "'\x01'", {{kChar, 0, 1, 1, "'\x01'"}, {kEOF, 3, 1, 4, ""}}},
        ScanCase{"Escape", "'\\n'", {{kChar, 0, 1, 1, "'\\n'"}, {kEOF, 4, 1, 5, ""}}},
        ScanCase{"EscapedQuote", "'\\''", {{kChar, 0, 1, 1, "'\\''"}, {kEOF, 4, 1, 5, ""}}},
        ScanCase{"EscapedBackslash", "'\\\\'", {{kChar, 0, 1, 1, "'\\\\'"}, {kEOF, 4, 1, 5, ""}}},
        ScanCase{"LowerHex", "'\\x4f'", {{kChar, 0, 1, 1, "'\\x4f'"}, {kEOF, 6, 1, 7, ""}}},
        ScanCase{"ManyHexDigits",
                 "'\\a1b2c3d4e5f6'",
                 {{kChar, 0, 1, 1, "'\\a1b2c3d4e5f6'"}, {kEOF, 15, 1, 16, ""}}},
        ScanCase{"UpperHexEndsEarly",
                 "'\\x4F'",
                 {{kNoSym, 0, 1, 1, "'\\x4"},
                  {kIdent, 4, 1, 5, "F"},
                  {kNoSym, 5, 1, 6, "'"},
                  {kEOF, 6, 1, 7, ""}}},
        ScanCase{"EscapeThenNonHex",
                 "'\\tx'",
                 {{kNoSym, 0, 1, 1, "'\\t"},
                  {kIdent, 3, 1, 4, "x"},
                  {kNoSym, 4, 1, 5, "'"},
                  {kEOF, 5, 1, 6, ""}}},
        ScanCase{"TwoLetters",
                 "'ab'",
                 {{kNoSym, 0, 1, 1, "'a"},
                  {kIdent, 2, 1, 3, "b"},
                  {kNoSym, 3, 1, 4, "'"},
                  {kEOF, 4, 1, 5, ""}}},
        ScanCase{"TwoQuotesAtEnd",
                 "''",
                 {{kNoSym, 0, 1, 1, "'"}, {kNoSym, 1, 1, 2, "'"}, {kEOF, 2, 1, 3, ""}}},
        ScanCase{"QuoteAlone", "'", {{kNoSym, 0, 1, 1, "'"}, {kEOF, 1, 1, 2, ""}}},
        ScanCase{"CutByEnd", "'a", {{kNoSym, 0, 1, 1, "'a"}, {kEOF, 2, 1, 3, ""}}},
        ScanCase{"BackslashAtEnd", "'\\", {{kNoSym, 0, 1, 1, "'\\"}, {kEOF, 2, 1, 3, ""}}},
        ScanCase{"EscapeAtEnd", "'\\x", {{kNoSym, 0, 1, 1, "'\\x"}, {kEOF, 3, 1, 4, ""}}},
        ScanCase{"BackslashTab",
                 "'\\\t'",
                 {{kNoSym, 0, 1, 1, "'\\"}, {kNoSym, 3, 1, 4, "'"}, {kEOF, 4, 1, 5, ""}}},
        ScanCase{"BackslashHighByte",
                 "'\\\xE9'",
                 {{kNoSym, 0, 1, 1, "'\\"},
                  {kNoSym, 2, 1, 3, "\xE9"},
                  {kNoSym, 3, 1, 4, "'"},
                  {kEOF, 4, 1, 5, ""}}},
        ScanCase{"LineEndInside",
                 "'\n'",
                 {{kNoSym, 0, 1, 1, "'"}, {kNoSym, 2, 2, 1, "'"}, {kEOF, 3, 2, 2, ""}}},
        ScanCase{"CrLfInside",
                 "'\r\n'",
                 {{kNoSym, 0, 1, 1, "'"}, {kNoSym, 3, 2, 1, "'"}, {kEOF, 4, 2, 2, ""}}},
        ScanCase{"NulInside", "'\0'"s, {{kNoSym, 0, 1, 1, "'"}, {kEOF, 1, 1, 2, ""}}},
        ScanCase{"TwoInARow",
                 "'a''b'",
                 {{kChar, 0, 1, 1, "'a'"}, {kChar, 3, 1, 4, "'b'"}, {kEOF, 6, 1, 7, ""}}}),
    CaseName);

// ---- Strings ---------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(
    ScannerStrings, ScannerCases,
    testing::Values(
        ScanCase{"Plain", "\"abc\"", {{kString, 0, 1, 1, "\"abc\""}, {kEOF, 5, 1, 6, ""}}},
        ScanCase{"Empty", "\"\"", {{kString, 0, 1, 1, "\"\""}, {kEOF, 2, 1, 3, ""}}},
        ScanCase{
            "EscapedQuote", "\"a\\\"b\"", {{kString, 0, 1, 1, "\"a\\\"b\""}, {kEOF, 6, 1, 7, ""}}},
        ScanCase{
            "EscapedBackslash", "\"\\\\\"", {{kString, 0, 1, 1, "\"\\\\\""}, {kEOF, 4, 1, 5, ""}}},
        ScanCase{
            "HighBytes", "\"\xC0\xFF\"", {{kString, 0, 1, 1, "\"\xC0\xFF\""}, {kEOF, 4, 1, 5, ""}}},
        ScanCase{"TabInside", "\"a\tb\"", {{kString, 0, 1, 1, "\"a\tb\""}, {kEOF, 5, 1, 6, ""}}},
        ScanCase{"CommentAndQuoteInside",
                 "\"/*'//\"",
                 {{kString, 0, 1, 1, "\"/*'//\""}, {kEOF, 7, 1, 8, ""}}},
        ScanCase{"CutByLf",
                 "\"ab\nc",
                 {{kBadString, 0, 1, 1, "\"ab\n"}, {kIdent, 4, 2, 1, "c"}, {kEOF, 5, 2, 2, ""}}},
        ScanCase{"CutByCrLf",
                 "\"ab\r\nc",
                 {{kBadString, 0, 1, 1, "\"ab\r"}, {kIdent, 5, 2, 1, "c"}, {kEOF, 6, 2, 2, ""}}},
        ScanCase{"CutByLoneCr",
                 "\"ab\rc",  // the lone CR is delivered as LF
                 {{kBadString, 0, 1, 1, "\"ab\n"}, {kIdent, 4, 2, 1, "c"}, {kEOF, 5, 2, 2, ""}}},
        ScanCase{"QuoteThenLf", "\"\n", {{kBadString, 0, 1, 1, "\"\n"}, {kEOF, 2, 2, 1, ""}}},
        ScanCase{"CutByEnd", "\"abc", {{kNoSym, 0, 1, 1, "\"abc"}, {kEOF, 4, 1, 5, ""}}},
        ScanCase{"QuoteAlone", "\"", {{kNoSym, 0, 1, 1, "\""}, {kEOF, 1, 1, 2, ""}}},
        ScanCase{"Byte02BeforeEnd",
                 "\"ab\x02",
                 {{kBadString, 0, 1, 1, "\"ab\x02"}, {kEOF, 4, 1, 5, ""}}},
        ScanCase{"Byte03BeforeEnd",
                 "\"ab\x03",
                 {{kBadString, 0, 1, 1, "\"ab\x03"}, {kEOF, 4, 1, 5, ""}}},
        ScanCase{"Bytes02And03BeforeEnd",
                 "\"\x02\x03",
                 {{kBadString, 0, 1, 1, "\"\x02\x03"}, {kEOF, 3, 1, 4, ""}}},
        ScanCase{"Byte02NotLast",
                 "\"a\x02"
                 "b",
                 {{kNoSym, 0, 1, 1,
                   "\"a\x02"
                   "b"},
                  {kEOF, 4, 1, 5, ""}}},
        ScanCase{
            "Byte02ThenQuote", "\"a\x02\"", {{kString, 0, 1, 1, "\"a\x02\""}, {kEOF, 4, 1, 5, ""}}},
        ScanCase{
            "Byte03ThenLf", "\"a\x03\n", {{kBadString, 0, 1, 1, "\"a\x03\n"}, {kEOF, 4, 2, 1, ""}}},
        ScanCase{"Byte02ThenEscape",
                 "\"\x02\\n\"",
                 {{kString, 0, 1, 1, "\"\x02\\n\""}, {kEOF, 5, 1, 6, ""}}},
        ScanCase{"Byte02ThenNul",
                 "\"x\x02\0y"s,
                 {{kBadString, 0, 1, 1, "\"x\x02"}, {kEOF, 3, 1, 4, ""}}},
        ScanCase{"NulInside", "\"ab\0cd\""s, {{kNoSym, 0, 1, 1, "\"ab"}, {kEOF, 3, 1, 4, ""}}},
        ScanCase{"BackslashTab",
                 "\"a\\\tb\"",
                 {{kNoSym, 0, 1, 1, "\"a\\"},
                  {kIdent, 4, 1, 5, "b"},
                  {kNoSym, 5, 1, 6, "\""},
                  {kEOF, 6, 1, 7, ""}}},
        ScanCase{"BackslashHighByte",
                 "\"a\\\xE9\"",
                 {{kNoSym, 0, 1, 1, "\"a\\"},
                  {kNoSym, 3, 1, 4, "\xE9"},
                  {kNoSym, 4, 1, 5, "\""},
                  {kEOF, 5, 1, 6, ""}}},
        ScanCase{"BackslashLf", "\"a\\\n", {{kNoSym, 0, 1, 1, "\"a\\"}, {kEOF, 4, 2, 1, ""}}},
        ScanCase{"BackslashAtEnd", "\"a\\", {{kNoSym, 0, 1, 1, "\"a\\"}, {kEOF, 3, 1, 4, ""}}},
        ScanCase{"TwoStrings",
                 "\"a\"\"b\"",
                 {{kString, 0, 1, 1, "\"a\""}, {kString, 3, 1, 4, "\"b\""}, {kEOF, 6, 1, 7, ""}}}),
    CaseName);

// ---- Identifiers, keywords, numbers, pragmas -------------------------------------------

INSTANTIATE_TEST_SUITE_P(
    ScannerWords, ScannerCases,
    testing::Values(
        ScanCase{"Keyword", "COMPILER", {{kCOMPILER, 0, 1, 1, "COMPILER"}, {kEOF, 8, 1, 9, ""}}},
        ScanCase{
            "KeywordLowerCase", "compiler", {{kIdent, 0, 1, 1, "compiler"}, {kEOF, 8, 1, 9, ""}}},
        ScanCase{
            "KeywordMixedCase", "Compiler", {{kIdent, 0, 1, 1, "Compiler"}, {kEOF, 8, 1, 9, ""}}},
        ScanCase{"KeywordWithLetter",
                 "COMPILERX",
                 {{kIdent, 0, 1, 1, "COMPILERX"}, {kEOF, 9, 1, 10, ""}}},
        ScanCase{"KeywordWithDigit",
                 "COMPILER1",
                 {{kIdent, 0, 1, 1, "COMPILER1"}, {kEOF, 9, 1, 10, ""}}},
        ScanCase{
            "KeywordWithHighByte", "END\xC0", {{kIdent, 0, 1, 1, "END\xC0"}, {kEOF, 4, 1, 5, ""}}},
        ScanCase{"KeywordThenPoint",
                 "END.",
                 {{kEND, 0, 1, 1, "END"}, {kPoint, 3, 1, 4, "."}, {kEOF, 4, 1, 5, ""}}},
        ScanCase{"PrefixKeyword",
                 "IGNORE IGNORECASE",
                 {{kIGNORE, 0, 1, 1, "IGNORE"},
                  {kIGNORECASE, 7, 1, 8, "IGNORECASE"},
                  {kEOF, 17, 1, 18, ""}}},
        ScanCase{"TokensKeyword", "TOKENS", {{kTOKENS, 0, 1, 1, "TOKENS"}, {kEOF, 6, 1, 7, ""}}},
        ScanCase{"Underscore", "_x1", {{kIdent, 0, 1, 1, "_x1"}, {kEOF, 3, 1, 4, ""}}},
        ScanCase{"Byte01Inside",
                 "a\x01"
                 "b",
                 {{kIdent, 0, 1, 1,
                   "a\x01"
                   "b"},
                  {kEOF, 3, 1, 4, ""}}},
        ScanCase{"HighByteInside",
                 "ab\xC0"
                 "cd",
                 {{kIdent, 0, 1, 1,
                   "ab\xC0"
                   "cd"},
                  {kEOF, 5, 1, 6, ""}}},
        ScanCase{"HighByteFirst",
                 "\xC0"
                 "ab",
                 {{kNoSym, 0, 1, 1, "\xC0"}, {kIdent, 1, 1, 2, "ab"}, {kEOF, 3, 1, 4, ""}}},
        ScanCase{"Byte01First",
                 "\x01"
                 "ab",
                 {{kNoSym, 0, 1, 1, "\x01"}, {kIdent, 1, 1, 2, "ab"}, {kEOF, 3, 1, 4, ""}}},
        ScanCase{"DigitsThenLetters",
                 "123abc",
                 {{kNumber, 0, 1, 1, "123"}, {kIdent, 3, 1, 4, "abc"}, {kEOF, 6, 1, 7, ""}}},
        ScanCase{"LeadingZeros", "007", {{kNumber, 0, 1, 1, "007"}, {kEOF, 3, 1, 4, ""}}},
        ScanCase{"DecimalPoint",
                 "12.5",
                 {{kNumber, 0, 1, 1, "12"},
                  {kPoint, 2, 1, 3, "."},
                  {kNumber, 3, 1, 4, "5"},
                  {kEOF, 4, 1, 5, ""}}},
        ScanCase{"DigitThenHighByte",
                 "1\xC0",
                 {{kNumber, 0, 1, 1, "1"}, {kNoSym, 1, 1, 2, "\xC0"}, {kEOF, 2, 1, 3, ""}}},
        ScanCase{"IdentWithDigits", "a1b2", {{kIdent, 0, 1, 1, "a1b2"}, {kEOF, 4, 1, 5, ""}}},
        ScanCase{
            "IdentEndsInHighByte", "ab\xC0", {{kIdent, 0, 1, 1, "ab\xC0"}, {kEOF, 3, 1, 4, ""}}},
        ScanCase{"IdentThenLineEnd",
                 "ab\r\ncd\ref",
                 {{kIdent, 0, 1, 1, "ab"},
                  {kIdent, 4, 2, 1, "cd"},
                  {kIdent, 7, 3, 1, "ef"},
                  {kEOF, 9, 3, 3, ""}}},
        ScanCase{"IdentThenNul", "abc\0def"s, {{kIdent, 0, 1, 1, "abc"}, {kEOF, 3, 1, 4, ""}}},
        ScanCase{"NumberThenNul",
                 "12\0"
                 "34"s,
                 {{kNumber, 0, 1, 1, "12"}, {kEOF, 2, 1, 3, ""}}},
        ScanCase{"NumberThenLineEnd",
                 "12\r3\r\n4",
                 {{kNumber, 0, 1, 1, "12"},
                  {kNumber, 3, 2, 1, "3"},
                  {kNumber, 6, 3, 1, "4"},
                  {kEOF, 7, 3, 2, ""}}},
        ScanCase{"PragmaThenLoneCr",
                 "$ab\rx",
                 {{kDdt, 0, 1, 1, "$ab"}, {kIdent, 4, 2, 1, "x"}, {kEOF, 5, 2, 2, ""}}},
        ScanCase{"IdentLongerThanACopyChunk",
                 "abcdefghijklmnopqrst b",
                 {{kIdent, 0, 1, 1, "abcdefghijklmnopqrst"},
                  {kIdent, 21, 1, 22, "b"},
                  {kEOF, 22, 1, 23, ""}}},
        ScanCase{"KeywordThenSlash",
                 "END/x",
                 {{kEND, 0, 1, 1, "END"},
                  {kNoSym, 3, 1, 4, "/"},
                  {kIdent, 4, 1, 5, "x"},
                  {kEOF, 5, 1, 6, ""}}},
        ScanCase{"DollarAlone", "$", {{kDdt, 0, 1, 1, "$"}, {kEOF, 1, 1, 2, ""}}},
        ScanCase{"Pragma", "$abc", {{kDdt, 0, 1, 1, "$abc"}, {kEOF, 4, 1, 5, ""}}},
        ScanCase{"PragmaDigitFirst", "$1x", {{kDdt, 0, 1, 1, "$1x"}, {kEOF, 3, 1, 4, ""}}},
        ScanCase{
            "PragmaHighByte", "$\xC0\x01", {{kDdt, 0, 1, 1, "$\xC0\x01"}, {kEOF, 3, 1, 4, ""}}},
        ScanCase{"PragmaKeyword", "$END", {{kDdt, 0, 1, 1, "$END"}, {kEOF, 4, 1, 5, ""}}},
        ScanCase{"DollarBlank",
                 "$ a",
                 {{kDdt, 0, 1, 1, "$"}, {kIdent, 2, 1, 3, "a"}, {kEOF, 3, 1, 4, ""}}},
        ScanCase{
            "TwoDollars", "$$", {{kDdt, 0, 1, 1, "$"}, {kDdt, 1, 1, 2, "$"}, {kEOF, 2, 1, 3, ""}}},
        ScanCase{"PragmaThenPoint",
                 "$a.b",
                 {{kDdt, 0, 1, 1, "$a"},
                  {kPoint, 2, 1, 3, "."},
                  {kIdent, 3, 1, 4, "b"},
                  {kEOF, 4, 1, 5, ""}}}),
    CaseName);

// ---- Symbols ---------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(
    ScannerSymbols, ScannerCases,
    testing::Values(
        ScanCase{"Equal", "=", {{kEqual, 0, 1, 1, "="}, {kEOF, 1, 1, 2, ""}}},
        ScanCase{"Point", ".", {{kPoint, 0, 1, 1, "."}, {kEOF, 1, 1, 2, ""}}},
        ScanCase{"Plus", "+", {{kPlus, 0, 1, 1, "+"}, {kEOF, 1, 1, 2, ""}}},
        ScanCase{"Minus", "-", {{kMinus, 0, 1, 1, "-"}, {kEOF, 1, 1, 2, ""}}},
        ScanCase{"PointPoint", "..", {{kPointPoint, 0, 1, 1, ".."}, {kEOF, 2, 1, 3, ""}}},
        ScanCase{"Less", "<", {{kLess, 0, 1, 1, "<"}, {kEOF, 1, 1, 2, ""}}},
        ScanCase{"Greater", ">", {{kGreater, 0, 1, 1, ">"}, {kEOF, 1, 1, 2, ""}}},
        ScanCase{"LessPoint", "<.", {{kLessPoint, 0, 1, 1, "<."}, {kEOF, 2, 1, 3, ""}}},
        ScanCase{"PointGreater", ".>", {{kPointGreater, 0, 1, 1, ".>"}, {kEOF, 2, 1, 3, ""}}},
        ScanCase{"Bar", "|", {{kBar, 0, 1, 1, "|"}, {kEOF, 1, 1, 2, ""}}},
        ScanCase{"Lpar", "(", {{kLpar, 0, 1, 1, "("}, {kEOF, 1, 1, 2, ""}}},
        ScanCase{"Rpar", ")", {{kRpar, 0, 1, 1, ")"}, {kEOF, 1, 1, 2, ""}}},
        ScanCase{"Lbrack", "[", {{kLbrack, 0, 1, 1, "["}, {kEOF, 1, 1, 2, ""}}},
        ScanCase{"Rbrack", "]", {{kRbrack, 0, 1, 1, "]"}, {kEOF, 1, 1, 2, ""}}},
        ScanCase{"Lbrace", "{", {{kLbrace, 0, 1, 1, "{"}, {kEOF, 1, 1, 2, ""}}},
        ScanCase{"Rbrace", "}", {{kRbrace, 0, 1, 1, "}"}, {kEOF, 1, 1, 2, ""}}},
        ScanCase{"LparPoint", "(.", {{kLparPoint, 0, 1, 1, "(."}, {kEOF, 2, 1, 3, ""}}},
        ScanCase{"PointRpar", ".)", {{kPointRpar, 0, 1, 1, ".)"}, {kEOF, 2, 1, 3, ""}}},
        ScanCase{"PointBlankPoint",
                 ". .",
                 {{kPoint, 0, 1, 1, "."}, {kPoint, 2, 1, 3, "."}, {kEOF, 3, 1, 4, ""}}},
        ScanCase{"LessPointGreater",
                 "<.>",
                 {{kLessPoint, 0, 1, 1, "<."}, {kGreater, 2, 1, 3, ">"}, {kEOF, 3, 1, 4, ""}}},
        ScanCase{"LparBlankPoint",
                 "( .",
                 {{kLpar, 0, 1, 1, "("}, {kPoint, 2, 1, 3, "."}, {kEOF, 3, 1, 4, ""}}},
        ScanCase{"ThreePoints",
                 "...",
                 {{kPointPoint, 0, 1, 1, ".."}, {kPoint, 2, 1, 3, "."}, {kEOF, 3, 1, 4, ""}}},
        ScanCase{"LparPointRpar",
                 "(.)",
                 {{kLparPoint, 0, 1, 1, "(."}, {kRpar, 2, 1, 3, ")"}, {kEOF, 3, 1, 4, ""}}},
        ScanCase{"PointPointGreater",
                 "..>",
                 {{kPointPoint, 0, 1, 1, ".."}, {kGreater, 2, 1, 3, ">"}, {kEOF, 3, 1, 4, ""}}},
        ScanCase{"PointGreaterRpar",
                 ".>)",
                 {{kPointGreater, 0, 1, 1, ".>"}, {kRpar, 2, 1, 3, ")"}, {kEOF, 3, 1, 4, ""}}},
        ScanCase{"LessLessPoint",
                 "<<.",
                 {{kLess, 0, 1, 1, "<"}, {kLessPoint, 1, 1, 2, "<."}, {kEOF, 3, 1, 4, ""}}},
        ScanCase{"PointSlash",
                 "./",
                 {{kPoint, 0, 1, 1, "."}, {kNoSym, 1, 1, 2, "/"}, {kEOF, 2, 1, 3, ""}}},
        ScanCase{"PointThenComment",
                 "./**/.",
                 {{kPoint, 0, 1, 1, "."}, {kPoint, 5, 1, 6, "."}, {kEOF, 6, 1, 7, ""}}},
        ScanCase{"EqualPlusMinus",
                 "=+-",
                 {{kEqual, 0, 1, 1, "="},
                  {kPlus, 1, 1, 2, "+"},
                  {kMinus, 2, 1, 3, "-"},
                  {kEOF, 3, 1, 4, ""}}}),
    CaseName);

// ---- The token record and the kind numbering -------------------------------

TEST(ScannerTokenRecord, ConstructorZeroesAndDestructorOwnsVal) {
  // A fresh record must have every number at zero and both pointers null.
  auto* t = new Token();
  EXPECT_EQ(t->kind, 0);
  EXPECT_EQ(t->pos, 0);
  EXPECT_EQ(t->col, 0);
  EXPECT_EQ(t->line, 0);
  EXPECT_EQ(t->val, nullptr);
  EXPECT_EQ(t->next, nullptr);
  // val gets a buffer from new[] holding the text's 12 bytes with its NUL. Deleting the record
  // must release that buffer.
  t->val = new char[12];
  std::memcpy(t->val, "Dummy Token", 12);
  delete t;  // releases val (the sanitizer build would report a leak otherwise)
}

// Only the order of the fields is checked, not their offsets: kind, pos, col, line, val, next.
// Note that col comes before line, unlike in Tok. kind and pos must each be four bytes wide.
TEST(ScannerTokenRecord, FieldsInTheSpecifiedOrder) {
  EXPECT_LT(offsetof(Token, kind), offsetof(Token, pos));
  EXPECT_LT(offsetof(Token, pos), offsetof(Token, col));
  EXPECT_LT(offsetof(Token, col), offsetof(Token, line));
  EXPECT_LT(offsetof(Token, line), offsetof(Token, val));
  EXPECT_LT(offsetof(Token, val), offsetof(Token, next));
  EXPECT_EQ(sizeof(Token::kind), 4u);
  EXPECT_EQ(sizeof(Token::pos), 4u);
}

TEST(ScannerTokenRecord, KindNumbering) {
  using namespace TokenKind;
  // Each row pairs the enum's value with the number the case tables use. The second check, against
  // the row's index, also requires the list to run from 0 with no gaps, so the rows must stay in
  // numeric order.
  const struct {
    int code;
    int expected;
  } kinds[] = {
      {EOF_, 0},          {ident, 1},        {number, 2},
      {string, 3},        {badString, 4},    {char_, 5},
      {COMPILER, 6},      {IGNORECASE, 7},   {CHARACTERS, 8},
      {TOKENS, 9},        {PRAGMAS, 10},     {COMMENTS, 11},
      {FROM, 12},         {TO, 13},          {NESTED, 14},
      {IGNORE, 15},       {PRODUCTIONS, 16}, {equal, 17},
      {point, 18},        {END, 19},         {plus, 20},
      {minus, 21},        {pointPoint, 22},  {ANY, 23},
      {less, 24},         {greater, 25},     {lessPoint, 26},
      {pointGreater, 27}, {bar, 28},         {WEAK, 29},
      {lpar, 30},         {rpar, 31},        {lbrack, 32},
      {rbrack, 33},       {lbrace, 34},      {rbrace, 35},
      {SYNC, 36},         {IF, 37},          {CONTEXT, 38},
      {lparPoint, 39},    {pointRpar, 40},   {TokenKind::noSym, 41},
      {ddtSym, 42},
  };
  for (size_t i = 0; i < std::size(kinds); ++i) {
    EXPECT_EQ(kinds[i].code, kinds[i].expected);
    EXPECT_EQ(kinds[i].code, static_cast<int>(i));
  }
  EXPECT_EQ(count, 43);
  EXPECT_EQ(maxTerminal, 41);
  EXPECT_EQ(noSymKind, 41);
}

// ---- Whole-input properties ------------------------------------------------------------

// Every keyword alone, and variants that must be identifiers.
TEST(ScannerKeywords, EveryKeywordAndItsVariants) {
  // The seventeen keywords with their kinds. Each keyword alone must scan as that kind, and seven
  // variants of it must each scan as one identifier.
  const struct {
    const char* text;
    int kind;
  } keywords[] = {{"COMPILER", 6}, {"IGNORECASE", 7}, {"CHARACTERS", 8},   {"TOKENS", 9},
                  {"PRAGMAS", 10}, {"COMMENTS", 11},  {"FROM", 12},        {"TO", 13},
                  {"NESTED", 14},  {"IGNORE", 15},    {"PRODUCTIONS", 16}, {"END", 19},
                  {"ANY", 23},     {"WEAK", 29},      {"SYNC", 36},        {"IF", 37},
                  {"CONTEXT", 38}};
  for (const auto& k : keywords) {
    SCOPED_TRACE(k.text);
    // n is the keyword's length, and EOF follows at offset n, column n + 1; for COMPILER that is 8
    // and 9.
    const int n = static_cast<int>(std::string(k.text).size());
    EXPECT_EQ(ScanAll(k.text),
              (std::vector<Tok>{{k.kind, 0, 1, 1, k.text}, {kEOF, n, 1, n + 1, ""}}));
    std::string lower = k.text;
    // Every keyword is all capital letters, so shifting each byte by 'a' - 'A' gives its
    // lower-case form. mixed keeps only the first letter capital, as in Compiler.
    for (char& ch : lower) ch = static_cast<char>(ch - 'A' + 'a');
    std::string mixed = lower;
    mixed[0] = k.text[0];
    // The bytes 0x01 and 0xE9 after a keyword must continue the identifier rather than end it, so
    // the keyword is not found and no second token follows.
    for (const std::string& variant :
         {lower, mixed, std::string(k.text) + "A", std::string(k.text) + "_",
          "_" + std::string(k.text), std::string(k.text) + "\x01", std::string(k.text) + "\xE9"}) {
      SCOPED_TRACE(Printable(variant));
      const auto toks = ScanAll(variant);
      // Exactly one identifier and then EOF. A variant split into a keyword and a second token
      // fails here, before its first token is compared.
      ASSERT_EQ(toks.size(), 2u);
      // The identifier's text is the whole variant, with any control byte or high byte included.
      EXPECT_EQ(toks[0], (Tok{kIdent, 0, 1, 1, variant}));
    }
  }
}

// Each byte value alone: what the token table and the byte classes make of it.
TEST(ScannerBytes, EveryByteAlone) {
  // Each byte from 0 to 255 is the whole input, so the end of the input comes right after it.
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    const std::string input(1, static_cast<char>(b));
    const auto toks = ScanAll(input);
    // The letter class holds only A to Z, the underscore and a to z. Bytes 0x80 to 0xFF are in
    // neither class, so alone they scan as no symbol, although inside an identifier they continue
    // it.
    const bool letter = (b >= 'A' && b <= 'Z') || b == '_' || (b >= 'a' && b <= 'z');
    const bool digit = b >= '0' && b <= '9';
    // NUL ends the input at once, so nothing is scanned and EOF sits at offset 0.
    if (b == 0) {
      EXPECT_EQ(toks, (std::vector<Tok>{{kEOF, 0, 1, 1, ""}}));
    } else if (b == ' ' || b == '\t') {
      // A blank or tab is skipped, so EOF moves to column 2.
      EXPECT_EQ(toks, (std::vector<Tok>{{kEOF, 1, 1, 2, ""}}));
    } else if (b == '\n' || b == '\r') {
      EXPECT_EQ(toks, (std::vector<Tok>{{kEOF, 1, 2, 1, ""}}));
    } else {
      // A quote or an apostrophe alone is no symbol, because the literal it begins is cut off by
      // the end of the input.
      int kind = kNoSym;  // includes '"', '\'', '/', control bytes, 0x80-0xFF
      if (letter) kind = kIdent;
      // No byte is both a letter and a digit, so these two checks cannot overwrite each other. The
      // switch then changes only the single-byte symbols.
      if (digit) kind = kNumber;
      switch (b) {
        case '$': kind = kDdt; break;
        case '=': kind = kEqual; break;
        case '.': kind = kPoint; break;
        case '+': kind = kPlus; break;
        case '-': kind = kMinus; break;
        case '<': kind = kLess; break;
        case '>': kind = kGreater; break;
        case '|': kind = kBar; break;
        case '(': kind = kLpar; break;
        case ')': kind = kRpar; break;
        case '[': kind = kLbrack; break;
        case ']': kind = kRbrack; break;
        case '{': kind = kLbrace; break;
        case '}': kind = kRbrace; break;
      }
      // Every other byte is one token at offset 0, column 1, with EOF after it at offset 1, column
      // 2.
      EXPECT_EQ(toks, (std::vector<Tok>{{kind, 0, 1, 1, input}, {kEOF, 1, 1, 2, ""}}));
    }
  }
}

TEST(ScannerEof, RepeatsWithTheSamePosition) {
  // The inputs reach their end in different ways: plainly, at an inner NUL, inside an unclosed
  // block comment or line comment, inside a cut string, after CR LF, after two LFs, and on a lone
  // apostrophe.
  const std::string inputs[] = {"", "abc", "a\0b"s, "/* x", "// x", "\"ab", "x\r\n", "a\n\n", "'"};
  for (const auto& input : inputs) {
    SCOPED_TRACE(Printable(input));
    Scanner scanner(reinterpret_cast<const unsigned char*>(input.data()),
                    static_cast<int32_t>(input.size()), std::cout);
    Token* t = nullptr;
    // At most ten calls to reach the first EOF. None of these inputs holds that many tokens, so
    // missing it after ten calls means EOF never came.
    for (int i = 0; i < 10; ++i) {
      t = scanner.TakeToken();
      ASSERT_NE(t, nullptr);
      if (t->kind == kEOF) break;
    }
    ASSERT_EQ(t->kind, kEOF);
    const Tok first = Of(t);
    // The EOF text must be empty: neither null, which Of would show as (null), nor the last
    // token's text.
    EXPECT_EQ(first.text, "");
    // Twenty more calls after the first EOF, each compared with it field by field and each checked
    // to be unlinked.
    for (int i = 0; i < 20; ++i) {
      const Token* again = scanner.TakeToken();
      ASSERT_NE(again, nullptr);
      EXPECT_EQ(Of(again), first);
      EXPECT_EQ(again->next, nullptr);
    }
  }
}

TEST(ScannerEof, ManyEofsAcrossBlocks) {
  // EOF tokens keep coming (each one a new record) well past one token block.
  Scanner scanner(reinterpret_cast<const unsigned char*>("x"), 1, std::cout);
  EXPECT_EQ(scanner.TakeToken()->kind, kIdent);
  // The first EOF, kept as previous for the checks in the loop.
  const Token* previous = scanner.TakeToken();
  // After each call, the EOF taken before it is checked again, so a record that a later call
  // reused or released shows up in its text or offset.
  for (int i = 0; i < 20000; ++i) {
    const Token* t = scanner.TakeToken();
    ASSERT_EQ(t->kind, kEOF);
    ASSERT_EQ(t->pos, 1);
    ASSERT_EQ(t->line, 1);
    ASSERT_EQ(t->col, 2);
    ASSERT_STREQ(t->val, "");
    ASSERT_STREQ(previous->val, "");
    ASSERT_EQ(previous->pos, 1);
    previous = t;
  }
}

// The input is overwritten with z and deleted before the first token is taken, and COMPILER must
// still come out. The scanner therefore has to keep its own copy of the bytes taken in the
// constructor.
TEST(ScannerInput, CallerMayReleaseItsBytesAtOnce) {
  auto* bytes = new unsigned char[9]{'C', 'O', 'M', 'P', 'I', 'L', 'E', 'R', ' '};
  Scanner scanner(bytes, 9, std::cout);
  for (int i = 0; i < 9; ++i) bytes[i] = 'z';
  delete[] bytes;
  const Token* t = scanner.TakeToken();
  EXPECT_EQ(Of(t), (Tok{kCOMPILER, 0, 1, 1, "COMPILER"}));
  // The trailing blank is skipped, so EOF is at offset 9, column 10.
  EXPECT_EQ(Of(scanner.TakeToken()), (Tok{kEOF, 9, 1, 10, ""}));
}

// A null pointer is accepted when the length is 0, and it gives the EOF of an empty input.
TEST(ScannerInput, NullBytesWithLengthZero) {
  Scanner scanner(nullptr, 0, std::cout);
  EXPECT_EQ(Of(scanner.TakeToken()), (Tok{kEOF, 0, 1, 1, ""}));
}

TEST(ScannerInput, LongTokensGrowTheTextBuffer) {
  // Longer than the first text buffer of 128 bytes, several doublings, one line each.
  for (int n : {127, 128, 129, 255, 256, 257, 1000, 5000}) {
    SCOPED_TRACE(n);
    const std::string ident(n, 'q');
    const std::string number(n, '7');
    const std::string str = "\"" + std::string(n, 's') + "\"";
    const std::string pragma = "$" + std::string(n, 'p');
    const std::string input = ident + " " + number + "\n" + str + " " + pragma;
    const int l2 = n + 1 + n + 1;  // offset of line 2
    EXPECT_EQ(ScanAll(input),
              (std::vector<Tok>{{kIdent, 0, 1, 1, ident},
                                {kNumber, n + 1, 1, n + 2, number},
                                {kString, l2, 2, 1, str},
                                {kDdt, l2 + n + 3, 2, n + 4, pragma},
                                {kEOF, static_cast<int>(input.size()), 2, 2 * n + 5, ""}}));
  }
}

TEST(ScannerInput, LongCommentsAndLines) {
  // A comment of many lines and a very long line leave the counting right.
  std::string input = "/*";
  for (int i = 0; i < 5000; ++i) input += "line\r\n";
  input += "*/" + std::string(100000, ' ') + "x";
  // x is the last byte, so its offset is the input's size minus one.
  const int xPos = static_cast<int>(input.size()) - 1;
  // Only x and EOF come out: the comment yields no token, however long it is.
  EXPECT_EQ(ScanAll(input), (std::vector<Tok>{{kIdent, xPos, 5001, 100003, "x"},
                                              {kEOF, xPos + 1, 5001, 100004, ""}}));
}

}  // namespace

// Tokens of every length around the scanner's sixteen-byte look-ahead, alone at the end of the
// input (whose copy is exactly as long as the text) or followed by a line end or by a symbol,
// and placed at several distances from the start. A fault in finding the end of a run, in
// copying the text straight from the input, or in moving on after it shows up here.
TEST(ScannerRuns, TokensOfEveryLengthAroundTheLookAhead) {
  // A kind of run to test: its name for the trace, the shortest length it can have, a function
  // that builds it at a given length, and the kind it must scan as.
  struct Shape {
    const char* name;
    int minLength;
    std::string (*make)(int length);
    int kind;  // -1: no token, a comment
  };
  // The string cut by the end is a quote followed by n - 1 letters and is expected as no symbol.
  // minLength is 2 for a string or a line comment and 4 for a block comment, the length of the
  // empty forms.
  static const Shape shapes[] = {
      {"ident", 1, [](int n) { return "a" + std::string(n - 1, 'b'); }, kIdent},
      {"ident with high bytes", 1, [](int n) { return "Z" + std::string(n - 1, '\xE9'); }, kIdent},
      {"number", 1, [](int n) { return std::string(n, '7'); }, kNumber},
      {"string", 2, [](int n) { return "\"" + std::string(n - 2, 's') + "\""; }, kString},
      {"string cut by the end", 1, [](int n) { return "\"" + std::string(n - 1, 's'); }, kNoSym},
      {"pragma", 1, [](int n) { return "$" + std::string(n - 1, 'p'); }, kDdt},
      {"line comment", 2, [](int n) { return "//" + std::string(n - 2, 'c'); }, -1},
      {"block comment", 4, [](int n) { return "/*" + std::string(n - 4, 'c') + "*/"; }, -1},
  };
  for (const auto& shape : shapes) {
    // Lengths run from the shortest to 40, past 16 and 32. For example, a 17-byte identifier after
    // 16 blanks spans offsets 16 to 32 and must be reported at column 17.
    for (int length = shape.minLength; length <= 40; ++length) {
      const std::string token = shape.make(length);
      // The indents of 15 and 16 put the token's first byte at offsets 15 and 16, on either side
      // of offset 16.
      for (const int indent : {0, 1, 7, 15, 16}) {
        const std::string lead(static_cast<size_t>(indent), ' ');
        const int at = indent, after = indent + length;
        SCOPED_TRACE(std::string(shape.name) + " of " + std::to_string(length) + " after " +
                     std::to_string(indent) + " blanks");
        // head holds the token the run must give, or nothing for a comment, since a comment adds
        // no token. Each case below copies head and adds what must follow it.
        std::vector<Tok> head;
        if (shape.kind >= 0) head.push_back({shape.kind, at, 1, at + 1, token});

        auto alone = head;
        alone.push_back({kEOF, after, 1, after + 1, ""});
        ASSERT_EQ(ScanAll(lead + token), alone);
        if (shape.kind == kNoSym) continue;  // followed by anything, it is no longer cut by the end

        // A line comment takes the bytes up to the line end; the other shapes end before it.
        auto crlf = head;
        crlf.push_back({kIdent, after + 2, 2, 1, "x"});
        crlf.push_back({kEOF, after + 3, 2, 2, ""});
        ASSERT_EQ(ScanAll(lead + token + "\r\nx"), crlf);

        auto loneCr = head;
        loneCr.push_back({kIdent, after + 1, 2, 1, "x"});
        loneCr.push_back({kEOF, after + 2, 2, 2, ""});
        ASSERT_EQ(ScanAll(lead + token + "\rx"), loneCr);

        if (shape.kind == -1) continue;  // the symbol would join the comment
        auto symbol = head;
        // A ')' right after the run must end it and come out as its own token at offset after.
        symbol.push_back({kRpar, after, 1, after + 1, ")"});
        symbol.push_back({kEOF, after + 1, 1, after + 2, ""});
        ASSERT_EQ(ScanAll(lead + token + ")"), symbol);
      }
    }
  }
}
