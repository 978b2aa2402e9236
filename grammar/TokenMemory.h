#pragma once
// The per-token part of the scanner's token memory (see TokenMemory.cpp): placing a record and
// a text in the newest block. A record's lifetime starts with its placement, which
// clears only val and next (the scanner sets the kind and position at once; clearing them too
// costs some percent of the reading speed), and ends when its block is freed; its destructor
// never runs, since its text lies in a block too. Inline, since it runs for every token; starting a
// new block and cutting a text that is too long are out of line.

#include <cstdint>
#include <cstdio>
#include <new>

#include "ByteCopy.h"
#include "Scanner.h"

namespace token_memory {
// Records are placed at their natural alignment; only how soon a block fills changes.
inline uintptr_t AlignedForToken(const char* top) {
  constexpr uintptr_t align = alignof(Token);
  return (reinterpret_cast<uintptr_t>(top) + align - 1) & ~(align - 1);
}
}  // namespace token_memory

inline Token* Scanner::NewToken() {
  auto top = token_memory::AlignedForToken(heapTop);
  if (top + sizeof(Token) >= reinterpret_cast<uintptr_t>(heapEnd)) {
    NewHeapBlock();
    top = reinterpret_cast<uintptr_t>(heapTop);
  }
  Token* token = new (reinterpret_cast<void*>(top)) Token(Token::KindAndPositionLater{});
  heapTop = reinterpret_cast<char*>(top + sizeof(Token));
  return token;
}

// Puts the n bytes at `text` and a NUL at `val`, the newest block's free space, as the token's
// text; `textHasChunk` tells that a whole chunk may be read at `text`.
inline void Scanner::PlaceText(Token* token, char* val, const char* text, int32_t n,
                               bool textHasChunk) {
  token->val = val;
  heapTop = val + n + 1;
  CopyTokenBytes(val, text, n, textHasChunk && heapEnd - val >= kCopyChunk);
  val[n] = '\0';
}

// Stores the n bytes at `text` and a NUL in the token memory as the token's `val`.
inline void Scanner::StoreText(Token* token, const char* text, int32_t n, bool textHasChunk) {
  if (heapTop + n + 1 >= heapEnd) n = MakeRoomForTokenText(n);
  PlaceText(token, heapTop, text, n, textHasChunk);
}

// tokenText holds at least 128 bytes, so a chunk may always be read from it.
inline void Scanner::StoreTokenText(Token* token) {
  StoreText(token, tokenText, tokenTextLength, true);
}

// NewToken and then StoreText of n bytes straight from the input, with one test of the room
// left when both fit in the newest block (the usual case) and the two tests of their own
// otherwise. A chunk is read from the input only where the input reaches that far.
inline Token* Scanner::NewTokenHolding(const unsigned char* text, int32_t n) {
  const auto top = token_memory::AlignedForToken(heapTop);
  const auto* from = reinterpret_cast<const char*>(text);
  const bool textHasChunk = inputEnd - text >= kCopyChunk;
  if (top + sizeof(Token) + n + 1 >= reinterpret_cast<uintptr_t>(heapEnd)) {
    Token* token = NewToken();
    StoreText(token, from, n, textHasChunk);
    return token;
  }
  Token* token = new (reinterpret_cast<void*>(top)) Token(Token::KindAndPositionLater{});
  PlaceText(token, reinterpret_cast<char*>(top + sizeof(Token)), from, n, textHasChunk);
  return token;
}
