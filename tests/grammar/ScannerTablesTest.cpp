// Tests of the scanner's maps and the reader's string functions.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "ScannerTables.h"
#include "Token.h"

namespace {

// One hash example: the text handed to HashString, which may be null, and the whole value it must
// return. The tests below take the low seven bits of that value as the bucket.
struct HashCase {
  const char* name;
  const char* text;  // NULL allowed
  int32_t expected;
};

// Expected values worked out by hand / an independent script from the rule
// h = (h * 7) XOR sign-extended byte, 32-bit wrap-around, then the absolute value.
const HashCase kHashCases[] = {
    {"Null", nullptr, 0},
    {"Empty", "", 0},
    {"END", "END", 3071},  // bucket 127
    {"abc", "abc", 4864},  // bucket 0
    {"SingleLetter", "a", 97},
    {"end", "end", 4831},
    {"COMPILER", "COMPILER", 49174511},
    {"IGNORECASE", "IGNORECASE", 1714035178},
    {"PRODUCTIONS", "PRODUCTIONS", 804367104},
    {"ByteFFIsMinusOne", "\xFF", 1},  // h = -1, absolute value 1
    {"Byte80IsMinus128", "\x80", 128},
    {"HighBytes", "\xC0\xE9\xFF", 2976},
    {"WrapsNegativeThenAbs", "zzzzzzzzzzz", 1410254210},  // raw h is -1410254210
    {"WrapsNegativeThenAbs2", "Hello, world", 213701680},
    {"WrapsPositive", "ABCDEFGHIJKL", 1110105540},
    // The one value without an absolute value is returned unchanged.
    {"IntMinUnchanged", "\x16\x05\x04\x05\x05\x06\x05\x03\x07\x05\x01", INT32_MIN},
};

}  // namespace

TEST(ScannerTablesHash, Examples) {
  for (const auto& c : kHashCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HashString(c.text), c.expected);
  }
  // Worked bucket for END: h = 69 ('E'), then 69 * 7 = 483 XOR 78 ('N') = 429, then 429 * 7 = 3003
  // XOR 68 ('D') = 3071, and 3071 & 0x7F = 127.
  EXPECT_EQ(HashString("END") & 0x7F, 127);
  EXPECT_EQ(HashString("abc") & 0x7F, 0);
  // INT32_MIN has its low 31 bits clear, so the one hash left without an absolute value still
  // masks to bucket 0.
  EXPECT_EQ(HashString("\x16\x05\x04\x05\x05\x06\x05\x03\x07\x05\x01") & 0x7F, 0);
}

// CopyString must return a new buffer (a different pointer) holding the same bytes, high bytes
// included. FreeString takes the pointer variable itself and leaves it null, which the check after
// it relies on.
TEST(ScannerTablesStrings, CopyString) {
  const char* texts[] = {"", "a", "COMPILER", "\xC0\xFF\x01 x"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    char* copy = CopyString(text);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, text);
    EXPECT_STREQ(copy, text);
    FreeString(copy);
    EXPECT_EQ(copy, nullptr);
  }
  // A null source does not come back as null: the copy is an allocated empty string that still has
  // to be released.
  char* fromNull = CopyString(nullptr);
  ASSERT_NE(fromNull, nullptr);
  EXPECT_STREQ(fromNull, "");
  FreeString(fromNull);
}

// Changing the source after copying must not show in the copy, so the copy cannot point into its
// argument.
TEST(ScannerTablesStrings, CopyStringIsIndependentOfItsSource) {
  char source[] = "ident";
  char* copy = CopyString(source);
  source[0] = 'X';
  EXPECT_STREQ(copy, "ident");
  FreeString(copy);
}

