// libFuzzer target over the grammar reader: any bytes are scanned to the end and parsed, under
// AddressSanitizer and UndefinedBehaviorSanitizer, and what the reader hands out must hold
// together; a re-parse after a change must give what a whole parse gives. A broken promise
// aborts, so that libFuzzer keeps the input as a crash.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "Parser.h"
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
// The text without some of its bytes (where and how many the first two bytes say) is parsed,
// then they are put back, then taken out again: each re-parse of the resumable parse gives the
// spans of a whole parse of the text as it then is.
void CheckResumedParses(const uint8_t* data, int32_t size, const std::vector<SYNTOBJ>& whole) {
  if (size < 2) return;
  const auto at = static_cast<int32_t>(int64_t{data[0]} * size / 256);
  const int32_t count = std::min(size - at, 1 + data[1] % 32);
  const std::string text(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
  std::string without = text;
  without.erase(static_cast<size_t>(at), static_cast<size_t>(count));
  const auto from = [](const std::string& bytes) {
    return [&bytes](int32_t offset) {
      return std::string_view(bytes).substr(static_cast<size_t>(offset));
    };
  };
  std::ostream discarded(nullptr);
  ResumableParse parse;
  std::vector<SYNTOBJ> spans;
  parse.Parse(spans, static_cast<int32_t>(without.size()), from(without), discarded);
  Scanner scanner(reinterpret_cast<const unsigned char*>(without.data()),
                  static_cast<int32_t>(without.size()), discarded);
  Parser parser(&scanner, discarded);
  parser.Parse();
  const std::vector<SYNTOBJ>& wholeWithout = parser.spans;
  Require(spans == wholeWithout, "the first parse gives the whole parse's spans");
  parse.Inserted(at, count);
  parse.Parse(spans, size, from(text), discarded);
  Require(spans == whole, "a re-parse after an insertion gives the whole parse's spans");
  parse.Erased(at, count);
  parse.Parse(spans, static_cast<int32_t>(without.size()), from(without), discarded);
  Require(spans == wholeWithout, "a re-parse after an erasure gives the whole parse's spans");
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
  CheckResumedParses(data, length, parser.spans);
  return 0;
}
