#include "Scanner.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "ByteCopy.h"
#include "TokenMemory.h"

namespace {
constexpr char LF = '\n';
constexpr char CR = '\r';

// Byte classes of the automaton and of the runs the scanner passes over in one loop, one bit
// each, looked up by byte value.
enum : uint16_t {
  kIdentByte = 1,           // letter, digit, 0x01, 0x80..0xFF
  kCharByte = 2,            // anything but NUL, LF, CR, single quote, backslash
  kStringByte = 4,          // anything but NUL, 0x02, 0x03, LF, CR, double quote, backslash
  kPrintable = 8,           // 0x20..0x7E
  kHexDigit = 16,           // 0-9, a-f (lower case only)
  kBlank = 32,              // space, tab, LF, CR
  kDigit = 64,              // 0-9
  kLineCommentByte = 256,   // anything but NUL, LF, CR
  kBlockCommentByte = 512,  // anything but NUL, LF, CR, "*", "/"
};

struct ByteClasses {
  uint16_t of[256];
  constexpr ByteClasses() : of() {
    for (int b = 0; b < 256; ++b) {
      const bool letter = (b >= 'A' && b <= 'Z') || b == '_' || (b >= 'a' && b <= 'z');
      const bool digit = b >= '0' && b <= '9';
      uint16_t c = 0;
      if (letter || digit || b == 0x01 || b >= 0x80) c |= kIdentByte;
      if (b != 0 && b != LF && b != CR && b != '\'' && b != '\\') c |= kCharByte;
      if (b != 0 && b != 2 && b != 3 && b != LF && b != CR && b != '"' && b != '\\')
        c |= kStringByte;
      if (b >= 0x20 && b <= 0x7E) c |= kPrintable;
      if (digit || (b >= 'a' && b <= 'f')) c |= kHexDigit;
      if (b == ' ' || b == '\t' || b == LF || b == CR) c |= kBlank;
      if (digit) c |= kDigit;
      if (b != 0 && b != LF && b != CR) c |= kLineCommentByte;
      if (b != 0 && b != LF && b != CR && b != '*' && b != '/') c |= kBlockCommentByte;
      of[b] = c;
    }
  }
};
constexpr ByteClasses kClasses;

inline bool Is(unsigned char byte, uint16_t cls) { return (kClasses.of[byte] & cls) != 0; }
inline bool Is(signed char ch, uint16_t cls) { return Is(static_cast<unsigned char>(ch), cls); }

constexpr int32_t kIdentStart = 1;  // the start state of a letter

// The kind of the token that the first byte alone makes, by start state; -1 for the states
// that look at further bytes. Start state 0 is a byte that begins no token.
struct OneByteKinds {
  int8_t ofState[32];
  constexpr OneByteKinds() : ofState() {
    for (auto& kind : ofState) kind = -1;
    ofState[0] = TokenKind::noSymKind;
    ofState[13] = TokenKind::equal;
    ofState[14] = TokenKind::plus;
    ofState[15] = TokenKind::minus;
    ofState[17] = TokenKind::greater;
    ofState[20] = TokenKind::bar;
    ofState[21] = TokenKind::rpar;
    ofState[22] = TokenKind::lbrack;
    ofState[23] = TokenKind::rbrack;
    ofState[24] = TokenKind::lbrace;
    ofState[25] = TokenKind::rbrace;
  }
};
constexpr OneByteKinds kOneByteKinds;
}  // namespace

Scanner::Scanner(const unsigned char* bytes, int32_t length)
    : firstHeapBlock(nullptr), heapTop(nullptr), heapEnd(nullptr), noSym(0),
      currentToken(nullptr), tokenText(nullptr), tokenTextCapacity(0), tokenTextLength(0),
      tokens(nullptr), ch(0), pos(0), line(0), col(0), pendingLineEnds(0),
      inputBuffer(nullptr) {
  try {
    inputBuffer = new Buffer(bytes, length);
    Setup();
  } catch (...) {
    Release();  // what Setup made so far; the maps release themselves
    throw;
  }
}

Scanner::~Scanner() { Release(); }

void Scanner::Release() {
  for (char* block = firstHeapBlock; block != nullptr;) {
    char* newer = LinkOf(block + kBlockSize);
    std::free(block);
    block = newer;
  }
  firstHeapBlock = nullptr;
  delete[] tokenText;
  tokenText = nullptr;
  delete inputBuffer;
  inputBuffer = nullptr;
}

