#pragma once
// Token kinds of the grammar language and the record in which one token travels from the
// scanner to the parser.

#include <cstdint>

namespace TokenKind {
enum : int32_t {
#define TOKEN(name, word) name,
#include "TokenKinds.def"
  kindsInTable
};

inline constexpr int count = 43;        // kinds 0..42; tables indexed by kind have 43 columns
inline constexpr int maxTerminal = 41;  // a kind above this is a pragma
inline constexpr int noSymKind = 41;    // a byte that starts no token, a broken literal
static_assert(kindsInTable == count && noSym == noSymKind && ddtSym == maxTerminal + 1,
              "TokenKinds.def lists the kinds 0 to 42 in number order");

// The word that names a kind in "<word> expected"; nullptr for the pragma kind.
const char* MessageWord(int kind);
}  // namespace TokenKind

struct Token {
  int32_t kind;
  int32_t pos;   // 0-based byte offset of the first byte
  int32_t col;   // 1-based byte column of the first byte (a tab is one column)
  int32_t line;  // 1-based line
  char* val;     // NUL-terminated text as scanned; owned only by a token made on its own
  Token* next;   // always NULL: nothing links tokens

  Token() : kind(0), pos(0), col(0), line(0), val(nullptr), next(nullptr) {}
  // For the scanner's token memory, which sets the kind and position itself right after.
  struct KindAndPositionLater {};
  explicit Token(KindAndPositionLater) : val(nullptr), next(nullptr) {}
  ~Token();
  Token(const Token&) = delete;
  Token& operator=(const Token&) = delete;
};
