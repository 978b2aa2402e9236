#include "Errors.h"

#include <cstdarg>
#include <cstdio>
#include <ostream>
#include <string>

#include "ProductionErrors.h"
#include "ScannerTables.h"
#include "Token.h"

namespace {
static_assert(Errors::kMessageCount == ProductionError::kEnd);

// The 51-entry message table, built once from the token-kind and production-error tables so
// that they cannot drift.
struct MessageTable {
  std::string text[Errors::kMessageCount];
  MessageTable() {
    for (int n = 0; n <= TokenKind::maxTerminal; ++n)
      text[n] = std::string(TokenKind::MessageWord(n)) + " expected";
    for (int n = TokenKind::maxTerminal + 1; n < Errors::kMessageCount; ++n)
      text[n] = ProductionError::Message(n);
  }
};

const MessageTable& Messages() {
  static const MessageTable table;
  return table;
}
}  // namespace

Errors::Errors(std::ostream& output) : fileName(nullptr), count(0), output(output) {}

Errors::~Errors() = default;

// A line that cannot be written is lost without effect on the parse or the count. A stream
// that takes nothing (one without a buffer, as the editor passes) costs no formatting.
void Errors::Print(const char* format, ...) {
  if (!output) return;
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  char line[256];
  const int length = std::vsnprintf(line, sizeof line, format, args);
  if (length >= 0 && static_cast<size_t>(length) < sizeof line) {
    output.write(line, length);
  } else if (length > 0) {
    // A long file name or text: formatted again into room of its exact size.
    std::string longLine(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(longLine.data(), longLine.size(), format, again);
    output.write(longLine.data(), length);
  }
  va_end(again);
  va_end(args);
}

void Errors::PrintSyntaxError(int32_t line, int32_t col, int32_t n) {
  char number[20];
  const char* message = number;
  if (n >= 0 && n < kMessageCount) {
    message = Messages().text[n].c_str();
  } else {
    std::snprintf(number, sizeof number, "error %d", n);
  }
  char* copy = CopyString(message);
  PrintErrorLine(line, col, copy);
  FreeString(copy);
}

void Errors::PrintError(int32_t line, int32_t col, const char* text) {
  PrintErrorLine(line, col, text);
}

// Both error operations print and count here, so that a subclass overriding one of them does
// not change the other.
void Errors::PrintErrorLine(int32_t line, int32_t col, const char* text) {
  if (fileName != nullptr) {
    Print("%s(%d): error col %d: %s\n", fileName, line, col, text);
  } else {
    Print("-- line %d col %d: %s\n", line, col, text);
  }
  ++count;
}

void Errors::PrintWarning(const char* text) {
  if (fileName != nullptr) {
    Print("%s(1): warning : %s\n", fileName, text);
  } else {
    Print("%s\n", text);
  }
}

void Errors::PrintWarning(int32_t line, int32_t col, const char* text) {
  if (fileName != nullptr) {
    Print("%s(%d): warning col %d: %s\n", fileName, line, col, text);
  } else {
    Print("-- line %d col %d: %s\n", line, col, text);
  }
}

void Errors::PrintException(const char* text) {
  if (fileName != nullptr) {
    Print("%s(1): exception : %s\n", fileName, text);
  } else {
    Print("%s\n", text);
  }
  throw ReaderException(text);
}