TEST(ScannerTablesStrings, CopySubstring) {
  // start and length count bytes. A zero length gives an empty string, even at start 8, which is
  // one past the last byte of COMPILER. A null source gives an empty string whatever the length.
  struct Case {
    const char* s;
    int32_t start, length;
    const char* expected;
  } const cases[] = {
      {"COMPILER", 0, 8, "COMPILER"},
      {"COMPILER", 3, 4, "PILE"},
      {"COMPILER", 0, 0, ""},
      {"COMPILER", 8, 0, ""},
      {"COMPILER", 7, 1, "R"},
      {"ab\xC0\xFF", 1, 3, "b\xC0\xFF"},
      {nullptr, 0, 0, ""},
      {nullptr, 0, 5, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.s ? c.s : "(null)") << " " << c.start << " " << c.length);
    char* copy = CopySubstring(c.s, c.start, c.length);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, c.expected);
    FreeString(copy);
    EXPECT_EQ(copy, nullptr);
  }
}

TEST(ScannerTablesStrings, CopySubstringOfANonTerminatedBuffer) {
  // The scanner copies from its token text, which holds no NUL.
  const char bytes[4] = {'W', 'E', 'A', 'K'};
  // Only the given four bytes are read and the terminator is added to the copy, so an array with
  // no NUL comes back as WEAK.
  char* copy = CopySubstring(bytes, 0, 4);
  EXPECT_STREQ(copy, "WEAK");
  FreeString(copy);
}

TEST(ScannerTablesStrings, StringsEqual) {
  // The comparison is exact byte by byte: case counts, and a prefix never equals the longer text
  // in either order. Bytes above 0x7F compare like any other byte.
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  } const cases[] = {
      {"", "", true},
      {"END", "END", true},
      {"END", "end", false},
      {"END", "ENDE", false},
      {"ENDE", "END", false},
      {"END", "", false},
      {"\xC0\xE9", "\xC0\xE9", true},
      {"\xC0\xE9", "\xC0\xE8", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.a << "\" vs \"" << c.b << '"');
    EXPECT_EQ(StringsEqual(c.a, c.b), c.equal);
  }
}

// Freeing the same variable twice is allowed. The first call nulls it, so the second call gets
// null and must leave it null.
TEST(ScannerTablesStrings, FreeStringSetsNullAndAcceptsNull) {
  char* s = CopyString("x");
  FreeString(s);
  EXPECT_EQ(s, nullptr);
  FreeString(s);  // deleting NULL is harmless
  EXPECT_EQ(s, nullptr);
}

// ---- StartStates ------------------------------------------------------------------------

namespace {
// The scanner's start-state map in the order the scanner adds its entries.
void FillLikeTheScanner(StartStates& map) {
  // Letters and the underscore map to state 1, digits to 2, each symbol to its own state, and byte
  // 0 to -1.
  for (int b = 'A'; b <= 'Z'; ++b) map.Add(b, 1);
  map.Add('_', 1);
  for (int b = 'a'; b <= 'z'; ++b) map.Add(b, 1);
  for (int b = '0'; b <= '9'; ++b) map.Add(b, 2);
  const struct {
    int byte, state;
  } symbols[] = {{'"', 11}, {'\'', 5}, {'$', 10}, {'=', 13}, {'.', 28}, {'+', 14},
                 {'-', 15}, {'<', 29}, {'>', 17}, {'|', 20}, {'(', 30}, {')', 21},
                 {'[', 22}, {']', 23}, {'{', 24}, {'}', 25}};
  for (const auto& s : symbols) map.Add(s.byte, s.state);
  map.Add(0, -1);
}

// The same table written out case by case, apart from the map, so that a wrong entry cannot hide
// in both. Every other byte, 0x80 to 0xFF among them, must give 0.
int ExpectedStartState(int byte) {
  if ((byte >= 'A' && byte <= 'Z') || byte == '_' || (byte >= 'a' && byte <= 'z')) return 1;
  if (byte >= '0' && byte <= '9') return 2;
  // clang-format off
  switch (byte) {
    case '"': return 11;
    case '\'': return 5;
    case '$': return 10;
    case '=': return 13;
    case '.': return 28;
    case '+': return 14;
    case '-': return 15;
    case '<': return 29;
    case '>': return 17;
    case '|': return 20;
    case '(': return 30;
    case ')': return 21;
    case '[': return 22;
    case ']': return 23;
    case '{': return 24;
    case '}': return 25;
    case 0: return -1;
    default: return 0;
  }
  // clang-format on
}

// The code is the byte taken as signed 8-bit and widened.
int32_t CodeOf(int byte) { return static_cast<signed char>(static_cast<unsigned char>(byte)); }
}  // namespace

