// Tests of the run finder: every byte value against each class, at every place of the
// sixteen-byte window and around the end of the input. The inputs are vectors of exactly their
// length, so that a look past the end shows up under AddressSanitizer.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ByteRuns.h"

namespace {

using Bytes = std::vector<unsigned char>;
using RunEndOf = const unsigned char* (*)(const unsigned char*, const unsigned char*);

// Each class as the scanner's byte-class table states it, written here independently.
struct ClassCase {
  const char* name;
  std::function<bool(int)> in;
  RunEndOf runEnd;
  unsigned char filler;  // a byte of the class
};

bool Letter(int b) { return (b >= 'A' && b <= 'Z') || b == '_' || (b >= 'a' && b <= 'z'); }
bool Digit(int b) { return b >= '0' && b <= '9'; }

const std::vector<ClassCase>& Classes() {
  static const std::vector<ClassCase> classes = {
      {"Identifier", [](int b) { return Letter(b) || Digit(b) || b == 1 || b >= 0x80; },
       byte_runs::RunEnd<byte_runs::Identifier>, 'q'},
      {"Digit", Digit, byte_runs::RunEnd<byte_runs::Digit>, '5'},
      {"StringBody",
       [](int b) {
         return b != 0 && b != 2 && b != 3 && b != '\n' && b != '\r' && b != '"' && b != '\\';
       },
       byte_runs::RunEnd<byte_runs::StringBody>, 's'},
      {"LineCommentText", [](int b) { return b != 0 && b != '\n' && b != '\r'; },
       byte_runs::RunEnd<byte_runs::LineCommentText>, 'c'},
      {"BlockCommentText",
       [](int b) { return b != 0 && b != '\n' && b != '\r' && b != '*' && b != '/'; },
       byte_runs::RunEnd<byte_runs::BlockCommentText>, 'c'},
      {"Capital", [](int b) { return b >= 'A' && b <= 'Z'; }, byte_runs::RunEnd<byte_runs::Capital>,
       'K'},
  };
  return classes;
}

TEST(ByteRuns, EveryByteAtEveryPlaceOfTheWindow) {
  constexpr int kLength = 48;
  for (const auto& c : Classes()) {
    SCOPED_TRACE(c.name);
    for (int at = 0; at < 40; ++at) {
      for (int b = 0; b < 256; ++b) {
        Bytes bytes(kLength, c.filler);
        bytes[at] = static_cast<unsigned char>(b);
        const auto* begin = bytes.data();
        const int end = static_cast<int>(c.runEnd(begin, begin + kLength) - begin);
        ASSERT_EQ(end, c.in(b) ? kLength : at) << "byte " << b << " at " << at;
      }
    }
  }
}

TEST(ByteRuns, RunsThatReachTheEndOfTheInput) {
  for (const auto& c : Classes()) {
    SCOPED_TRACE(c.name);
    for (int length = 0; length <= 40; ++length) {
      Bytes bytes(length, c.filler);
      const auto* begin = bytes.data();
      EXPECT_EQ(c.runEnd(begin, begin + length), begin + length) << "length " << length;
      // From every start inside the input as well.
      for (int from = 0; from < length; ++from) {
        ASSERT_EQ(c.runEnd(begin + from, begin + length), begin + length);
      }
    }
  }
}

TEST(ByteRuns, AllInDecidesOnlyTheGivenBytes) {
  // "KEYWORDxx": capitals up to seven bytes, then small letters; near and far from the end.
  for (int tail = 0; tail <= 20; ++tail) {
    std::string text = "KEYWORD" + std::string(static_cast<size_t>(tail), 'x');
    Bytes bytes(text.begin(), text.end());
    const auto* begin = bytes.data();
    const auto* end = begin + bytes.size();
    for (int length = 0; length <= 7; ++length) {
      EXPECT_TRUE(byte_runs::AllIn<byte_runs::Capital>(begin, length, end))
          << tail << " " << length;
    }
    for (int length = 8; length <= std::min<int>(16, static_cast<int>(bytes.size())); ++length) {
      EXPECT_FALSE(byte_runs::AllIn<byte_runs::Capital>(begin, length, end))
          << tail << " " << length;
    }
  }
  // A byte just outside the range on either side, at the last place of sixteen.
  for (const unsigned char outside :
       {static_cast<unsigned char>('A' - 1), static_cast<unsigned char>('Z' + 1),
        static_cast<unsigned char>(0xC1)}) {
    Bytes bytes(32, 'Q');
    bytes[15] = outside;
    EXPECT_TRUE(byte_runs::AllIn<byte_runs::Capital>(bytes.data(), 15, bytes.data() + 32));
    EXPECT_FALSE(byte_runs::AllIn<byte_runs::Capital>(bytes.data(), 16, bytes.data() + 32));
  }
}

}  // namespace
