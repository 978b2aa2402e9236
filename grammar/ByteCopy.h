#pragma once
// Copying the bytes of a token text. Most texts are a handful of bytes long; for them a call of
// memcpy with a variable length costs more than the copy itself. Where the caller knows that a
// whole chunk of kCopyChunk bytes may be read at the source and written at the destination, a
// short text is moved as one fixed-size chunk instead: a few register moves, no call. The bytes
// written past the text are free space that the caller overwrites or never reads.

#include <cstdint>
#include <cstring>

inline constexpr int32_t kCopyChunk = 16;

inline void CopyTokenBytes(char* to, const char* from, int32_t n, bool chunkFits) {
  if (chunkFits && n <= kCopyChunk) {
    std::memcpy(to, from, kCopyChunk);
    return;
  }
  std::memcpy(to, from, static_cast<size_t>(n));
}
