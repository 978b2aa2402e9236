// The editor shows none of the reader's error lines: the re-parse after every keystroke
// writes nothing to standard output.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "CVeskFixture.h"

namespace vesktest {
namespace {

using CVeskReaderOutput = CVeskFixture;

TEST_F(CVeskReaderOutput, TypingPrintsNothingOnStandardOutput) {
  const QString rows[] = {
      QStringLiteral("COMPILER G"),
      QStringLiteral("CHARACTERS d = '0' .. "),
      QStringLiteral("PRODUCTIONS G = [ d"),
  };
  Load("");
  testing::internal::CaptureStdout();  // file descriptor 1, whoever writes to it
  for (const QString& row : rows) {
    Type(row);
    Key(Qt::Key_Return);
  }
  Key(Qt::Key_Backspace);
  const std::string printed = testing::internal::GetCapturedStdout();

  EXPECT_EQ(printed, "");
  // The half-typed grammar does give the reader error lines to print.
  std::ostringstream readerLines;
  const std::string text = edit.GetText();
  Scanner scanner(reinterpret_cast<const unsigned char*>(text.data()),
                  static_cast<int32_t>(text.size()), readerLines);
  Parser parser(&scanner, readerLines);
  parser.Parse();
  EXPECT_NE(readerLines.str(), "");
}

}  // namespace
}  // namespace vesktest
