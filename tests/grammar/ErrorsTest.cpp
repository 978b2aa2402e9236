// The error reporter: its message table, its output forms with and without a file name, its
// error count, and PrintException handing control back to the caller.

#include <gtest/gtest.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "Errors.h"

namespace {

// Records every line printed through the virtual Print instead of writing it.
class RecordingErrors : public Errors {
 public:
  // The base is handed std::cout, but every line that goes through the overridden Print lands in
  // `lines` instead, so a test can compare what was recorded with what a plain reporter writes to
  // standard output.
  RecordingErrors() : Errors(std::cout) {}
  void Print(const char* format, ...) override {
    char line[256];
    va_list args;
    va_start(args, format);
    // The line is formatted into a 256-byte buffer; a longer result is cut to 255 bytes plus the
    // terminator, which the short messages of these tests never reach.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    lines.emplace_back(line);
  }
  std::vector<std::string> lines;
};

std::string SyntaxErrorOutput(int32_t line, int32_t col, int32_t n) {
  Errors errors(std::cout);
  testing::internal::CaptureStdout();
  errors.PrintSyntaxError(line, col, n);
  return testing::internal::GetCapturedStdout();
}

TEST(ErrorsTest, NewReporterHasNoFileNameAndCountZero) {
  Errors errors(std::cout);
  EXPECT_EQ(errors.fileName, nullptr);
  EXPECT_EQ(errors.count, 0);
}

TEST(ErrorsTest, EveryMessageOfTheTable) {
  const char* const expected[] = {
      "EOF expected",
      "ident expected",
      "number expected",
      "string expected",
      "badString expected",
      "char expected",
      "\"COMPILER\" expected",
      "\"IGNORECASE\" expected",
      "\"CHARACTERS\" expected",
      "\"TOKENS\" expected",
      "\"PRAGMAS\" expected",
      "\"COMMENTS\" expected",
      "\"FROM\" expected",
      "\"TO\" expected",
      "\"NESTED\" expected",
      "\"IGNORE\" expected",
      "\"PRODUCTIONS\" expected",
      "\"=\" expected",
      "\".\" expected",
      "\"END\" expected",
      "\"+\" expected",
      "\"-\" expected",
      "\"..\" expected",
      "\"ANY\" expected",
      "\"<\" expected",
      "\">\" expected",
      "\"<.\" expected",
      "\".>\" expected",
      "\"|\" expected",
      "\"WEAK\" expected",
      "\"(\" expected",
      "\")\" expected",
      "\"[\" expected",
      "\"]\" expected",
      "\"{\" expected",
      "\"}\" expected",
      "\"SYNC\" expected",
      "\"IF\" expected",
      "\"CONTEXT\" expected",
      "\"(.\" expected",
      "\".)\" expected",
      "??? expected",
      "this symbol not expected in Vesk",
      "this symbol not expected in TokenDecl",
      "invalid AttrDecl",
      "invalid SimSet",
      "invalid Sym",
      "invalid Term",
      "invalid Factor",
      "invalid Attribs",
      "invalid TokenFactor",
  };
  // The compile-time check ties the 51 entries, numbers 0 to 50, to the reporter's table size, so
  // a message added to one table and not the other fails the build.
  static_assert(std::size(expected) == Errors::kMessageCount);
  for (int32_t n = 0; n < Errors::kMessageCount; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(SyntaxErrorOutput(3, 7, n), std::string("-- line 3 col 7: ") + expected[n] + "\n");
  }
}

// Any number outside 0..50, including both int32_t extremes, prints "error" and the number in
// decimal; 51 is the first number past the table.
TEST(ErrorsTest, NumberOutsideTheTablePrintsErrorAndTheNumber) {
  const struct {
    int32_t n;
    const char* line;
  } cases[] = {
      {51, "-- line 1 col 2: error 51\n"},
      {-1, "-- line 1 col 2: error -1\n"},
      {INT32_MAX, "-- line 1 col 2: error 2147483647\n"},
      {INT32_MIN, "-- line 1 col 2: error -2147483648\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(SyntaxErrorOutput(1, 2, c.n), c.line);
  }
}

// Syntax errors count even when their number is outside the table, and PrintError counts as well;
// the two warnings and the exception leave the count at 4.
TEST(ErrorsTest, CountRisesWithErrorsOnly) {
  Errors errors(std::cout);
  testing::internal::CaptureStdout();
  errors.PrintSyntaxError(1, 1, 17);
  errors.PrintSyntaxError(1, 1, 51);
  errors.PrintSyntaxError(1, 1, -1);
  EXPECT_EQ(errors.count, 3);
  errors.PrintError(1, 1, "bad");
  EXPECT_EQ(errors.count, 4);
  errors.PrintWarning("odd");
  errors.PrintWarning(1, 1, "odd");
  // EXPECT_THROW catches the ReaderException, so the test goes on to check the count.
  EXPECT_THROW(errors.PrintException("stop"), ReaderException);
  // Ends the capture so that nothing printed here leaks into the test log.
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(errors.count, 4);
}

// Each operation prints exactly one line, and prints it through the virtual Print.
TEST(ErrorsTest, OutputFormsWithAndWithoutFileName) {
  // Each case names the operation, the file name to set, the call and the single line it must
  // print.
  const struct {
    const char* name;
    const char* fileName;
    std::function<void(Errors&)> call;
    const char* line;
  } cases[] = {
      {"syntax error", nullptr, [](Errors& e) { e.PrintSyntaxError(3, 7, 17); },
       "-- line 3 col 7: \"=\" expected\n"},
      {"syntax error", "g.atg", [](Errors& e) { e.PrintSyntaxError(3, 7, 17); },
       "g.atg(3): error col 7: \"=\" expected\n"},
      {"syntax error out of range", "g.atg", [](Errors& e) { e.PrintSyntaxError(3, 7, 51); },
       "g.atg(3): error col 7: error 51\n"},
      {"error", nullptr, [](Errors& e) { e.PrintError(2, 5, "bad"); }, "-- line 2 col 5: bad\n"},
      {"error", "g.atg", [](Errors& e) { e.PrintError(2, 5, "bad"); },
       "g.atg(2): error col 5: bad\n"},
      {"error text holding conversions", nullptr, [](Errors& e) { e.PrintError(1, 1, "5% %d%s"); },
       "-- line 1 col 1: 5% %d%s\n"},
      {"warning with place", nullptr, [](Errors& e) { e.PrintWarning(2, 5, "odd"); },
       "-- line 2 col 5: odd\n"},
      {"warning with place", "g.atg", [](Errors& e) { e.PrintWarning(2, 5, "odd"); },
       "g.atg(2): warning col 5: odd\n"},
      {"warning", nullptr, [](Errors& e) { e.PrintWarning("odd"); }, "odd\n"},
      {"warning", "g.atg", [](Errors& e) { e.PrintWarning("odd"); }, "g.atg(1): warning : odd\n"},
      {"exception", nullptr,
       [](Errors& e) { EXPECT_THROW(e.PrintException("stop"), ReaderException); }, "stop\n"},
      {"exception", "g.atg",
       [](Errors& e) { EXPECT_THROW(e.PrintException("stop"), ReaderException); },
       "g.atg(1): exception : stop\n"},
  };
  // Each case runs twice, on a plain reporter with standard output captured and on a
  // RecordingErrors. Matching one expected line both ways shows the operation prints one line and
  // prints it only through Print. The "5% %d%s" case shows the message text is printed as it
  // stands, not used as a format.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.fileName ? " with file name" : " without file name"));

    Errors errors(std::cout);
    errors.fileName = c.fileName;
    testing::internal::CaptureStdout();
    c.call(errors);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);

    RecordingErrors recording;
    recording.fileName = c.fileName;
    c.call(recording);
    EXPECT_EQ(recording.lines, std::vector<std::string>{c.line});
  }
}

// PrintException writes its message first and then throws ReaderException carrying the same text,
// so the caller regains control by catching it.
TEST(ErrorsTest, PrintExceptionPrintsThenReturnsControlToTheCaller) {
  Errors errors(std::cout);
  testing::internal::CaptureStdout();
  std::string caught;
  try {
    errors.PrintException("cannot go on");
  } catch (const ReaderException& exception) {
    caught = exception.what();
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "cannot go on\n");
  EXPECT_EQ(caught, "cannot go on");
}

}  // namespace