TEST(ScannerTablesStartStates, EmptyMapGivesZero) {
  StartStates map;
  for (int byte = 0; byte < 256; ++byte) EXPECT_EQ(map.Lookup(CodeOf(byte)), 0) << byte;
}

TEST(ScannerTablesStartStates, EveryByteOfTheScannersMap) {
  StartStates map;
  FillLikeTheScanner(map);
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    EXPECT_EQ(map.Lookup(CodeOf(byte)), ExpectedStartState(byte));
  }
}

// A high byte's code masks to the seven bits of an ASCII byte that has an entry; for example 0xC1
// is -63, and -63 & 0x7F = 0x41. Lookup must still give 0, so the map has to compare the whole key
// and not just the bucket.
TEST(ScannerTablesStartStates, HighBytesGiveZeroAlthoughTheirBucketIsTaken) {
  StartStates map;
  FillLikeTheScanner(map);
  // 0xC1 AND 0x7F = 0x41 ('A'), 0xA2 -> '"', 0x80 -> bucket 0 (the end's entry).
  struct Case {
    int byte;
    int asciiTwin;
  } const cases[] = {{0xC1, 'A'}, {0xE1, 'a'}, {0xB0, '0'}, {0xA2, '"'},
                     {0xAE, '.'}, {0xFD, '}'}, {0x80, 0},   {0xFF, 0x7F}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.byte);
    EXPECT_EQ(map.Lookup(CodeOf(c.byte)), 0);
    EXPECT_EQ(CodeOf(c.byte) & 0x7F, c.asciiTwin);
  }
}

// After two Adds of one key, the value from the newer Add is the one found. -63 and 'A' share
// bucket 0x41 and must still be told apart.
TEST(ScannerTablesStartStates, LaterAddIsFoundFirst) {
  StartStates map;
  map.Add('x', 1);
  map.Add('x', 7);  // put at the head of the bucket
  EXPECT_EQ(map.Lookup('x'), 7);
  map.Add(-63, 9);  // a key of 0xC1 taken as signed shares bucket 0x41 with 'A'
  map.Add('A', 3);
  EXPECT_EQ(map.Lookup(-63), 9);
  EXPECT_EQ(map.Lookup('A'), 3);
}

// ---- KeywordMap -------------------------------------------------------------------------

namespace {
struct Keyword {
  const char* text;
  int32_t kind;
};
const Keyword kKeywords[] = {
    {"COMPILER", 6},     {"IGNORECASE", 7}, {"CHARACTERS", 8}, {"TOKENS", 9},  {"PRAGMAS", 10},
    {"COMMENTS", 11},    {"FROM", 12},      {"TO", 13},        {"NESTED", 14}, {"IGNORE", 15},
    {"PRODUCTIONS", 16}, {"END", 19},       {"ANY", 23},       {"WEAK", 29},   {"SYNC", 36},
    {"IF", 37},          {"CONTEXT", 38},
};

void FillKeywords(KeywordMap& map) {
  for (const auto& k : kKeywords) map.Add(k.text, k.kind);
}

std::string LowerCase(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}
}  // namespace

TEST(ScannerTablesKeywords, EveryKeywordFindsItsKind) {
  KeywordMap map;
  FillKeywords(map);
  for (const auto& k : kKeywords) {
    SCOPED_TRACE(k.text);
    EXPECT_EQ(map.Lookup(k.text, TokenKind::ident), k.kind);
    EXPECT_EQ(map.Lookup(k.text, -5), k.kind);
  }
}

