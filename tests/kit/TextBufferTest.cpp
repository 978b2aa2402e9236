// The text buffer against a plain std::string holding the same text: after every change the
// bytes, the views and every row/offset conversion must agree with the string's.

#include <algorithm>
#include <random>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "kit/TextBuffer.h"

namespace platform {
namespace {

// Compares everything the buffer says about its text with what the string says.
void ExpectMatches(const TextBuffer& buffer, const std::string& model) {
  const int length = static_cast<int>(model.size());
  ASSERT_EQ(buffer.Length(), length);
  ASSERT_EQ(buffer.Text(), model);
  ASSERT_EQ(buffer.LastRowIndex(), std::count(model.begin(), model.end(), '\n'));

  int row = 0;
  int rowStart = 0;
  for (int offset = 0; offset <= length; ++offset) {
    if (offset > 0 && model[offset - 1] == '\n') {
      ++row;
      rowStart = offset;
    }
    const std::size_t lf = model.find('\n', static_cast<std::size_t>(offset));
    const int rowEnd = lf == std::string::npos ? length : static_cast<int>(lf);
    ASSERT_EQ(buffer.RowOfOffset(offset), row) << "offset " << offset;
    ASSERT_EQ(buffer.LineStartOffset(offset), rowStart) << "offset " << offset;
    ASSERT_EQ(buffer.LineEndOffset(offset), rowEnd) << "offset " << offset;
    if (offset == rowStart) {
      ASSERT_EQ(buffer.RowStartOffset(row), rowStart) << "row " << row;
      ASSERT_EQ(buffer.RowEndOffset(row), rowEnd) << "row " << row;
    }
  }
}

TEST(TextBufferTest, RowsOfSmallTexts) {
  for (const std::string text : {"", "abc", "\n", "ab\n", "\n\n", "a\nbc\n\nd", "\nx"}) {
    SCOPED_TRACE(testing::PrintToString(text));
    TextBuffer buffer;
    buffer.Assign(text);
    ExpectMatches(buffer, text);
  }
}

TEST(TextBufferTest, AssignReplacesTextAndRows) {
  TextBuffer buffer;
  buffer.Assign("one\ntwo\nthree\n");
  buffer.Insert(4, "2\n");
  buffer.Assign("x\ny");
  ExpectMatches(buffer, "x\ny");
}

// Edits in the middle leave the gap there; the views must still show the bytes in order.
TEST(TextBufferTest, ViewsShowTheTextWhereverTheGapIs) {
  TextBuffer buffer;
  buffer.Assign("0123456789");
  buffer.Insert(5, "ab");
  EXPECT_EQ(buffer.RangeView(3, 6), "34ab56");
  buffer.Erase(1, 2);
  EXPECT_EQ(buffer.View(), "0234ab56789");
  buffer.Insert(9, "\n");
  EXPECT_EQ(buffer.RangeView(0, 4), "0234");
  EXPECT_EQ(buffer.View(), "0234ab567\n89");
  EXPECT_EQ(buffer.Substring(8, 11), "7\n8");
  EXPECT_EQ(buffer.CharAt(9), '\n');
  EXPECT_EQ(TextBuffer().View(), "");
}

// Random inserts and erases, some next to the previous edit (as typing does) and some far
// away, of single bytes and of long runs with many line feeds, so that the line index's step
// is moved forward, taken back and applied to the end many times over.
TEST(TextBufferTest, RandomEditsMatchAPlainString) {
  std::mt19937 random(20240611);
  auto below = [&random](int bound) {
    return static_cast<int>(random() % static_cast<unsigned>(bound));
  };
  auto randomBytes = [&](int length) {
    std::string bytes;
    for (int i = 0; i < length; ++i) {
      bytes += below(4) == 0 ? '\n' : static_cast<char>('a' + below(26));
    }
    return bytes;
  };

  TextBuffer buffer;
  std::string model;
  int lastEdit = 0;
  for (int step = 0; step < 4000; ++step) {
    const int length = static_cast<int>(model.size());
    const bool nearby = below(3) != 0;
    int offset = nearby ? std::clamp(lastEdit + below(5) - 2, 0, length) : below(length + 1);
    const bool insert = length < 200 || (length < 1500 && below(2) == 0) || below(3) == 0;
    if (insert) {
      const std::string bytes = randomBytes(below(10) == 0 ? below(300) + 1 : below(3) + 1);
      buffer.Insert(offset, bytes);
      model.insert(static_cast<std::size_t>(offset), bytes);
      lastEdit = offset + static_cast<int>(bytes.size());
    } else {
      offset = std::min(offset, length - 1);
      const int count = std::min(below(10) == 0 ? below(400) + 1 : below(3) + 1, length - offset);
      buffer.Erase(offset, offset + count);
      model.erase(static_cast<std::size_t>(offset), static_cast<std::size_t>(count));
      lastEdit = offset;
    }
    if (below(8) == 0 && !model.empty()) {
      const int from = below(static_cast<int>(model.size()));
      const int count = below(static_cast<int>(model.size()) - from + 1);
      ASSERT_EQ(buffer.RangeView(from, count), std::string_view(model).substr(from, count));
    }
    SCOPED_TRACE("step " + std::to_string(step));
    ExpectMatches(buffer, model);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace platform
