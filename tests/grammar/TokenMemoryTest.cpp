// Tests of the scanner's token memory: texts at and over the limit of one
// block, and the validity of the last two tokens handed out while blocks come and go.
//
// Our decision for a text of more than 65,535 bytes: print "--- Too long token value\n" once
// for that token, store its first 65,535 bytes, keep its kind and position, and scan on.

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "Scanner.h"

namespace {

constexpr int kEOF = 0, kIdent = 1, kNumber = 2, kString = 3, kBadString = 4, kPlus = 20, kDdt = 42;
constexpr int kMaxText = 65535;
const std::string kTooLong = "--- Too long token value\n";

struct Expected {
  int kind;
  int pos;
  int line;
  int col;
  std::string text;
};

// While it lives, glibc fills every freed piece of memory with a byte pattern, so that a
// token whose block was given back too early shows a spoilt text at once, even without the
// sanitizer build (where such a read is reported anyway).
class SpoilFreedMemory {
 public:
#if defined(__GLIBC__) && defined(M_PERTURB)
  SpoilFreedMemory() { mallopt(M_PERTURB, 0x5A); }
  ~SpoilFreedMemory() { mallopt(M_PERTURB, 0); }
#endif
};

// Compares the fields first and reads the text only through a valid-looking record, and then
// never past the expected length and its NUL, so that a spoilt token fails instead of crashing.
bool Matches(const Token* t, const Expected& e) {
  EXPECT_EQ(t->kind, e.kind);
  EXPECT_EQ(t->pos, e.pos);
  EXPECT_EQ(t->line, e.line);
  EXPECT_EQ(t->col, e.col);
  EXPECT_EQ(t->next, nullptr);
  if (t->kind != e.kind || t->pos != e.pos || t->line != e.line || t->col != e.col ||
      t->val == nullptr || t->next != nullptr)
    return false;
  const bool same =
      std::memcmp(t->val, e.text.data(), e.text.size()) == 0 && t->val[e.text.size()] == '\0';
  EXPECT_TRUE(same) << "text differs (expected " << e.text.size() << " bytes)";
  return same;
}

// Scans `input`, checking each token against `expected` (the EOF included), and returns what
// was printed on standard output. Each token's text is also checked again after the next token
// has been taken (the last but one must stay valid).
std::string ScanAndCheck(const std::string& input, const std::vector<Expected>& expected) {
  testing::internal::CaptureStdout();
  {
    SpoilFreedMemory spoil;
    Scanner scanner(reinterpret_cast<const unsigned char*>(input.data()),
                    static_cast<int32_t>(input.size()), std::cout);
    const Token* previous = nullptr;
    for (size_t i = 0; i < expected.size(); ++i) {
      const Token* t = scanner.TakeToken();
      SCOPED_TRACE(testing::Message() << "token " << i);
      if (!Matches(t, expected[i])) {
        ADD_FAILURE() << "token differs from the expected one";
        break;
      }
      if (previous != nullptr && !Matches(previous, expected[i - 1])) {
        ADD_FAILURE() << "the last but one token was spoilt by taking the next one";
        break;
      }
      previous = t;
    }
  }
  return testing::internal::GetCapturedStdout();
}

struct LongCase {
  const char* name;
  char body;           // the repeated byte
  const char* prefix;  // bytes before the body that belong to the token
  const char* suffix;  // bytes after the body that belong to the token
  int kind;
};

const LongCase kLongCases[] = {
    {"Ident", 'a', "", "", kIdent},
    {"Number", '9', "", "", kNumber},
    {"Pragma", 'p', "$", "", kDdt},
    {"String", 's', "\"", "\"", kString},
    {"BadString", 'b', "\"", "\n", kBadString},
};

// A token of `length` bytes of the given shape.
std::string LongToken(const LongCase& c, int length) {
  const int fixed = static_cast<int>(std::strlen(c.prefix) + std::strlen(c.suffix));
  return c.prefix + std::string(length - fixed, c.body) + c.suffix;
}

}  // namespace

