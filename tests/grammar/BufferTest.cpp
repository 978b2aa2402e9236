// Tests of the input buffer: memory mode, the take-over constructor,
// Seek out of range (our decision: report and clamp to 0..length), Substring, and the
// UTF8Buffer decoder.

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Buffer.h"

namespace {

// Gives the tests a look at the protected fields.
class ExposedBuffer : public Buffer {
 public:
  using Buffer::Buffer;
  // Read-only views of the protected fields, so the tests can check the state after construction
  // and take-over.
  const unsigned char* Data() const { return data; }
  int32_t Capacity() const { return capacity; }
  int32_t ChunkStart() const { return chunkStart; }
  int32_t ChunkLength() const { return chunkLength; }
  int32_t TotalLength() const { return totalLength; }
  int32_t ChunkPos() const { return chunkPos; }
  FILE* Stream() const { return stream; }
};

// std::cout is the stream that out-of-bounds messages go to, which is why the Seek tests capture
// stdout.
std::unique_ptr<Buffer> MakeBuffer(const std::string& bytes) {
  return std::make_unique<Buffer>(reinterpret_cast<const unsigned char*>(bytes.data()),
                                  static_cast<int32_t>(bytes.size()), std::cout);
}

std::unique_ptr<Buffer> MakeUtf8(const std::string& bytes) {
  return std::make_unique<UTF8Buffer>(reinterpret_cast<const unsigned char*>(bytes.data()),
                                      static_cast<int32_t>(bytes.size()), std::cout);
}

// Reads until `count` characters have been read, recording each with the position before it.
struct Read {
  int position;
  int ch;
  bool operator==(const Read&) const = default;
};
// The position is taken before each read, so reads past the end show that the position no longer
// moves.
std::vector<Read> ReadN(Buffer& buffer, int count) {
  std::vector<Read> out;
  for (int i = 0; i < count; ++i) {
    const int position = buffer.Position();
    out.push_back({position, buffer.ReadChar()});
  }
  return out;
}

// gtest finds this by argument-dependent lookup and uses it to print a Read in failure messages.
void PrintTo(const Read& r, std::ostream* os) {
  *os << "{pos " << r.position << ", ch " << r.ch << "}";
}

}  // namespace

// In memory mode the buffer keeps its own copy: capacity equals the length, the whole input is one
// chunk starting at 0, and there is no stream.
TEST(BufferMemory, ConstructorSetsMemoryModeFields) {
  const unsigned char bytes[] = {1, 2, 3, 4, 5};
  ExposedBuffer buffer(bytes, 5, std::cout);
  EXPECT_NE(buffer.Data(), nullptr);
  EXPECT_NE(buffer.Data(), bytes);  // a private copy
  EXPECT_EQ(buffer.Capacity(), 5);
  EXPECT_EQ(buffer.ChunkLength(), 5);
  EXPECT_EQ(buffer.TotalLength(), 5);
  EXPECT_EQ(buffer.ChunkStart(), 0);
  EXPECT_EQ(buffer.ChunkPos(), 0);
  EXPECT_EQ(buffer.Stream(), nullptr);
  EXPECT_EQ(buffer.Position(), 0);
}

// Seek(0) equals the length here, so it is in range and prints nothing.
TEST(BufferMemory, EmptyInput) {
  ExposedBuffer buffer(nullptr, 0, std::cout);  // with length 0 the bytes are not read
  EXPECT_EQ(buffer.TotalLength(), 0);
  EXPECT_EQ(buffer.Position(), 0);
  EXPECT_EQ(buffer.Peek(), 0);
  EXPECT_EQ(buffer.ReadChar(), 0);
  EXPECT_EQ(buffer.ReadChar(), 0);
  EXPECT_EQ(buffer.Position(), 0);
  testing::internal::CaptureStdout();
  buffer.Seek(0);  // valid
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(buffer.Position(), 0);
  EXPECT_EQ(buffer.ReadChar(), 0);
}

// Reading at the end returns 0 and leaves the position at 2 each time.
TEST(BufferMemory, TwoBytesThenZeroForever) {
  auto buffer = MakeBuffer("ab");
  const std::vector<Read> expected = {{0, 97}, {1, 98}, {2, 0}, {2, 0}, {2, 0}};
  EXPECT_EQ(ReadN(*buffer, 5), expected);
  EXPECT_EQ(buffer->Position(), 2);
}

