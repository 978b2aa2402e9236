#include "Token.h"

namespace TokenKind {
const char* MessageWord(int kind) {
  static const char* const words[count] = {
#define TOKEN(name, word) word,
#include "TokenKinds.def"
  };
  return kind >= 0 && kind < count ? words[kind] : nullptr;
}
}  // namespace TokenKind

// Only a token made on its own (the parser's dummy token) is ever destroyed; tokens carved
// from the scanner's block memory never run this: their text lies in the same memory, and the
// memory goes with its blocks.
Token::~Token() {
  delete[] val;
  val = nullptr;
}
