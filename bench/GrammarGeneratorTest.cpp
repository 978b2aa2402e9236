// The generator's promises: clean grammars of the requested size, the same text for the same
// seed, and every part of the language in use, so that the benchmarks measure all of the reader.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iostream>
#include <set>
#include <string>

#include "GrammarGenerator.h"
#include "Parser.h"
#include "ReaderOutput.h"
#include "Scanner.h"

namespace {
constexpr std::size_t kKB = 1024;

// The pointer is valid only while `text` lives and stays unchanged.
const unsigned char* Bytes(const std::string& text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

// Scans the whole text alone and collects each token kind up to EOF_, leaving EOF_ out. The
// scanner's messages go to standard output.
std::vector<int32_t> TokenKinds(const std::string& text) {
  Scanner scanner(Bytes(text), static_cast<int32_t>(text.size()), std::cout);
  std::vector<int32_t> kinds;
  for (const Token* token = scanner.TakeToken(); token->kind != TokenKind::EOF_;
       token = scanner.TakeToken()) {
    kinds.push_back(token->kind);
  }
  return kinds;
}

struct GeneratedCase {
  const char* name;
  std::size_t targetBytes;
  std::function<std::string(std::size_t)> generate;
};

TEST(GrammarGeneratorTest, GrammarsParseWithoutMessagesAndHaveAboutTheRequestedSize) {
  const GeneratedCase cases[] = {
      {"small", 10 * kKB, [](std::size_t n) { return GenerateGrammar(n, 1); }},
      {"larger", 300 * kKB, [](std::size_t n) { return GenerateGrammar(n, 2); }},
      {"huge action", 200 * kKB, [](std::size_t n) { return GenerateHugeActionGrammar(n, 3); }},
      {"deep nesting", 300 * kKB,
       [](std::size_t n) { return GenerateDeepNestingGrammar(n, 3000, 500); }},
  };
  // An empty ReaderOutput means the reader printed nothing. For the 10 KB case, the size must lie
  // between 9,728 and 10,752 bytes.
  for (const GeneratedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = c.generate(c.targetBytes);
    EXPECT_EQ(ReaderOutput(text), "");
    EXPECT_GE(text.size(), c.targetBytes * 95 / 100);
    EXPECT_LE(text.size(), c.targetBytes * 105 / 100);
  }
}

TEST(GrammarGeneratorTest, SameSeedGivesSameTextOtherSeedAnother) {
  EXPECT_EQ(GenerateGrammar(20 * kKB, 7), GenerateGrammar(20 * kKB, 7));
  // A different seed must change the text, so the seed really drives the choices.
  EXPECT_NE(GenerateGrammar(20 * kKB, 7), GenerateGrammar(20 * kKB, 8));
  EXPECT_EQ(GenerateHugeActionGrammar(20 * kKB, 7), GenerateHugeActionGrammar(20 * kKB, 7));
}

TEST(GrammarGeneratorTest, EveryKeywordAndSymbolOfTheLanguageOccurs) {
  const std::vector<int32_t> kinds = TokenKinds(GenerateGrammar(10 * kKB, 1));
  const std::set<int32_t> seen(kinds.begin(), kinds.end());
  // Walks the contiguous range of kinds from ident to pointRpar. badString is left out of the
  // required kinds.
  for (int32_t kind = TokenKind::ident; kind <= TokenKind::pointRpar; ++kind) {
    if (kind == TokenKind::badString) continue;
    EXPECT_TRUE(seen.count(kind)) << "no token of kind " << TokenKind::MessageWord(kind);
  }
}

TEST(GrammarGeneratorTest, EveryKindOfColouredElementOccurs) {
  const std::string text = GenerateGrammar(10 * kKB, 1);
  Scanner scanner(Bytes(text), static_cast<int32_t>(text.size()), std::cout);
  Parser parser(&scanner, std::cout);
  parser.Parse();
  std::set<uint32_t> colours;
  // Collects the colour of each span the parser made. The set must match the ten colours exactly,
  // so no colour may be missing or extra.
  for (const SYNTOBJ& span : parser.spans) colours.insert(span.clrText);
  // Set name, simple set, token name, token definition, attribute declaration, attributes,
  // semantic action, resolver, identifier symbol, literal symbol.
  const std::set<uint32_t> all = {0x0032C8, 0x3200C8, 0x960096, 0x960032, 0x0000FF,
                                  0x640064, 0xFF0000, 0x829600, 0x006EAA, 0x009696};
  EXPECT_EQ(colours, all);
}

TEST(GrammarGeneratorTest, DeepGrammarNestsPastTheParsersLimit) {
  const std::vector<int32_t> kinds = TokenKinds(GenerateDeepNestingGrammar(200 * kKB, 3000, 500));
  // Counts open brackets of all three kinds together; a final depth of 0 means every bracket is
  // closed. The tower alone reaches 3000 levels.
  int depth = 0, deepest = 0;
  for (int32_t kind : kinds) {
    if (kind == TokenKind::lpar || kind == TokenKind::lbrack || kind == TokenKind::lbrace)
      deepest = std::max(deepest, ++depth);
    if (kind == TokenKind::rpar || kind == TokenKind::rbrack || kind == TokenKind::rbrace) --depth;
  }
  EXPECT_EQ(depth, 0);
  EXPECT_GT(deepest, Parser::kMaxNesting);
}
}  // namespace
