// The scanner's token memory: token records and their texts are carved one after the other
// from blocks of 65,536 bytes, one malloc per block. A block is given back only when a new one
// is started, and only if it is older than the block holding the token last handed out, so the
// last two tokens the parser holds always stay valid.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "Scanner.h"

namespace {
bool LiesInBlock(const void* p, const char* block) {
  const auto address = reinterpret_cast<uintptr_t>(p);
  const auto start = reinterpret_cast<uintptr_t>(block);
  return address >= start && address <= start + Scanner::kBlockSize;
}
}  // namespace

char* Scanner::AllocateBlock() {
  auto* block = static_cast<char*>(std::malloc(kBlockSize + sizeof(char*)));
  if (block == nullptr) throw std::bad_alloc();
  LinkOf(block + kBlockSize) = nullptr;
  return block;
}

void Scanner::NewHeapBlock() {
  while (!LiesInBlock(tokens, firstHeapBlock)) {
    char* older = firstHeapBlock;
    firstHeapBlock = LinkOf(older + kBlockSize);
    std::free(older);
  }
  char* block = AllocateBlock();
  LinkOf(heapEnd) = block;
  heapEnd = block + kBlockSize;
  heapTop = block;
}

Token* Scanner::NewToken() {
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

// A text longer than a block is reported once and cut to its first kMaxTokenText bytes; the
// token keeps its kind and position and scanning goes on normally.
void Scanner::StoreTokenText(Token* token) {
  int32_t n = tokenTextLength;
  if (heapTop + n + 1 >= heapEnd) {
    if (n + 1 > kBlockSize) {
      std::fputs("--- Too long token value\n", stdout);
      n = kMaxTokenText;
    }
    NewHeapBlock();
  }
  token->val = heapTop;
  heapTop += n + 1;
  std::memcpy(token->val, tokenText, static_cast<size_t>(n));
  token->val[n] = '\0';
}
