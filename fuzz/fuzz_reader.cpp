// libFuzzer target over the grammar reader: any bytes are scanned to the end and parsed, under
// AddressSanitizer and UndefinedBehaviorSanitizer, and what the reader hands out must hold
// together; a re-parse after a change must give what a whole parse gives, spans and syntax-error
// lines alike. A broken promise aborts, so that libFuzzer keeps the input as a crash.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Parser.h"
#include "ReparseOracle.h"
#include "ResumableParse.h"
#include "Scanner.h"

namespace {
void Require(bool promise, const char* what) {
  if (!promise) {
    std::fprintf(stderr, "fuzz_reader: broken promise: %s\n", what);
    std::abort();
  }
}

// The reader sees the text up to its first byte 0.
int32_t ScannedLength(const uint8_t* data, int32_t size) {
  const void* nul = std::memchr(data, 0, static_cast<size_t>(size));
  return nul == nullptr ? size : static_cast<int32_t>(static_cast<const uint8_t*>(nul) - data);
}

// Tokens come in text order without overlapping, each holding the bytes it covers (a CR that
// ends a line reads as LF), up to EOF, which then repeats at the same place.
void CheckTokens(const uint8_t* data, int32_t size, int32_t scanned) {
  Scanner scanner(data, size, std::cout);
  int32_t end = 0;  // just past the previous token's text
  for (int32_t count = 0;; ++count) {
    Require(count <= scanned, "the walk to EOF ends");
    const Token* token = scanner.TakeToken();
    Require(token->val != nullptr, "every token has a text");
    Require(token->pos >= end && token->line >= 1, "tokens come in text order");
    if (token->kind == TokenKind::EOF_) {
      Require(token->pos == scanned && token->val[0] == '\0', "EOF stands at the end, empty");
      const Token* again = scanner.TakeToken();
      Require(again->kind == TokenKind::EOF_ && again->pos == token->pos, "EOF repeats");
      return;
    }
    const auto length = static_cast<int32_t>(std::strlen(token->val));
    Require(length >= 1 && token->pos + length <= scanned, "a token covers text bytes");
    for (int32_t i = 0; i < length; ++i) {
      const uint8_t source = data[token->pos + i];
      const auto taken = static_cast<uint8_t>(token->val[i]);
      Require(taken == source || (source == '\r' && taken == '\n'),
              "a token's text is the bytes it covers");
    }
    end = token->pos + length;
  }
}

// Every span lies within the text; spans close in order (their ends never fall), and a span
// either encloses the earlier spans it meets or lies wholly after them.
void CheckSpans(const std::vector<SYNTOBJ>& spans, int32_t scanned) {
  std::vector<SYNTOBJ> outermost;  // spans not enclosed by a later one, in text order
  int32_t lastEnd = -1;
  for (const SYNTOBJ& span : spans) {
    Require(span.nStart >= 0 && span.nEnd >= span.nStart - 1 && span.nEnd < scanned,
            "a span lies within the text");
    Require(span.nEnd >= lastEnd, "spans close in text order");
    lastEnd = span.nEnd;
    while (!outermost.empty() && outermost.back().nStart >= span.nStart) outermost.pop_back();
    Require(outermost.empty() || outermost.back().nEnd < span.nStart,
            "spans nest or follow one another");
    outermost.push_back(span);
  }
}

using reparse_oracle::EditedText;
using reparse_oracle::WholeParse;

// After every change the resumable parse must give what a whole parse of the text gives: its
// spans, and its lines over the stretch the re-parse read.
void Reparse(EditedText& edited) {
  edited.Reparse();
  const WholeParse whole(edited.Text());
  Require(edited.Spans() == whole.spans, "a re-parse gives the whole parse's spans");
  const ResumableParse::Reading read = edited.LastReading();
  const std::optional<std::string> lines = whole.PrintedBetween(read.from, read.to);
  Require(lines.has_value(), "a re-parse begins and stops at checkpoints");
  Require(edited.Output() == *lines,
          "a re-parse prints the whole parse's lines over the stretch it read");
}

// Some of the text's bytes (where and how many the first two bytes say) are taken out and the
// rest parsed; then they are put back and taken out again. As many of its last bytes are taken
// out too and written back at the end, the first as if typed and the rest as if pasted, then
// taken out again at once. Every re-parse of the resumable parse must be like a whole parse of
// the text as it then is.
void CheckResumedParses(const uint8_t* data, int32_t size) {
  if (size < 2) return;
  const std::string text(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
  const auto count = static_cast<size_t>(std::min(size, 1 + data[1] % 32));
  const auto at = std::min(static_cast<size_t>(int64_t{data[0]} * size / 256), text.size() - count);

  EditedText middle(text.substr(0, at) + text.substr(at + count));
  middle.Insert(at, std::string_view(text).substr(at, count));
  Reparse(middle);
  middle.Erase(at, count);
  Reparse(middle);

  const size_t kept = text.size() - count;
  EditedText end(text.substr(0, kept));
  end.Insert(kept, std::string_view(text).substr(kept, 1));
  Reparse(end);
  if (count > 1) {
    end.Insert(kept + 1, std::string_view(text).substr(kept + 1));
    Reparse(end);
  }
  end.Erase(kept, count);
  Reparse(end);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The parser prints its syntax errors; writing them to a terminal would slow fuzzing down.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > static_cast<size_t>(INT32_MAX)) return -1;  // the reader takes a 32-bit length
  const auto length = static_cast<int32_t>(size);
  const int32_t scanned = ScannedLength(data, length);

  CheckTokens(data, length, scanned);

  Scanner scanner(data, length, std::cout);
  Parser parser(&scanner, std::cout);
  parser.Parse();
  CheckSpans(parser.spans, scanned);
  CheckResumedParses(data, length);
  return 0;
}
