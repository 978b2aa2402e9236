// Random texts: whatever the bytes, a parse ends, its spans lie within the text, close in order
// and nest, its output is well-formed error lines, and a second parse yields the same. Random
// well-formed grammars parse without a message and with exactly the spans their elements get.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "ParseResult.h"
#include "ValidGrammarGenerator.h"

namespace {

// The reader sees the text up to its first byte 0.
int32_t ScannedLength(const std::string& text) {
  const size_t nul = text.find('\0');
  return static_cast<int32_t>(nul == std::string::npos ? text.size() : nul);
}

// Spans are appended as their elements close, and an element either lies inside a later one or
// wholly before it: so the ends never fall, and a later span starts either at or before an
// earlier one it encloses, or after it ends.
void ExpectSpansCloseInOrderAndNest(const std::vector<SYNTOBJ>& spans) {
  std::vector<SYNTOBJ> open;  // spans not yet enclosed by a later one, by position
  for (size_t i = 0; i < spans.size(); ++i) {
    const SYNTOBJ& span = spans[i];
    if (i > 0) {
      EXPECT_GE(span.nEnd, spans[i - 1].nEnd) << "span " << i;
    }
    while (!open.empty() && open.back().nStart >= span.nStart) open.pop_back();
    if (!open.empty()) {
      EXPECT_GT(span.nStart, open.back().nEnd) << "span " << i;
    }
    open.push_back(span);
  }
}

void ExpectSoundParse(const std::string& text) {
  const ParseResult first = ParseText(text);
  const int32_t length = ScannedLength(text);
  for (const SYNTOBJ& span : first.spans) {
    EXPECT_LE(0, span.nStart);
    EXPECT_LE(span.nStart - 1, span.nEnd);
    EXPECT_LT(span.nEnd, length);
  }
  ExpectSpansCloseInOrderAndNest(first.spans);

  static const std::regex kErrorLine("-- line [1-9][0-9]* col [1-9][0-9]*: [^\n]+\n");
  for (size_t begin = 0; begin < first.output.size();) {
    const size_t end = first.output.find('\n', begin);
    ASSERT_NE(end, std::string::npos) << "unfinished line in " << first.output;
    const std::string line = first.output.substr(begin, end + 1 - begin);
    EXPECT_TRUE(std::regex_match(line, kErrorLine)) << line;
    begin = end + 1;
  }
  EXPECT_EQ(first.errorCount, std::count(first.output.begin(), first.output.end(), '\n'));

  const ParseResult second = ParseText(text);
  EXPECT_EQ(second.spans, first.spans);
  EXPECT_EQ(second.output, first.output);
}

// Stops a test at the first text that fails, naming it by its seed and index.
template <typename MakeText>
void ForRandomTexts(uint32_t seed, int count, MakeText makeText) {
  std::mt19937 random(seed);
  for (int i = 0; i < count; ++i) {
    const std::string text = makeText(random);
    SCOPED_TRACE("seed " + std::to_string(seed) + ", text " + std::to_string(i));
    ExpectSoundParse(text);
    if (testing::Test::HasFailure()) return;
  }
}

TEST(RandomInputTest, RandomBytes) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    ForRandomTexts(seed, 1000, [](std::mt19937& random) {
      std::string text(random() % 4097, '\0');
      // Byte 0 ends the input, so it is kept rare enough for most texts to be read whole.
      for (char& byte : text) byte = static_cast<char>(random() % 255 + 1);
      if (random() % 8 == 0 && !text.empty()) text[random() % text.size()] = '\0';
      return text;
    });
  }
}

TEST(RandomInputTest, RandomMixturesOfGrammarTokens) {
  static const char* const kPieces[] = {
      "COMPILER", "IGNORECASE", "CHARACTERS", "TOKENS",      "PRAGMAS",   "COMMENTS", "FROM",
      "TO",       "NESTED",     "IGNORE",     "PRODUCTIONS", "END",       "ANY",      "WEAK",
      "SYNC",     "IF",         "CONTEXT",    "=",           ".",         "+",        "-",
      "..",       "<",          ">",          "<.",          ".>",        "|",        "(",
      ")",        "[",          "]",          "{",           "}",         "(.",       ".)",
      "G",        "x",          "letter",     "42",          "\"str\"",   "'c'",      "'\\x41'",
      "\"cut\n",  "\"open",     "'",          "\\",          "#",         "\x80",     "\xE9t\xE9",
      "$p",       "$",          "/* c */",    "/* open",     "// line\n", "/",        "\t",
      "\n",       "\r\n",       "\r",         " ",           "\x01",      "\x0C",
  };
  for (uint32_t seed : {11u, 12u, 13u}) {
    ForRandomTexts(seed, 1000, [](std::mt19937& random) {
      // Most texts start like a grammar so that the parse gets past its first keywords.
      std::string text = random() % 4 == 0 ? "" : "COMPILER G ";
      if (random() % 2 == 0) text += "PRODUCTIONS ";
      for (int n = static_cast<int>(random() % 600); n > 0; --n) {
        text += kPieces[random() % std::size(kPieces)];
        text += random() % 3 == 0 ? "" : " ";
      }
      return text;
    });
  }
}

TEST(RandomInputTest, WellFormedGrammarsGiveTheirSpansAndNoMessage) {
  ValidGrammarGenerator generator(2024);
  for (int i = 0; i < 2000; ++i) {
    const ValidGrammarGenerator::Grammar grammar = generator.Next();
    SCOPED_TRACE("grammar " + std::to_string(i) + ":\n" + grammar.text);
    const ParseResult result = ParseText(grammar.text);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.spans, grammar.spans);
    if (testing::Test::HasFailure()) return;
  }
}

}  // namespace
