#pragma once
// Prints the reader's diagnostics to the reader's output stream, one line each, and counts the
// errors.

#include <cstdint>
#include <iosfwd>
#include <stdexcept>

// Raised by Errors::PrintException after printing: the reader runs inside the editor process
// and must never end it, so a condition it cannot continue from goes back to the caller.
class ReaderException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Errors {
 public:
  static constexpr int kMessageCount = 51;

  // Every line goes to `output`, which must outlive the reporter: standard output for a
  // command-line tool, a stream that discards in the editor, which shows none of them.
  explicit Errors(std::ostream& output);
  virtual ~Errors();

  virtual void Print(const char* format, ...);
  virtual void PrintSyntaxError(int32_t line, int32_t col, int32_t n);
  virtual void PrintError(int32_t line, int32_t col, const char* text);
  virtual void PrintWarning(const char* text);
  virtual void PrintWarning(int32_t line, int32_t col, const char* text);
  [[noreturn]] virtual void PrintException(const char* text);

  const char* fileName;  // not owned; printed before each message when set
  int32_t count;

 private:
  void PrintErrorLine(int32_t line, int32_t col, const char* text);

  std::ostream& output;
};
