#pragma once
// The scanner's input: a private copy of the bytes to scan, read one character at a time with
// random access by position. Memory mode holds the whole input; stream mode (reading a FILE in
// windows) is not offered, since nothing in the system scans a stream.

#include <cstdint>
#include <cstdio>
#include <iosfwd>

class Buffer {
 public:
  // Copies `length` bytes; the caller keeps its own bytes. The out-of-bounds line goes to
  // `output`, which must outlive the buffer.
  Buffer(const unsigned char* bytes, int32_t length, std::ostream& output);
  // Takes over another buffer's data, position and output stream; destroying `other` then
  // releases nothing.
  explicit Buffer(Buffer* other);
  virtual ~Buffer();
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;

  virtual void Close();
  // The next byte as 0..255, advancing; 0 at the end without moving.
  virtual int ReadChar();
  virtual int Peek();
  // A new array (owned by the caller, no NUL) of the bytes from begin to end.
  virtual unsigned char* Substring(int32_t begin, int32_t end);
  virtual int Position();
  // Out of range: prints the out-of-bounds line and clamps to 0..length (see Seek in .cpp).
  virtual void Seek(int32_t position);

  // The bytes and their number, which the scanner walks with a cursor of its own instead of
  // calling ReadChar, Peek and Seek for every byte.
  const unsigned char* Bytes() const { return data; }
  int32_t Length() const { return totalLength; }

 protected:
  unsigned char* data;
  int32_t capacity;
  int32_t chunkStart;
  int32_t chunkLength;
  int32_t totalLength;
  int32_t chunkPos;
  FILE* stream;
  bool userStream;
  std::ostream* output;
};

// Decodes UTF-8 sequences into code points. The grammar reader itself reads plain bytes.
class UTF8Buffer : public Buffer {
 public:
  using Buffer::Buffer;
  int ReadChar() override;
};
