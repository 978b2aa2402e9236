#include "Token.h"

namespace TokenKind {
const char* MessageWord(int kind) {
  static const char* const words[count] = {
#define TOKEN_KIND(name, number, word) word,
#include "TokenKinds.def"
  };
  return kind >= 0 && kind < count ? words[kind] : nullptr;
}
}  // namespace TokenKind

Token::Token() : kind(0), pos(0), col(0), line(0), val(nullptr), next(nullptr) {}

// Only a token made on its own (the parser's dummy token) is ever destroyed; tokens carved
// from the scanner's block memory never run this.
Token::~Token() {
  delete[] val;
  val = nullptr;
}
