#pragma once
// Runs the reader over a text and collects what it yields: the colour spans and everything it
// printed to the output stream it was given (its syntax-error lines).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "Parser.h"
#include "Scanner.h"
#include "SyntObj.h"

inline void PrintTo(const SYNTOBJ& span, std::ostream* os) {
  *os << "{" << span.nStart << ", " << span.nEnd << ", 0x" << std::hex << span.clrText << std::dec
      << "}";
}

struct ParseResult {
  std::vector<SYNTOBJ> spans;
  std::string output;  // the printed lines, each ending with "\n"
  int32_t errorCount;  // the reporter's count after the parse
};

inline ParseResult ParseText(const std::string& text) {
  std::ostringstream output;
  Scanner scanner(reinterpret_cast<const unsigned char*>(text.data()),
                  static_cast<int32_t>(text.size()), output);
  Parser parser(&scanner, output);
  parser.Parse();
  return ParseResult{parser.spans, output.str(), parser.errors->count};
}

// One syntax-error line as the reporter prints it when no file name is set.
inline std::string ErrorLine(int line, int col, const std::string& message) {
  return "-- line " + std::to_string(line) + " col " + std::to_string(col) + ": " + message + "\n";
}

// The colours of the span kinds, 0x00BBGGRR.
namespace SpanColor {
inline constexpr uint32_t kSetName = 0x0032C8;
inline constexpr uint32_t kSimSet = 0x3200C8;
inline constexpr uint32_t kTokenName = 0x960096;
inline constexpr uint32_t kTokenDefinition = 0x960032;
inline constexpr uint32_t kAttrDecl = 0x0000FF;
inline constexpr uint32_t kAttribs = 0x640064;
inline constexpr uint32_t kSemText = 0xFF0000;
inline constexpr uint32_t kResolver = 0x829600;
inline constexpr uint32_t kIdentSymbol = 0x006EAA;
inline constexpr uint32_t kLiteralSymbol = 0x009696;
}  // namespace SpanColor

// A text with the spans and the printed lines its parse must yield.
struct ParseCase {
  std::string name;
  std::string text;
  std::vector<SYNTOBJ> spans;
  std::string output;
};

inline void ExpectParse(const ParseCase& c) {
  SCOPED_TRACE(c.name);
  const ParseResult result = ParseText(c.text);
  EXPECT_EQ(result.spans, c.spans);
  EXPECT_EQ(result.output, c.output);
  // Only printed errors are counted; suppressed ones leave no trace.
  EXPECT_EQ(result.errorCount, std::count(c.output.begin(), c.output.end(), '\n'));
}