TEST(TokenMemoryLimit, TextOfExactly65535BytesIsStoredWhole) {
  for (const auto& c : kLongCases) {
    SCOPED_TRACE(c.name);
    const std::string token = LongToken(c, kMaxText);
    ASSERT_EQ(token.size(), 65535u);
    // Alone, after a small token (so that the text does not fit the rest of the first block),
    // and followed by another token.
    const std::string input = "x " + token + " y";
    const int after = 2 + kMaxText;
    const int line2 = c.kind == kBadString ? 2 : 1;
    const int yCol = c.kind == kBadString ? 2 : after + 2;
    const std::string out = ScanAndCheck(input, {{kIdent, 0, 1, 1, "x"},
                                                 {c.kind, 2, 1, 3, token},
                                                 {kIdent, after + 1, line2, yCol, "y"},
                                                 {kEOF, after + 2, line2, yCol + 1, ""}});
    EXPECT_EQ(out, "");
  }
}

TEST(TokenMemoryLimit, TextOf65536BytesIsCutOnceAndScanningGoesOn) {
  for (const auto& c : kLongCases) {
    SCOPED_TRACE(c.name);
    const std::string token = LongToken(c, kMaxText + 1);
    const std::string input = "x " + token + " y";
    const int after = 2 + kMaxText + 1;
    const int line2 = c.kind == kBadString ? 2 : 1;
    const int yCol = c.kind == kBadString ? 2 : after + 2;
    const std::string out = ScanAndCheck(
        input, {{kIdent, 0, 1, 1, "x"},
                {c.kind, 2, 1, 3, token.substr(0, kMaxText)},  // kind and position kept
                {kIdent, after + 1, line2, yCol, "y"},
                {kEOF, after + 2, line2, yCol + 1, ""}});
    EXPECT_EQ(out, kTooLong);  // once for that token
  }
}

TEST(TokenMemoryLimit, MuchLongerTextsAndSeveralOfThem) {
  // Three over-long identifiers, one at the very start: one message each.
  const std::string a(200000, 'a'), b(65537, 'b'), c(70000, 'c');
  const std::string input = a + "\n" + b + " \"" + c + "\" z";
  const int bPos = 200001, cPos = bPos + 65537 + 1, zPos = cPos + 70002 + 1;
  const std::string out =
      ScanAndCheck(input, {{kIdent, 0, 1, 1, a.substr(0, kMaxText)},
                           {kIdent, bPos, 2, 1, b.substr(0, kMaxText)},
                           {kString, cPos, 2, 65539, ("\"" + c).substr(0, kMaxText)},
                           {kIdent, zPos, 2, 65539 + 70003, "z"},
                           {kEOF, zPos + 1, 2, 65539 + 70004, ""}});
  EXPECT_EQ(out, kTooLong + kTooLong + kTooLong);
}

TEST(TokenMemoryLimit, TwoFullBlockTextsInARowStayValidTogether) {
  const std::string a(kMaxText, 'a'), b(kMaxText, 'b'), c(kMaxText, 'c');
  const std::string input = a + " " + b + " " + c;
  const std::string out = ScanAndCheck(input, {{kIdent, 0, 1, 1, a},
                                               {kIdent, 65536, 1, 65537, b},
                                               {kIdent, 131072, 1, 131073, c},
                                               {kEOF, 196607, 1, 196608, ""}});
  EXPECT_EQ(out, "");
}

TEST(TokenMemoryLimit, TextsAroundTheLimitAfterEveryFillLevel) {
  // Small tokens fill the current block to many levels before a near-limit text comes.
  for (int fill : {0, 1, 7, 100, 1000, 2047}) {
    for (int length : {65533, 65534, 65535}) {
      SCOPED_TRACE(testing::Message() << "fill " << fill << " length " << length);
      std::string input;
      std::vector<Expected> expected;
      for (int i = 0; i < fill; ++i) {
        expected.push_back({kNumber, static_cast<int>(input.size()), 1,
                            static_cast<int>(input.size()) + 1, std::to_string(i % 10)});
        input += std::to_string(i % 10) + " ";
      }
      const std::string big(length, 'w');
      expected.push_back(
          {kIdent, static_cast<int>(input.size()), 1, static_cast<int>(input.size()) + 1, big});
      input += big + " k";
      expected.push_back(
          {kIdent, static_cast<int>(input.size()) - 1, 1, static_cast<int>(input.size()), "k"});
      expected.push_back(
          {kEOF, static_cast<int>(input.size()), 1, static_cast<int>(input.size()) + 1, ""});
      EXPECT_EQ(ScanAndCheck(input, expected), "");
    }
  }
}

