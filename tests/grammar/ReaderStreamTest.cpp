// The reader's output stream: every line the reader prints goes to the stream that its scanner
// and parser are given, none to standard output; a stream without a buffer takes nothing.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>

#include "Errors.h"
#include "ParseResult.h"
#include "Parser.h"
#include "Scanner.h"

namespace {

// A string longer than a token block (cut, with its line), then a grammar that breaks off.
const std::string kTextWithBothKindsOfLine =
    "COMPILER G CHARACTERS s = \"" + std::string(70000, 'a') + "\" . PRODUCTIONS";

TEST(ReaderStream, EveryLineGoesToTheGivenStreamAndNoneToStandardOutput) {
  std::ostringstream output;
  testing::internal::CaptureStdout();
  {
    Scanner scanner(reinterpret_cast<const unsigned char*>(kTextWithBothKindsOfLine.data()),
                    static_cast<int32_t>(kTextWithBothKindsOfLine.size()), output);
    Parser parser(&scanner, output);
    parser.Parse();
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(output.str(), "--- Too long token value\n" + ErrorLine(1, 70043, "\"END\" expected"));
}

TEST(ReaderStream, AStreamWithoutABufferTakesNothingAndTheErrorsStillCount) {
  std::ostream discarded(nullptr);
  testing::internal::CaptureStdout();
  int32_t count = 0;
  {
    Scanner scanner(reinterpret_cast<const unsigned char*>(kTextWithBothKindsOfLine.data()),
                    static_cast<int32_t>(kTextWithBothKindsOfLine.size()), discarded);
    Parser parser(&scanner, discarded);
    parser.Parse();
    count = parser.errors->count;
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(count, 1);
}

// A line longer than the reporter's own line buffer arrives whole.
TEST(ReaderStream, LongLinesArriveWhole) {
  const std::string fileName(300, 'f');
  const std::string text(1000, 't');
  std::ostringstream output;
  Errors errors(output);
  errors.PrintError(4, 2, text.c_str());
  errors.fileName = fileName.c_str();
  errors.PrintSyntaxError(4, 2, 17);
  EXPECT_EQ(output.str(), ErrorLine(4, 2, text) + fileName + "(4): error col 2: \"=\" expected\n");
}

}  // namespace
