#include "ReaderOutput.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include "Parser.h"
#include "Scanner.h"

namespace {
// Points standard output at a temporary file while it lives, and puts it back on destruction.
class StdoutCapture {
 public:
  StdoutCapture() : file(std::tmpfile()) {
    if (file == nullptr) throw std::runtime_error("cannot create a temporary file");
    std::fflush(stdout);
    saved = dup(fileno(stdout));
    if (saved < 0 || dup2(fileno(file), fileno(stdout)) < 0) {
      if (saved >= 0) close(saved);
      std::fclose(file);
      throw std::runtime_error("cannot redirect standard output");
    }
  }
  ~StdoutCapture() {
    Restore();
    std::fclose(file);
  }
  StdoutCapture(const StdoutCapture&) = delete;
  StdoutCapture& operator=(const StdoutCapture&) = delete;

  std::string Text() {
    Restore();
    std::string text;
    std::rewind(file);
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, n);
    return text;
  }

 private:
  void Restore() {
    if (saved < 0) return;
    std::fflush(stdout);
    dup2(saved, fileno(stdout));
    close(saved);
    saved = -1;
  }

  std::FILE* file;
  int saved = -1;
};
}  // namespace

std::string ReaderOutput(const std::string& text) {
  StdoutCapture capture;
  Scanner scanner(reinterpret_cast<const unsigned char*>(text.data()),
                  static_cast<int32_t>(text.size()));
  Parser parser(&scanner);
  parser.Parse();
  return capture.Text();
}