void Scanner::Setup() {
  noSym = TokenKind::noSymKind;

  for (int b = 'A'; b <= 'Z'; ++b) startStates.Add(b, 1);
  startStates.Add('_', 1);
  for (int b = 'a'; b <= 'z'; ++b) startStates.Add(b, 1);
  for (int b = '0'; b <= '9'; ++b) startStates.Add(b, 2);
  static constexpr struct { char byte; int32_t state; } kSymbolStarts[] = {
      {'"', 11}, {'\'', 5}, {'$', 10}, {'=', 13}, {'.', 28}, {'+', 14}, {'-', 15},
      {'<', 29}, {'>', 17}, {'|', 20}, {'(', 30}, {')', 21}, {'[', 22}, {']', 23},
      {'{', 24}, {'}', 25}};
  for (const auto& start : kSymbolStarts) startStates.Add(start.byte, start.state);
  startStates.Add(0, -1);
  FillStartStateCache();

  static constexpr struct { const char* text; int32_t kind; } kKeywords[] = {
      {"COMPILER", 6},  {"IGNORECASE", 7}, {"CHARACTERS", 8}, {"TOKENS", 9},
      {"PRAGMAS", 10},  {"COMMENTS", 11},  {"FROM", 12},       {"TO", 13},
      {"NESTED", 14},   {"IGNORE", 15},    {"PRODUCTIONS", 16}, {"END", 19},
      {"ANY", 23},      {"WEAK", 29},      {"SYNC", 36},       {"IF", 37},
      {"CONTEXT", 38}};
  for (const auto& keyword : kKeywords) keywords.Add(keyword.text, keyword.kind);

  tokenTextCapacity = 128;
  tokenText = new char[tokenTextCapacity];

  firstHeapBlock = heapTop = AllocateBlock();
  heapEnd = firstHeapBlock + kBlockSize;

  line = 1;
  col = 0;
  pendingLineEnds = 0;
  NextChar();
  tokens = NewToken();  // a dummy first token, so that `tokens` always lies in a block
}

void Scanner::FillStartStateCache() {
  // The map is asked with the byte taken as signed 8-bit, as the automaton reads it.
  for (int b = 0; b < 256; ++b) {
    startStateCache[b] = static_cast<int8_t>(startStates.Lookup(static_cast<signed char>(b)));
  }
}

// NextChar and AppendChar are on the path of every token and of every byte outside the runs
// below; inline, so that TakeToken's loops pay no call for them.
inline void Scanner::NextChar() {
  if (pendingLineEnds > 0) {
    --pendingLineEnds;
    ch = LF;
    return;
  }
  pos = inputBuffer->BytePosition();
  ch = static_cast<signed char>(inputBuffer->ReadByte());
  ++col;
  if (ch == CR && inputBuffer->PeekByte() != LF) ch = LF;
  if (ch == LF) {
    ++line;
    col = 0;
  }
}

// NextChar for a loop that walked the input with a local cursor from the buffer's read position
// and left it at `next`, `passed` bytes further; `currentCol` is the column the current character
// has reached. The loop kept line, column and position in registers; they and the buffer's read
// position are written here once. Only for a current byte read from the buffer (not NUL, no line
// ends pending), which lies at `pos`, right before the read position.
inline void Scanner::NextCharAt(const unsigned char* next, const unsigned char* end,
                                int32_t passed, int32_t currentCol) {
  pos += 1 + passed;
  unsigned char byte = 0;  // the end of the input, where the read position stays
  if (next < end) {
    byte = *next++;
    ++passed;
  }
  col = currentCol + 1;
  if (byte == CR && (next == end || *next != LF)) byte = LF;
  if (byte == LF) {
    ++line;
    col = 0;
  }
  ch = static_cast<signed char>(byte);
  inputBuffer->SkipBytes(passed);
}

// Makes the token text buffer hold at least `needed` bytes; the growing is out of line, since
// it is rare and the check runs for every byte taken.
inline void Scanner::ReserveTokenText(int64_t needed) {
  if (needed > tokenTextCapacity) GrowTokenText(needed);
}

// Doubles the token text buffer until it holds `needed` bytes.
void Scanner::GrowTokenText(int64_t needed) {
  int64_t capacity = tokenTextCapacity;
  while (capacity < needed) capacity *= 2;
  char* larger = new char[static_cast<size_t>(capacity)];
  std::memcpy(larger, tokenText, static_cast<size_t>(tokenTextLength));
  delete[] tokenText;
  tokenText = larger;
  tokenTextCapacity = static_cast<int32_t>(std::min<int64_t>(capacity, INT32_MAX));
}

