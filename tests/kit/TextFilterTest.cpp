// The insertion filter (CR bytes out, long lines cut), the NUL cut of a file's text and the
// CR LF form for the clipboard and files.

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "kit/TextFilter.h"

namespace platform {
namespace {

// Gives the length of each LF-separated line. It starts from one zero entry, so the empty text
// gives {0} and a trailing LF adds a final 0: "ab\n" gives {2, 0}.
std::vector<int> LineLengths(std::string_view text) {
  std::vector<int> lengths{0};
  for (const char byte : text) {
    if (byte == '\n') {
      lengths.push_back(0);
    } else {
      ++lengths.back();
    }
  }
  return lengths;
}

std::string Repeated(int count, char byte = 'x') {
  return std::string(static_cast<std::size_t>(count), byte);
}

TEST(TextFilterTest, RemovesEveryCr) {
  struct Case {
    std::string_view text;
    std::string_view filtered;
  };
  for (const Case& c : {Case{"a\r\nb\r\n", "a\nb\n"}, Case{"one\rtwo", "onetwo"},
                        Case{"\r\r\n\r", "\n"}, Case{"\t tab\n", "\t tab\n"}, Case{"", ""}}) {
    EXPECT_EQ(InsertionFilter(c.text), c.filtered) << testing::PrintToString(c.text);
  }
}

TEST(TextFilterTest, CutsLinesLongerThan2047Characters) {
  struct Case {
    const char* what;
    std::string text;
    int startColumn;
    std::vector<int> lineLengths;
  };
  // Cuts show up as extra LF-separated lines. For example, 5000 splits into 2047 + 2047 + 906. A
  // start column of 2000 leaves 47 columns for the first line, so 100 becomes 47 and 53. At column
  // 2047 the cut comes before the first byte, which gives an empty first line. A lone LF there
  // gets no cut of its own. The five CRs are removed without counting, so 1000 + 1047 is exactly
  // 2047.
  const std::vector<Case> cases = {
      {"a line of 5000", Repeated(5000), 0, {2047, 2047, 906}},
      {"the longest line that stays", Repeated(2047), 0, {2047}},
      {"one character too many", Repeated(2048), 0, {2047, 1}},
      {"the count starts again after each LF",
       Repeated(2000) + "\n" + Repeated(2047),
       0,
       {2000, 2047}},
      {"CR bytes do not count", Repeated(1000) + Repeated(5, '\r') + Repeated(1047), 0, {2047}},
      {"the first line continues a column", Repeated(100), 2000, {47, 53}},
      {"at the limit already", Repeated(3), 2047, {0, 3}},
      {"a text that is only an LF", "\n", 2047, {0, 0}},
  };
  for (const Case& c : cases) {
    // Only line lengths are compared, so the test checks where the lines break but not which bytes
    // they hold.
    const std::string filtered = InsertionFilter(c.text, c.startColumn);
    EXPECT_EQ(LineLengths(filtered), c.lineLengths) << c.what;
  }
}

TEST(TextFilterTest, CutAtNulKeepsTheBytesBeforeTheFirstNul) {
  using namespace std::string_literals;
  // The s literals keep the embedded NULs in the argument. A plain literal would already stop at
  // the first NUL.
  EXPECT_EQ(CutAtNul("ab\0cd\0e"s), "ab");
  EXPECT_EQ(CutAtNul("\0abc"s), "");
  EXPECT_EQ(CutAtNul("no nul"), "no nul");
}

TEST(TextFilterTest, ToCrLfWritesEveryLfAsCrLf) {
  EXPECT_EQ(ToCrLf("a\nb\n\n"), "a\r\nb\r\n\r\n");
  EXPECT_EQ(ToCrLf("no line end"), "no line end");
  EXPECT_EQ(ToCrLf(""), "");
}

}  // namespace
}  // namespace platform
