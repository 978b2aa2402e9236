#pragma once
// Turns the bytes of a grammar text into tokens, one per TakeToken. Blanks, line ends and
// comments ("//" to the end of the line, nesting "/*" ... "*/") are skipped; bytes that fit no
// token come out as noSym or badString tokens. Nothing is reported from here but a token text
// too long for the token memory, on the output stream the scanner is given.

#include <cstdint>
#include <iosfwd>

#include "Buffer.h"
#include "ScannerTables.h"
#include "Token.h"

class Scanner {
 public:
  // Copies the bytes; the caller may release its own at once. The reader's lines go to
  // `output`, which must outlive the scanner.
  Scanner(const unsigned char* bytes, int32_t length, std::ostream& output);
  // Where a scan of part of a text begins: the offset of a token's first byte in the whole
  // text, and that byte's line and column.
  struct Start {
    int32_t pos;
    int32_t line;
    int32_t col;
  };
  // Scans a text from `start` on, reading the caller's bytes in place: `bytes` are the text's
  // bytes from start.pos to its end, which must stay as they are while the scanner lives. The
  // tokens carry their offsets, lines and columns in the whole text, as if it had been scanned
  // from its beginning.
  Scanner(const unsigned char* bytes, int32_t length, Start start, std::ostream& output);
  ~Scanner();
  Scanner(const Scanner&) = delete;
  Scanner& operator=(const Scanner&) = delete;

  // The next token, never NULL; EOF again and again at the end. A token stays valid at least
  // until the second call after the one that returned it.
  Token* TakeToken();

  // The offset just past the bytes taken so far, the one after the last token included: the
  // tokens handed out (each a kind at a place) depend on the bytes before it only.
  int32_t ReadEnd() const { return inputBase + static_cast<int32_t>(readPos - inputStart); }

  static constexpr int32_t kBlockSize = 65536;  // token space of one memory block
  static constexpr int32_t kMaxTokenText = kBlockSize - 1;

 private:
  void Setup(Start start);
  void Release();
  void NextChar();
  void MovePast(const unsigned char* next);
  void AppendChar();
  void ReserveTokenText(int64_t needed);
  void GrowTokenText(int64_t needed);
  template <typename Class>
  void SkipCurrentAndRun();
  template <typename Class>
  void AppendRun();
  bool SkipLineComment();
  bool SkipBlockComment();
  void SkipBlanks();
  void SkipBlanksAndComments();
  Token* TakeOtherToken(int32_t state);
  Token* HandOut(Token* token, int32_t tokenPos, int32_t tokenCol, int32_t tokenLine);
  Token* ReadByAutomaton(int32_t state);
  void FillStartStateCache();
  void RestoreAfterFalseComment(int32_t savedPos, int32_t savedLine, int32_t savedCol);
  int32_t IdentifierKind(const unsigned char* text, int32_t length, const char* storedText) const;

  // Token memory: blocks of kBlockSize bytes followed by a link to the next newer block.
  Token* NewToken();
  void StoreTokenText(Token* token);
  void PlaceText(Token* token, char* val, const char* text, int32_t n, bool textHasChunk);
  void StoreText(Token* token, const char* text, int32_t n, bool textHasChunk);
  Token* NewTokenHolding(const unsigned char* text, int32_t n);
  int32_t MakeRoomForTokenText(int32_t n);
  void NewHeapBlock();
  static char* AllocateBlock();
  static char*& LinkOf(char* blockEnd) { return *reinterpret_cast<char**>(blockEnd); }

  char* firstHeapBlock = nullptr;
  char* heapTop = nullptr;
  char* heapEnd = nullptr;
  int32_t noSym = 0;
  StartStates startStates;
  KeywordMap keywords;
  Token* currentToken = nullptr;
  char* tokenText = nullptr;
  int32_t tokenTextCapacity = 0;
  int32_t tokenTextLength = 0;
  Token* tokens = nullptr;
  signed char ch = 0;  // the current byte; 0 is the end of the input
  int32_t pos = 0;
  int32_t line = 0;
  int32_t col = 0;
  int32_t pendingLineEnds = 0;
  Buffer* inputBuffer = nullptr;  // none when the caller's bytes are read in place
  // A cursor over the input's bytes, kept here so that reading a byte touches no other
  // object: the first byte, the next byte to read (the buffer's read position) and the end.
  // The first byte is the text's byte at offset inputBase.
  const unsigned char* inputStart = nullptr;
  const unsigned char* readPos = nullptr;
  const unsigned char* inputEnd = nullptr;
  int32_t inputBase = 0;
  // The start state of every byte value, read from `startStates` once in Setup, so that
  // finding a token's start state is one load.
  int8_t startStateCache[256];
  // Last, so that the fields the scanning loop reads keep their places.
  std::ostream* output;
};