// Bytes come back as 0..255, not as sign-extended chars.
TEST(BufferMemory, HighBytesAreNotNegative) {
  auto buffer = MakeBuffer("\xE9\x80\xFF\x7F");
  const std::vector<Read> expected = {{0, 233}, {1, 128}, {2, 255}, {3, 127}, {4, 0}};
  EXPECT_EQ(ReadN(*buffer, 5), expected);
}

// A NUL inside the input advances the position like any byte; only the end leaves the position in
// place, which is how the two kinds of 0 differ.
TEST(BufferMemory, NulInTheMiddleIsConsumedLikeAnyByte) {
  auto buffer = MakeBuffer(std::string("a\0b", 3));
  const std::vector<Read> expected = {{0, 'a'}, {1, 0}, {2, 'b'}, {3, 0}, {3, 0}};
  EXPECT_EQ(ReadN(*buffer, 5), expected);
}

TEST(BufferMemory, PeekMatchesNextReadAndDoesNotMove) {
  const std::string text = std::string("x\0\xC8z", 4);
  auto buffer = MakeBuffer(text);
  // The loop runs size + 1 times, so its last pass checks Peek and ReadChar at the end.
  for (size_t i = 0; i <= text.size(); ++i) {
    SCOPED_TRACE(i);
    const int position = buffer->Position();
    const int peeked = buffer->Peek();
    EXPECT_EQ(buffer->Position(), position);
    EXPECT_EQ(buffer->Peek(), peeked);
    EXPECT_EQ(buffer->ReadChar(), peeked);
  }
  EXPECT_EQ(buffer->Peek(), 0);  // at the end
  EXPECT_EQ(buffer->Position(), static_cast<int>(text.size()));
}

TEST(BufferMemory, SeekToEveryPositionAndToTheEnd) {
  const std::string text = "0123456789";
  auto buffer = MakeBuffer(text);
  // Backwards and forwards, including positions already read and not yet read.
  for (int p : {9, 0, 5, 5, 3, 7, 1, 10, 2, 10, 0}) {
    SCOPED_TRACE(p);
    testing::internal::CaptureStdout();
    buffer->Seek(p);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(buffer->Position(), p);
    if (p < static_cast<int>(text.size())) {
      EXPECT_EQ(buffer->Peek(), text[p]);
      EXPECT_EQ(buffer->ReadChar(), text[p]);
      EXPECT_EQ(buffer->Position(), p + 1);
    } else {
      EXPECT_EQ(buffer->ReadChar(), 0);
      EXPECT_EQ(buffer->Position(), p);
    }
  }
}

// Bytes changed or freed after construction do not reach the buffer, since it reads its own copy.
TEST(BufferMemory, CallerMayChangeOrReleaseItsBytes) {
  auto* bytes = new unsigned char[3]{'a', 'b', 'c'};
  Buffer buffer(bytes, 3, std::cout);
  bytes[0] = 'X';
  bytes[1] = 'Y';
  delete[] bytes;
  EXPECT_EQ(buffer.ReadChar(), 'a');
  EXPECT_EQ(buffer.ReadChar(), 'b');
  EXPECT_EQ(buffer.ReadChar(), 'c');
  EXPECT_EQ(buffer.ReadChar(), 0);
}

TEST(BufferMemory, CloseDoesNothingInMemoryMode) {
  auto buffer = MakeBuffer("ab");
  buffer->ReadChar();
  buffer->Close();
  buffer->Close();
  EXPECT_EQ(buffer->Position(), 1);
  EXPECT_EQ(buffer->ReadChar(), 'b');
}

TEST(BufferMemory, LargeInput) {
  std::string text(1 << 20, '\0');
  // Each byte is i * 131 + 7 wrapped to 8 bits (i = 2 gives 269, stored as 13); FAIL stops at the
  // first mismatch instead of reporting a million.
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(i * 131 + 7);
  auto buffer = MakeBuffer(text);
  for (size_t i = 0; i < text.size(); ++i) {
    if (buffer->ReadChar() != static_cast<unsigned char>(text[i])) FAIL() << "at " << i;
  }
  EXPECT_EQ(buffer->ReadChar(), 0);
  EXPECT_EQ(buffer->Position(), 1 << 20);
}

namespace {
struct SubstringCase {
  int begin, end;
  std::string expected;
};
}  // namespace

