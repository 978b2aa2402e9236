/*
 * Cuts text at its first NUL, breaks over-long lines, and writes each LF as CR LF for text
 * crossing the control's boundary.
 */
#include "TextFilter.h"

namespace platform {

std::string_view CutAtNul(std::string_view bytes) { return bytes.substr(0, bytes.find('\0')); }

std::string InsertionFilter(std::string_view text, int startColumn) {
  std::string filtered;
  // Leaves room for one extra LF per full line, plus one.
  filtered.reserve(text.size() + text.size() / (MaxLineLength - 1) + 1);
  int column = startColumn;
  for (const char byte : text) {
    if (byte == '\r') continue;
    if (byte == '\n') {
      column = 0;
    } else if (column >= MaxLineLength - 1) {
      filtered += '\n';
      // The byte starts the new line, so it takes column 1; with startColumn 2047, an 'a' becomes
      // an LF followed by 'a'.
      column = 1;
    } else {
      ++column;
    }
    filtered += byte;
  }
  return filtered;
}

QByteArray ToCrLf(std::string_view text) {
  QByteArray converted;
  converted.reserve(static_cast<qsizetype>(text.size() + text.size() / 16 + 1));
  for (const char byte : text) {
    if (byte == '\n') converted += '\r';
    converted += byte;
  }
  return converted;
}

}  // namespace platform