TEST(TokenMemoryBlocks, HundredThousandTokensLastTwoStayValid) {
  // Identifiers t0 .. t99999, one per line: far more than one block of records and texts.
  constexpr int kCount = 100000;
  std::string input;
  std::vector<Expected> expected;
  for (int i = 0; i < kCount; ++i) {
    const std::string name = "t" + std::to_string(i);
    expected.push_back({kIdent, static_cast<int>(input.size()), i + 1, 1, name});
    input += name + "\n";
  }
  expected.push_back({kEOF, static_cast<int>(input.size()), kCount + 1, 1, ""});
  EXPECT_EQ(ScanAndCheck(input, expected), "");
}

TEST(TokenMemoryBlocks, VaryingTextLengthsLastTwoStayValid) {
  // Texts of pseudo-random lengths up to 5000 bytes, so that records and texts meet the end
  // of a block at every kind of offset; each text is distinct so a spoilt one shows.
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  std::string input;
  std::vector<Expected> expected;
  for (int i = 0; i < 6000; ++i) {
    const int length = 1 + static_cast<int>((next() >> 8) % 5000);
    std::string name(length, 'a');
    for (int j = 0; j < length; ++j) name[j] = static_cast<char>('a' + (next() >> 16) % 26);
    name[0] = static_cast<char>('A' + i % 26);
    expected.push_back(
        {kIdent, static_cast<int>(input.size()), 1, static_cast<int>(input.size()) + 1, name});
    input += name + " ";
  }
  expected.push_back(
      {kEOF, static_cast<int>(input.size()), 1, static_cast<int>(input.size()) + 1, ""});
  EXPECT_EQ(ScanAndCheck(input, expected), "");
}

TEST(TokenMemoryBlocks, ShortTextsMeetTheBlockEndAndTheInputEndAtEveryOffset) {
  // Texts of 1 to 20 bytes, whose copies move more bytes at a time than the text holds: they
  // must neither spill over the end of a block nor read past the end of the input. Lengths
  // cycle through a prime count, so texts end at every offset before a block end, and each
  // input ends right after a text of each length (an ident, a number or a one-byte symbol).
  for (int last = 1; last <= 20; ++last) {
    SCOPED_TRACE(testing::Message() << "last text " << last << " bytes");
    std::string input;
    std::vector<Expected> expected;
    for (int i = 0; i < 9000; ++i) {
      const int length = 1 + i % 19;
      std::string name(length, static_cast<char>('a' + i % 26));
      name[0] = static_cast<char>('A' + i % 26);
      expected.push_back(
          {kIdent, static_cast<int>(input.size()), 1, static_cast<int>(input.size()) + 1, name});
      input += name + " ";
    }
    const std::string tail = last == 1 ? "+" : std::string(last, '7');
    const int tailPos = static_cast<int>(input.size());
    expected.push_back({last == 1 ? kPlus : kNumber, tailPos, 1, tailPos + 1, tail});
    input += tail;
    expected.push_back(
        {kEOF, static_cast<int>(input.size()), 1, static_cast<int>(input.size()) + 1, ""});
    EXPECT_EQ(ScanAndCheck(input, expected), "");
  }
}

TEST(TokenMemoryBlocks, ScannersComeAndGo) {
  // Making and destroying many scanners releases their blocks (checked by the sanitizer
  // build); a scanner destroyed right after construction is fine too.
  for (int i = 0; i < 200; ++i) {
    const std::string input = std::string(1000, 'x') + " COMPILER " + std::to_string(i);
    Scanner scanner(reinterpret_cast<const unsigned char*>(input.data()),
                    static_cast<int32_t>(input.size()), std::cout);
    for (int k = 0; k < i % 5; ++k) scanner.TakeToken();
  }
  Scanner untouched(reinterpret_cast<const unsigned char*>("abc"), 3, std::cout);
  SUCCEED();
}