// Substring copies the half-open range [begin, end) into a new[] array, which the unique_ptr
// frees: {1, 4} gives the bytes at 1, 2 and 3. Even an empty range gives a non-null array.
TEST(BufferMemory, SubstringCopiesRangeAndKeepsPosition) {
  const std::string text("ab\0\xFFz", 5);
  const SubstringCase cases[] = {
      {0, 5, text}, {0, 0, ""}, {5, 5, ""}, {1, 4, std::string("b\0\xFF", 3)}, {4, 5, "z"},
  };
  auto buffer = MakeBuffer(text);
  buffer->ReadChar();
  buffer->ReadChar();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.begin << ".." << c.end);
    std::unique_ptr<unsigned char[]> bytes(buffer->Substring(c.begin, c.end));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.get()), c.end - c.begin), c.expected);
    EXPECT_EQ(buffer->Position(), 2);
  }
  // Byte 2 is a NUL in the data, so this read gives 0 but moves to 3, where 0xFF follows.
  EXPECT_EQ(buffer->ReadChar(), 0);  // the byte at 2 is a NUL
  EXPECT_EQ(buffer->ReadChar(), 0xFF);
}

// Our decision: Seek out of 0..length prints the line and clamps; nothing crashes.
namespace {
struct SeekOutOfRangeCase {
  int target;
  int expectedPosition;
  int expectedNext;
};
}  // namespace

// The message names the requested target, and the position clamps to 0 for negative targets or to
// the length, 3, beyond it. The smallest int is written as -2147483647 - 1 because 2147483648 does
// not fit in an int.
TEST(BufferSeek, OutOfRangePrintsAndClamps) {
  const SeekOutOfRangeCase cases[] = {
      {-1, 0, 'a'}, {-2147483647 - 1, 0, 'a'}, {4, 3, 0}, {100, 3, 0}, {2147483647, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    auto buffer = MakeBuffer("abc");
    buffer->ReadChar();
    testing::internal::CaptureStdout();
    buffer->Seek(c.target);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "--- buffer out of bounds access, position: " + std::to_string(c.target) + "\n");
    EXPECT_EQ(buffer->Position(), c.expectedPosition);
    EXPECT_EQ(buffer->ReadChar(), c.expectedNext);
    // The buffer goes on working normally.
    testing::internal::CaptureStdout();
    buffer->Seek(1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(buffer->ReadChar(), 'b');
  }
}

// Both targets clamp to 0 in an empty buffer, and each prints its own line.
TEST(BufferSeek, OutOfRangeOnEmptyBuffer) {
  auto buffer = MakeBuffer("");
  testing::internal::CaptureStdout();
  buffer->Seek(1);
  buffer->Seek(-5);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "--- buffer out of bounds access, position: 1\n"
            "--- buffer out of bounds access, position: -5\n");
  EXPECT_EQ(buffer->Position(), 0);
  EXPECT_EQ(buffer->ReadChar(), 0);
}

// Take-over moves the array, the position and the output stream to the new buffer and leaves the
// old one with neither data nor stream, so deleting it frees nothing.
TEST(BufferTakeOver, ContinuesAtOthersPositionAndOtherReleasesNothing) {
  const unsigned char bytes[] = {'a', 'b', 'c', 'd'};
  std::ostringstream output;
  auto* other = new ExposedBuffer(bytes, 4, output);
  EXPECT_EQ(other->ReadChar(), 'a');
  EXPECT_EQ(other->ReadChar(), 'b');
  const unsigned char* otherData = other->Data();

  ExposedBuffer taker(other);
  EXPECT_EQ(other->Data(), nullptr);
  EXPECT_EQ(other->Stream(), nullptr);
  EXPECT_EQ(taker.Data(), otherData);  // the same array, not a copy
  EXPECT_EQ(taker.Capacity(), 4);
  EXPECT_EQ(taker.TotalLength(), 4);
  EXPECT_EQ(taker.ChunkLength(), 4);
  EXPECT_EQ(taker.ChunkStart(), 0);
  EXPECT_EQ(taker.Position(), 2);

  delete other;  // releases nothing: the array now belongs to `taker` (ASan would see a double
                 // free)

  EXPECT_EQ(taker.Peek(), 'c');
  EXPECT_EQ(taker.ReadChar(), 'c');
  EXPECT_EQ(taker.ReadChar(), 'd');
  EXPECT_EQ(taker.ReadChar(), 0);
  taker.Seek(0);
  EXPECT_EQ(taker.ReadChar(), 'a');
  // The output stream is taken over too.
  taker.Seek(9);
  EXPECT_EQ(output.str(), "--- buffer out of bounds access, position: 9\n");
}

