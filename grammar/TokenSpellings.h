#pragma once
// The keywords and symbols of TokenKinds.def with their spellings, as constant tables: the
// scanner's keyword map and symbol reading are built from them, and the editor checks its
// keyword colours against them when it is compiled.

#include <cstdint>
#include <string_view>

#include "Token.h"

namespace TokenKind {
struct Spelling {
  int32_t kind;
  const char* text;  // NUL-terminated, as the keyword map keeps it
  int32_t length;
};

inline constexpr Spelling kKeywords[] = {
#define KEYWORD(name, spelling) {name, spelling, std::string_view(spelling).size()},
#include "TokenKinds.def"
};

inline constexpr Spelling kSymbols[] = {
#define SYMBOL(name, spelling) {name, spelling, std::string_view(spelling).size()},
#include "TokenKinds.def"
};

constexpr bool IsKeyword(std::string_view text) {
  for (const Spelling& keyword : kKeywords)
    if (text == keyword.text) return true;
  return false;
}

constexpr int32_t LongestKeyword() {
  int32_t longest = 0;
  for (const Spelling& keyword : kKeywords)
    if (keyword.length > longest) longest = keyword.length;
  return longest;
}
}  // namespace TokenKind
