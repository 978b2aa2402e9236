/*
 * Returns everything the scanner and parser print while reading `text` once, collected in a string
 * stream.
 */
#include "ReaderOutput.h"

#include <cstdint>
#include <sstream>

#include "Parser.h"
#include "Scanner.h"

std::string ReaderOutput(const std::string& text) {
  std::ostringstream output;
  Scanner scanner(reinterpret_cast<const unsigned char*>(text.data()),
                  static_cast<int32_t>(text.size()), output);
  Parser parser(&scanner, output);
  parser.Parse();
  return output.str();
}