// The UTF-8 reader carries on from byte 1, where the plain buffer stopped; the euro sign takes
// bytes 3..5 and decodes to 0x20AC.
TEST(BufferTakeOver, Utf8BufferMadeFromAPlainBuffer) {
  const std::string text = "a\xC3\xA9\xE2\x82\xAC";
  auto plain = MakeBuffer(text);
  EXPECT_EQ(plain->ReadChar(), 'a');
  std::unique_ptr<Buffer> utf8 = std::make_unique<UTF8Buffer>(plain.get());
  plain.reset();
  EXPECT_EQ(utf8->Position(), 1);
  EXPECT_EQ(utf8->ReadChar(), 0xE9);
  EXPECT_EQ(utf8->ReadChar(), 0x20AC);
  EXPECT_EQ(utf8->ReadChar(), 0);
}

namespace {
struct Utf8Case {
  const char* name;
  std::string bytes;
  // The final 0 counts as one of the reads, so expected.size() reads reach exactly the end.
  std::vector<int> expected;  // code points, the end's 0 included
};

void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class BufferUtf8 : public testing::TestWithParam<Utf8Case> {};
}  // namespace

TEST_P(BufferUtf8, Decodes) {
  const auto& c = GetParam();
  auto buffer = MakeUtf8(c.bytes);
  std::vector<int> got;
  for (size_t i = 0; i < c.expected.size(); ++i) got.push_back(buffer->ReadChar());
  EXPECT_EQ(got, c.expected);
  EXPECT_EQ(buffer->ReadChar(), 0);  // and 0 again after the end
  // The position ends at the byte count even when trailing bytes were dropped or cut short.
  EXPECT_EQ(buffer->Position(), static_cast<int>(c.bytes.size()));
}

// A lead byte takes its payload bits and the low six bits of each following byte, whatever those
// bytes are: C3 41 gives 3 << 6 | 1 = 0xC1, a lone C3 gives 3 << 6 | 0 = 0xC0, and E2 82 gives 2
// << 12 | 2 << 6 = 0x2080. F8 and FF keep three low bits and take three more bytes, giving 1 and
// 0x1FFFFF. Stray continuation bytes are skipped.
INSTANTIATE_TEST_SUITE_P(
    BufferUtf8Examples, BufferUtf8,
    testing::Values(Utf8Case{"TwoByte", "\xC3\xA9", {0xE9, 0}},
                    Utf8Case{"ThreeByte", "\xE2\x82\xAC", {0x20AC, 0}},
                    Utf8Case{"FourByte", "\xF0\x9F\x98\x80", {0x1F600, 0}},
                    Utf8Case{"StrayContinuationDropped", "\x80\x41", {0x41, 0}},
                    Utf8Case{"SeveralStrayContinuations", "\x80\xBF\x9A\x41", {0x41, 0}},
                    Utf8Case{"NonContinuationTakenAsIs", "\xC3\x41", {0xC1, 0}},
                    Utf8Case{"LoneLeadAtEnd", "\xC3", {0xC0, 0}},
                    Utf8Case{"CutThreeByteAtEnd", "\xE2\x82", {0x2080, 0}},
                    Utf8Case{"LeadF8TakesThreeMore", "\xF8\x80\x80\x81", {0x1, 0}},
                    Utf8Case{"LeadFFTakesThreeMore", "\xFF\xBF\xBF\xBF", {0x1FFFFF, 0}},
                    Utf8Case{"Ascii", "Ab\x7F", {'A', 'b', 0x7F, 0}},
                    Utf8Case{"NulInside", std::string("\xC3\xA9\0x", 4), {0xE9, 0, 'x', 0}},
                    Utf8Case{"OnlyContinuations", "\x80\x81", {0}}, Utf8Case{"Empty", "", {0}},
                    Utf8Case{"Mixed", "a\xD0\x96\xF0\x90\x8D\x88z", {'a', 0x416, 0x10348, 'z', 0}}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

TEST(BufferUtf8Peek, PeekDecodesAndDoesNotMove) {
  auto buffer = MakeUtf8(
      "\xE2\x82\xAC"
      "b");
  // Calling through a Buffer reference checks that Peek decodes through the virtual call and moves
  // nothing until ReadChar advances 3 bytes.
  Buffer& base = *buffer;  // Peek is virtual through the base
  EXPECT_EQ(base.Peek(), 0x20AC);
  EXPECT_EQ(base.Position(), 0);
  EXPECT_EQ(base.ReadChar(), 0x20AC);
  EXPECT_EQ(base.Position(), 3);
  EXPECT_EQ(base.Peek(), 'b');
  EXPECT_EQ(base.ReadChar(), 'b');
  EXPECT_EQ(base.Peek(), 0);
}