TEST(ScannerTablesKeywords, CaseSensitiveAndExact) {
  KeywordMap map;
  FillKeywords(map);
  EXPECT_EQ(map.Lookup("END", 1), 19);
  // Near misses: other case, a letter too many or too few, a blank before or after, the empty
  // text, and a high byte before END. Each is checked with two defaults, so a fixed return value
  // cannot pass.
  const char* others[] = {"end",
                          "End",
                          "eND",
                          "EnD",
                          "ENDX",
                          "EN",
                          "END ",
                          " END",
                          "",
                          "compiler",
                          "Compiler",
                          "COMPILER1",
                          "IGNOREcase",
                          "IGNORECAS",
                          "PRODUCTION",
                          "\xC0"
                          "END"};
  for (const char* text : others) {
    SCOPED_TRACE(text);
    EXPECT_EQ(map.Lookup(text, TokenKind::ident), TokenKind::ident);
    EXPECT_EQ(map.Lookup(text, 99), 99);
  }
  for (const auto& k : kKeywords) {
    SCOPED_TRACE(k.text);
    EXPECT_EQ(map.Lookup(LowerCase(k.text).c_str(), 1), 1);
    EXPECT_EQ(map.Lookup((std::string(k.text) + "S").c_str(), 1), 1);
    EXPECT_EQ(map.Lookup(std::string(k.text).substr(1).c_str(), 1), 1);
  }
}

// Each keyword's bucket is its hash masked to seven bits. The set reaches the seventeen entries of
// kKeywords only if no two keywords collide.
TEST(ScannerTablesKeywords, NoTwoKeywordsShareABucket) {
  std::set<int32_t> buckets;
  for (const auto& k : kKeywords) buckets.insert(HashString(k.text) & 0x7F);
  EXPECT_EQ(buckets.size(), std::size(kKeywords));
}

TEST(ScannerTablesKeywords, EmptyMapGivesDefault) {
  KeywordMap map;
  EXPECT_EQ(map.Lookup("END", 1), 1);
  EXPECT_EQ(map.Lookup("", 42), 42);
}

// Add must copy the key text: after the caller's array turns into PEAK, WEAK is still found and
// PEAK is not. A second Add of WEAK makes 77 the value found.
TEST(ScannerTablesKeywords, KeyIsAPrivateCopyAndLaterAddWins) {
  KeywordMap map;
  char text[] = "WEAK";
  map.Add(text, 29);
  text[0] = 'P';  // "PEAK": the map holds its own copy
  EXPECT_EQ(map.Lookup("WEAK", 1), 29);
  EXPECT_EQ(map.Lookup("PEAK", 1), 1);
  map.Add("WEAK", 77);
  EXPECT_EQ(map.Lookup("WEAK", 1), 77);
  // Two texts in one bucket are told apart by comparison ("END" and a text of bucket 127).
  map.Add("END", 19);
  EXPECT_EQ(map.Lookup("END", 1), 19);
}

// Worked buckets: abc hashes to 4864 = 38 * 128 and \x80 to 128 = 1 * 128, so both mask to 0.
// PRODUCTIONS (804367104 = 6284118 * 128) does too, but it was never added and must give the
// default.
TEST(ScannerTablesKeywords, SameBucketDifferentTexts) {
  // "abc" (4864) and "\x80" (128) both land in bucket 0.
  ASSERT_EQ(HashString("abc") & 0x7F, HashString("\x80") & 0x7F);
  KeywordMap map;
  map.Add("abc", 5);
  map.Add("\x80", 6);
  EXPECT_EQ(map.Lookup("abc", 0), 5);
  EXPECT_EQ(map.Lookup("\x80", 0), 6);
  EXPECT_EQ(map.Lookup("PRODUCTIONS", 0), 0);  // bucket 0 as well
}
