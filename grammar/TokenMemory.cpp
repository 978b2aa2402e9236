// The scanner's token memory: token records and their texts are carved one after the other
// from blocks of 65,536 bytes, one malloc per block. A block is given back only when a new one
// is started, and only if it is older than the block holding the token last handed out, so the
// last two tokens the parser holds always stay valid.

#include <cstdlib>
#include <new>
#include <ostream>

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

// Starts a new block for a text of n bytes that does not fit in the newest one and returns the
// number of bytes to store. A text longer than a block is reported once and cut to its first
// kMaxTokenText bytes; the token keeps its kind and position and scanning goes on normally.
int32_t Scanner::MakeRoomForTokenText(int32_t n) {
  if (n + 1 > kBlockSize) {
    *output << "--- Too long token value\n";
    n = kMaxTokenText;
  }
  NewHeapBlock();
  return n;
}
