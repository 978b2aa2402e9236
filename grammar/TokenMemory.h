#pragma once
// The per-token part of the scanner's token memory (see TokenMemory.cpp): placing a record and
// a text in the newest block. Inline, since it runs twice for every token; starting a new block
// and cutting a text that is too long are out of line.

#include <cstdint>
#include <cstdio>

#include "ByteCopy.h"
#include "Scanner.h"

inline Token* Scanner::NewToken() {
  // Records are placed at their natural alignment; only how soon a block fills changes.
  constexpr uintptr_t align = alignof(Token);
  auto top = (reinterpret_cast<uintptr_t>(heapTop) + align - 1) & ~(align - 1);
  if (top + sizeof(Token) >= reinterpret_cast<uintptr_t>(heapEnd)) {
    NewHeapBlock();
    top = reinterpret_cast<uintptr_t>(heapTop);
  }
  auto* token = reinterpret_cast<Token*>(top);
  heapTop = reinterpret_cast<char*>(top + sizeof(Token));
  token->val = nullptr;
  token->next = nullptr;
  return token;
}

inline void Scanner::StoreTokenText(Token* token) {
  int32_t n = tokenTextLength;
  if (heapTop + n + 1 >= heapEnd) n = MakeRoomForTokenText(n);
  char* val = heapTop;
  token->val = val;
  heapTop = val + n + 1;
  // tokenText holds at least 128 bytes, so only the room left in the block limits a chunk.
  CopyTokenBytes(val, tokenText, n, heapEnd - val >= kCopyChunk);
  val[n] = '\0';
}