inline void Scanner::AppendChar() {
  ReserveTokenText(int64_t{tokenTextLength} + 1);
  if (ch != 0) {
    tokenText[tokenTextLength++] = static_cast<char>(ch);
    NextChar();
  }
}

// The number of bytes right after the current one that are in `byteClass`; none while line
// ends of a skipped comment are still to be delivered, since the current character then does
// not come from the buffer.
inline int32_t Scanner::RunLength(uint16_t byteClass) const {
  if (pendingLineEnds > 0) return 0;
  const unsigned char* ahead = inputBuffer->BytesAhead();
  const int32_t left = inputBuffer->BytesLeft();
  int32_t n = 0;
  while (n < left && Is(ahead[n], byteClass)) ++n;
  return n;
}

// Moves past the current byte and the `runLength` bytes after it, as runLength + 1 calls of
// NextChar would. The run comes from RunLength with a class that holds no NUL, CR or LF, so it
// ends no line and only the column moves.
inline void Scanner::SkipCurrentAndRun(int32_t runLength) {
  inputBuffer->SkipBytes(runLength);
  col += runLength;
  NextChar();
}

// Takes the current byte and the run of `byteClass` bytes after it into the token text, as
// AppendChar would one by one. The current byte must be in the class. A class holds no NUL, CR
// or LF, so the current byte is the one just read from the buffer and the run is copied
// straight from the input, the current byte included.
inline void Scanner::AppendRun(uint16_t byteClass) {
  // While line ends are pending the current character is a delivered LF, in no class; kept as
  // the one case where the byte before the read position is not the current one.
  if (pendingLineEnds > 0) {
    AppendChar();
    return;
  }
  const unsigned char* const first = inputBuffer->ReadPointer() - 1;
  const unsigned char* const end = inputBuffer->EndPointer();
  const unsigned char* next = first + 1;
  while (next < end && Is(*next, byteClass)) ++next;
  const int32_t length = static_cast<int32_t>(next - first);
  ReserveTokenText(int64_t{tokenTextLength} + length);
  const bool chunkFits =
      end - first >= kCopyChunk && tokenTextCapacity - tokenTextLength >= kCopyChunk;
  CopyTokenBytes(tokenText + tokenTextLength, reinterpret_cast<const char*>(first), length,
                 chunkFits);
  tokenTextLength += length;
  NextCharAt(next, end, length - 1, col + length - 1);
}

// A "/" that begins no comment: go back to it as if nothing had been read.
void Scanner::RestoreAfterFalseComment(int32_t savedPos, int32_t savedLine, int32_t savedCol) {
  inputBuffer->Seek(savedPos);
  NextChar();
  line = savedLine;
  col = savedCol;
}

bool Scanner::SkipLineComment() {
  const int32_t savedPos = pos, savedLine = line, savedCol = col;
  NextChar();
  if (ch != '/') {
    RestoreAfterFalseComment(savedPos, savedLine, savedCol);
    return false;
  }
  // The comment's bytes up to its line end are passed over a run at a time.
  for (;;) {
    SkipCurrentAndRun(RunLength(kLineCommentByte));
    if (ch == LF) {
      pendingLineEnds = line - savedLine;
      NextChar();
      return true;
    }
    if (ch == 0) return false;
  }
}

bool Scanner::SkipBlockComment() {
  const int32_t savedPos = pos, savedLine = line, savedCol = col;
  int level = 1;
  NextChar();
  if (ch != '*') {
    RestoreAfterFalseComment(savedPos, savedLine, savedCol);
    return false;
  }
  NextChar();
  for (;;) {
    if (ch == '*') {
      NextChar();
      if (ch == '/') {
        if (--level == 0) {
          pendingLineEnds = line - savedLine;
          NextChar();
          return true;
        }
        NextChar();
      }
    } else if (ch == '/') {
      NextChar();
      if (ch == '*') {
        ++level;
        NextChar();
      }
    } else if (ch == 0) {
      return false;
    } else {
      SkipCurrentAndRun(RunLength(kBlockCommentByte));
    }
  }
}

// The kind of an identifier's text: a keyword's kind, else ident. Keywords are short and made
// of capital letters only, so any other text is an ident without a lookup, and the lookup copy
// lives on the stack.
inline int32_t Scanner::IdentifierKind() const {
  constexpr int32_t kLongestKeyword = 16;
  if (tokenTextLength > kLongestKeyword) return TokenKind::ident;
  for (int32_t i = 0; i < tokenTextLength; ++i) {
    if (tokenText[i] < 'A' || tokenText[i] > 'Z') return TokenKind::ident;
  }
  char text[kLongestKeyword + 1];
  std::memcpy(text, tokenText, static_cast<size_t>(tokenTextLength));
  text[tokenTextLength] = '\0';
  return keywords.Lookup(text, TokenKind::ident);
}

