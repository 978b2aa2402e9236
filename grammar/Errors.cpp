#include "Errors.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "ScannerTables.h"
#include "Token.h"

namespace {
// Messages 42..50 belong to the productions; 0..41 are "<message word> expected".
const char* const kProductionMessages[] = {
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

// The 51-entry message table, built once from the token-kind table so they cannot drift.
struct MessageTable {
  std::string text[Errors::kMessageCount];
  MessageTable() {
    for (int n = 0; n <= TokenKind::maxTerminal; ++n)
      text[n] = std::string(TokenKind::MessageWord(n)) + " expected";
    for (int n = TokenKind::maxTerminal + 1; n < Errors::kMessageCount; ++n)
      text[n] = kProductionMessages[n - TokenKind::maxTerminal - 1];
  }
};

const MessageTable& Messages() {
  static const MessageTable table;
  return table;
}
}  // namespace

Errors::Errors() : fileName(nullptr), count(0) {}

Errors::~Errors() = default;

void Errors::Print(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vprintf(format, args);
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
  if (fileName != nullptr) {
    Print("%s(%d): error col %d: %s\n", fileName, line, col, copy);
  } else {
    Print("-- line %d col %d: %s\n", line, col, copy);
  }
  FreeString(copy);
  ++count;
}

void Errors::PrintError(int32_t line, int32_t col, const char* text) {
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
