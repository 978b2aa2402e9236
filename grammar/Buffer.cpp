/*
 * Holds a private copy of the input bytes as one chunk starting at offset 0, so that every
 * position from 0 to the length lies in it. Peek and Substring read through ReadChar and then Seek
 * back, so they leave the read position where it was. UTF8Buffer builds code points from those
 * same byte reads.
 */
#include "Buffer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ostream>

Buffer::Buffer(const unsigned char* bytes, int32_t length, std::ostream& output)
    : data(nullptr), capacity(0), chunkStart(0), chunkLength(0), totalLength(0), chunkPos(0),
      stream(nullptr), userStream(false), output(&output) {
  // A negative length counts as empty, and the array gets at least one byte, so data is never null
  // for an empty input.
  if (length < 0) length = 0;
  data = new unsigned char[length > 0 ? length : 1];
  if (length > 0) std::memcpy(data, bytes, static_cast<size_t>(length));
  capacity = chunkLength = totalLength = length;
}

Buffer::Buffer(Buffer* other)
    : data(other->data), capacity(other->capacity), chunkStart(other->chunkStart),
      chunkLength(other->chunkLength), totalLength(other->totalLength), chunkPos(other->chunkPos),
      stream(other->stream), userStream(other->userStream), output(other->output) {
  other->data = nullptr;
  other->stream = nullptr;
}

Buffer::~Buffer() {
  // Close shuts only a stream that the buffer opened itself; a stream the user supplied stays
  // open.
  Close();
  delete[] data;
  data = nullptr;
}

void Buffer::Close() {
  if (!userStream && stream != nullptr) {
    std::fclose(stream);
    stream = nullptr;
  }
}

int Buffer::ReadChar() {
  if (chunkPos < chunkLength) return data[chunkPos++];
  return 0;
}

int Buffer::Peek() {
  const int position = Position();
  const int ch = ReadChar();
  Seek(position);
  return ch;
}

unsigned char* Buffer::Substring(int32_t begin, int32_t end) {
  // Out-of-range bounds are clamped rather than reported: on a 5-byte input, (-3, 2) becomes (0,
  // 2), and (4, 1) becomes (4, 4), an empty copy.
  begin = std::clamp(begin, 0, totalLength);
  end = std::clamp(end, begin, totalLength);
  auto* bytes = new unsigned char[end > begin ? end - begin : 1];
  const int position = Position();
  Seek(begin);
  for (int32_t i = 0; i < end - begin; ++i) bytes[i] = static_cast<unsigned char>(ReadChar());
  Seek(position);
  return bytes;
}

int Buffer::Position() { return chunkStart + chunkPos; }

// A position outside 0..length breaks the caller's contract. The reader runs inside the editor
// and must not end it, so after the report the position is clamped to the input and reading
// goes on from there.
void Buffer::Seek(int32_t position) {
  if (position < 0 || position > totalLength) {
    char line[64];
    std::snprintf(line, sizeof line, "--- buffer out of bounds access, position: %d\n", position);
    *output << line;
    position = std::clamp(position, 0, totalLength);
  }
  if (position >= chunkStart && position < chunkStart + chunkLength) {
    chunkPos = position - chunkStart;
  } else {
    // A position at the very end, which the chunk range excludes, lands here: Seek(length) sets
    // chunkPos to length, so the next ReadChar returns 0.
    chunkPos = totalLength - chunkStart;
  }
}

int UTF8Buffer::ReadChar() {
  int b;
  do {
    b = Buffer::ReadChar();
  } while (b >= 0x80 && b <= 0xBF);  // a stray continuation byte is dropped
  // A lead byte picks how many bytes follow: 0xC3 0xA9 gives 0x03 << 6 | 0x29 = 0xE9.
  if (b < 0x80) return b;
  if (b >= 0xF0) {
    const int c1 = Buffer::ReadChar(), c2 = Buffer::ReadChar(), c3 = Buffer::ReadChar();
    return (b & 0x07) << 18 | (c1 & 0x3F) << 12 | (c2 & 0x3F) << 6 | (c3 & 0x3F);
  }
  if (b >= 0xE0) {
    const int c1 = Buffer::ReadChar(), c2 = Buffer::ReadChar();
    return (b & 0x0F) << 12 | (c1 & 0x3F) << 6 | (c2 & 0x3F);
  }
  const int c1 = Buffer::ReadChar();
  return (b & 0x1F) << 6 | (c1 & 0x3F);
}