inline void Scanner::SkipBlanksAndComments() {
  for (;;) {
    // Blanks between tokens are mostly single: one NextChar each is cheaper than measuring runs.
    while (Is(ch, kBlank)) NextChar();
    if (ch != '/') return;
    if (SkipLineComment()) continue;
    if (ch == '/' && SkipBlockComment()) continue;
    return;
  }
}

Token* Scanner::TakeToken() {
  SkipBlanksAndComments();

  Token* token = NewToken();
  currentToken = token;
  token->pos = pos;
  token->col = col;
  token->line = line;

  const int32_t state = startStateCache[static_cast<unsigned char>(ch)];
  if (state == -1) {
    tokenTextLength = 0;
    token->kind = TokenKind::EOF_;
  } else if (kOneByteKinds.ofState[state] >= 0) {
    // Symbols of one byte and bytes that begin no token end with their first byte.
    tokenText[0] = static_cast<char>(ch);
    tokenTextLength = 1;
    NextChar();
    token->kind = kOneByteKinds.ofState[state];
  } else if (state == kIdentStart) {
    token->kind = ScanIdentifier();
  } else {
    token->kind = ScanLongerToken(state);
  }
  StoreTokenText(token);
  tokens = token;  // the token last handed out, which the token memory keeps
  return token;
}

// Identifiers are the most frequent tokens with more than one byte: the first byte and the run
// of identifier bytes after it are taken in one step, inline on the way of every token.
inline int32_t Scanner::ScanIdentifier() {
  tokenTextLength = 0;
  AppendRun(kIdentByte);
  return IdentifierKind();
}

// Runs the automaton from `state` over a token that may take more than its first byte,
// filling the token text; returns the token's kind.
int32_t Scanner::ScanLongerToken(int32_t state) {
  tokenTextLength = 0;
  // A number is taken in one run, the first byte included.
  if (state == 2) {
    AppendRun(kDigit);
    return TokenKind::number;
  }
  AppendChar();

  int32_t kind;
  for (;;) {
    switch (state) {
      case 5:
        if (Is(ch, kCharByte)) { AppendChar(); state = 6; continue; }
        if (ch == '\\') { AppendChar(); state = 7; continue; }
        kind = noSym;
        break;
      case 6:
        if (ch == '\'') { AppendChar(); kind = TokenKind::char_; break; }
        kind = noSym;
        break;
      case 7:
        if (Is(ch, kPrintable)) { AppendChar(); state = 8; continue; }
        kind = noSym;
        break;
      case 8:
        if (Is(ch, kHexDigit)) { AppendChar(); continue; }
        if (ch == '\'') { AppendChar(); kind = TokenKind::char_; break; }
        kind = noSym;
        break;
      case 10:
        if (Is(ch, kIdentByte)) { AppendRun(kIdentByte); continue; }
        kind = TokenKind::ddtSym;
        break;
      case 11:
      case 31:
        if (Is(ch, kStringByte)) { AppendRun(kStringByte); state = 11; continue; }
        if (ch == 2 || ch == 3) { AppendChar(); state = 31; continue; }
        if (ch == LF || ch == CR) { AppendChar(); kind = TokenKind::badString; break; }
        if (ch == '"') { AppendChar(); kind = TokenKind::string; break; }
        if (ch == '\\') { AppendChar(); state = 12; continue; }
        kind = state == 11 ? noSym : TokenKind::badString;  // the end of the input
        break;
      case 12:
        if (Is(ch, kPrintable)) { AppendChar(); state = 11; continue; }
        kind = noSym;
        break;
      case 28:
        if (ch == '.') { AppendChar(); kind = TokenKind::pointPoint; break; }
        if (ch == '>') { AppendChar(); kind = TokenKind::pointGreater; break; }
        if (ch == ')') { AppendChar(); kind = TokenKind::pointRpar; break; }
        kind = TokenKind::point;
        break;
      case 29:
        if (ch == '.') { AppendChar(); kind = TokenKind::lessPoint; break; }
        kind = TokenKind::less;
        break;
      case 30:
        if (ch == '.') { AppendChar(); kind = TokenKind::lparPoint; break; }
        kind = TokenKind::lpar;
        break;
      default: kind = noSym; break;
    }
    break;
  }
  return kind;
}
