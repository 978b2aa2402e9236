#include "Scanner.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "ByteCopy.h"
#include "ByteRuns.h"
#include "TokenMemory.h"
#include "TokenSpellings.h"

namespace {
constexpr char LF = '\n';
constexpr char CR = '\r';

// Byte classes of the automaton's single-byte tests, one bit each, looked up by byte value.
// Runs of bytes are found with byte_runs, whose classes also define the bits of the same name.
enum : uint16_t {
  kIdentByte = 1,   // letter, digit, 0x01, 0x80..0xFF
  kCharByte = 2,    // anything but NUL, LF, CR, single quote, backslash
  kStringByte = 4,  // anything but NUL, 0x02, 0x03, LF, CR, double quote, backslash
  kPrintable = 8,   // 0x20..0x7E
  kHexDigit = 16,   // 0-9, a-f (lower case only)
  kBlank = 32,      // space, tab, LF, CR
  kBlankOrSlash = 64,
};

struct ByteClasses {
  uint16_t of[256];
  constexpr ByteClasses() : of() {
    for (int b = 0; b < 256; ++b) {
      const auto byte = static_cast<unsigned char>(b);
      uint16_t c = 0;
      if (byte_runs::Identifier::In(byte)) c |= kIdentByte;
      if (b != 0 && b != LF && b != CR && b != '\'' && b != '\\') c |= kCharByte;
      if (byte_runs::StringBody::In(byte)) c |= kStringByte;
      if (b >= 0x20 && b <= 0x7E) c |= kPrintable;
      if ((b >= '0' && b <= '9') || (b >= 'a' && b <= 'f')) c |= kHexDigit;
      if (b == ' ' || b == '\t' || b == LF || b == CR) c |= kBlank | kBlankOrSlash;
      if (b == '/') c |= kBlankOrSlash;
      of[b] = c;
    }
  }
};
constexpr ByteClasses kClasses;

inline bool Is(unsigned char byte, uint16_t cls) { return (kClasses.of[byte] & cls) != 0; }
inline bool Is(signed char ch, uint16_t cls) { return Is(static_cast<unsigned char>(ch), cls); }

// The automaton's states. The first byte of a token picks its start state (kStarts below); the
// states inside a character literal and a string are reached only from there.
enum State : int32_t {
  kEndOfInput = -1,
  kNoToken = 0,  // a byte that starts no token
  kIdent = 1,
  kNumber = 2,
  kChar = 5,         // after the opening single quote
  kCharBody = 6,     // after one plain byte: the closing quote must follow
  kCharEscape = 7,   // after a backslash
  kCharEscaped = 8,  // after the escaped byte: hex digits, then the closing quote
  kPragma = 10,
  kString = 11,
  kStringEscape = 12,  // after a backslash
  kEqualSymbol = 13,
  kPlusSymbol = 14,
  kMinusSymbol = 15,
  kGreaterSymbol = 17,
  kBarSymbol = 20,
  kRparSymbol = 21,
  kLbrackSymbol = 22,
  kRbrackSymbol = 23,
  kLbraceSymbol = 24,
  kRbraceSymbol = 25,
  kPointSymbol = 28,         // ".", or "..", ".>", ".)"
  kLessSymbol = 29,          // "<", or "<."
  kLparSymbol = 30,          // "(", or "(."
  kStringAfterControl = 31,  // after a byte 0x02 or 0x03 in a string
};

// The start state of each byte that starts a token, in the order in which Setup adds them to
// the start-state map; every other byte starts none. The symbol reading below takes a
// symbol's start state from here too.
struct StartOf {
  unsigned char first;  // a range of bytes, first to last
  unsigned char last;
  State state;
};
constexpr StartOf kStarts[] = {
    {'A', 'Z', kIdent},         {'_', '_', kIdent},        {'a', 'z', kIdent},
    {'0', '9', kNumber},        {'"', '"', kString},       {'\'', '\'', kChar},
    {'$', '$', kPragma},        {'=', '=', kEqualSymbol},  {'.', '.', kPointSymbol},
    {'+', '+', kPlusSymbol},    {'-', '-', kMinusSymbol},  {'<', '<', kLessSymbol},
    {'>', '>', kGreaterSymbol}, {'|', '|', kBarSymbol},    {'(', '(', kLparSymbol},
    {')', ')', kRparSymbol},    {'[', '[', kLbrackSymbol}, {']', ']', kRbrackSymbol},
    {'{', '{', kLbraceSymbol},  {'}', '}', kRbraceSymbol}, {0, 0, kEndOfInput}};

constexpr State StartStateOf(unsigned char byte) {
  for (const StartOf& start : kStarts)
    if (byte >= start.first && byte <= start.last) return start.state;
  return kNoToken;
}

// Symbols: the tokens that end after their first byte, and those of two bytes, whose first
// byte starts a one-byte symbol of its own. A symbol is read with two table lookups instead of
// a branch per kind: by start state, then by the slot of the byte after the first. Both come
// from the symbols' spellings and their first bytes' start states.
struct SymbolTable {
  static constexpr int kSlots = 4;
  static constexpr uint8_t kOther = 0;  // the slot of every byte that ends no two-byte symbol
  struct Entry {
    int8_t kind[kSlots];    // by slot of the second byte; -1 in kind[kOther] for a non-symbol
    int8_t length[kSlots];  // 1 or 2
  };
  uint8_t slotOf[256];
  Entry ofState[kStringAfterControl + 2];  // by start state + 1, so that the end (-1) has one

  constexpr SymbolTable() : slotOf(), ofState() {
    for (auto& entry : ofState) OneByte(entry, -1);
    OneByte(ofState[kNoToken + 1], TokenKind::noSymKind);
    for (const TokenKind::Spelling& symbol : TokenKind::kSymbols)
      if (symbol.length == 1) OneByte(EntryOf(symbol), symbol.kind);
    uint8_t slots = kOther + 1;
    for (const TokenKind::Spelling& symbol : TokenKind::kSymbols) {
      if (symbol.length != 2) continue;
      uint8_t& slot = slotOf[static_cast<unsigned char>(symbol.text[1])];
      if (slot == kOther) slot = slots++;
      EntryOf(symbol).kind[slot] = static_cast<int8_t>(symbol.kind);
      EntryOf(symbol).length[slot] = 2;
    }
  }
  constexpr Entry& EntryOf(const TokenKind::Spelling& symbol) {
    return ofState[StartStateOf(static_cast<unsigned char>(symbol.text[0])) + 1];
  }
  static constexpr void OneByte(Entry& entry, int32_t kind) {
    for (int slot = 0; slot < kSlots; ++slot) {
      entry.kind[slot] = static_cast<int8_t>(kind);
      entry.length[slot] = 1;
    }
  }
};
constexpr SymbolTable kSymbolTable;

// What the symbol reading relies on: every symbol is one or two bytes; a symbol's first byte
// has a start state of its own that no other kind of token uses, and is a symbol by itself;
// the second bytes of the two-byte symbols fit in the slots; every other start state reads a
// token of its own kind.
constexpr bool SymbolsFitTheStartStates() {
  uint8_t secondBytes[256] = {};
  int slotsUsed = 1;
  for (const TokenKind::Spelling& symbol : TokenKind::kSymbols) {
    if (symbol.length != 1 && symbol.length != 2) return false;
    const State state = StartStateOf(static_cast<unsigned char>(symbol.text[0]));
    if (state < kEqualSymbol || state == kStringAfterControl) return false;
    const SymbolTable::Entry& entry = kSymbolTable.ofState[state + 1];
    if (entry.length[SymbolTable::kOther] != 1 || entry.kind[SymbolTable::kOther] < 0) return false;
    if (symbol.length == 2 && secondBytes[static_cast<unsigned char>(symbol.text[1])]++ == 0)
      ++slotsUsed;
  }
  for (const StartOf& start : kStarts) {
    const bool symbol = start.state >= kEqualSymbol;
    if (symbol != (kSymbolTable.ofState[start.state + 1].kind[SymbolTable::kOther] >= 0))
      return false;
  }
  return slotsUsed <= SymbolTable::kSlots;
}
static_assert(SymbolsFitTheStartStates());
}  // namespace

Scanner::Scanner(const unsigned char* bytes, int32_t length, std::ostream& output)
    : output(&output) {
  try {
    inputBuffer = new Buffer(bytes, length, output);
    inputStart = readPos = inputBuffer->Bytes();
    inputEnd = inputStart + inputBuffer->Length();
    Setup(Start{0, 1, 1});
  } catch (...) {
    Release();  // what Setup made so far; the maps release themselves
    throw;
  }
}

Scanner::Scanner(const unsigned char* bytes, int32_t length, Start start, std::ostream& output)
    : inputStart(bytes), readPos(bytes), inputEnd(bytes + std::max(length, 0)),
      inputBase(start.pos), output(&output) {
  try {
    Setup(start);
  } catch (...) {
    Release();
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

void Scanner::Setup(Start start) {
  noSym = TokenKind::noSymKind;

  for (const StartOf& start : kStarts)
    for (int b = start.first; b <= start.last; ++b) startStates.Add(b, start.state);
  FillStartStateCache();

  for (const TokenKind::Spelling& keyword : TokenKind::kKeywords)
    keywords.Add(keyword.text, keyword.kind);

  tokenTextCapacity = 128;
  tokenText = new char[tokenTextCapacity];

  firstHeapBlock = heapTop = AllocateBlock();
  heapEnd = firstHeapBlock + kBlockSize;

  // As if the scanner had just read the byte before the start: NextChar moves to the start's
  // column (a token's first byte is no line end).
  line = start.line;
  col = start.col - 1;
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

// Reads the next character: a pending line end of a skipped comment, else the byte at the read
// position (0 at the end, where the read position stays). A CR that no LF follows is a line end
// of its own and is delivered as LF.
inline void Scanner::NextChar() {
  if (pendingLineEnds > 0) {
    --pendingLineEnds;
    ch = LF;
    return;
  }
  pos = inputBase + static_cast<int32_t>(readPos - inputStart);
  unsigned char byte = 0;
  if (readPos < inputEnd) byte = *readPos++;
  ++col;
  if (byte == CR && (readPos == inputEnd || *readPos != LF)) byte = LF;
  if (byte == LF) {
    ++line;
    col = 0;
  }
  ch = static_cast<signed char>(byte);
}

// Reads the character at `next`, as NextChar would after being called for each byte from the
// current one up to `next`. The current character must come from the input (no line end
// pending) and the bytes after it up to `next` must hold no NUL, CR or LF, so that only the
// column moves over them.
inline void Scanner::MovePast(const unsigned char* next) {
  int32_t column = col + static_cast<int32_t>(next - readPos) + 1;
  pos = inputBase + static_cast<int32_t>(next - inputStart);
  unsigned char byte = 0;
  if (next < inputEnd) {
    byte = *next++;
    if (byte == CR && (next == inputEnd || *next != LF)) byte = LF;
    if (byte == LF) {
      ++line;
      column = 0;
    }
  }
  col = column;
  readPos = next;
  ch = static_cast<signed char>(byte);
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

// Moves past the current byte and the run of `Class` bytes after it, as NextChar would one by
// one. As for MovePast, the current character must come from the input and the class must hold
// no NUL, CR or LF.
template <typename Class>
inline void Scanner::SkipCurrentAndRun() {
  MovePast(byte_runs::RunEnd<Class>(readPos, inputEnd));
}

// Takes the current byte and the run of `Class` bytes after it into the token text, as
// AppendChar would one by one. The current byte must be in the class, which holds no NUL, CR
// or LF, so the current byte is the one right before the read position and the run is copied
// straight from the input.
template <typename Class>
inline void Scanner::AppendRun() {
  const unsigned char* const first = readPos - 1;
  const unsigned char* const next = byte_runs::RunEnd<Class>(readPos, inputEnd);
  const int32_t length = static_cast<int32_t>(next - first);
  ReserveTokenText(int64_t{tokenTextLength} + length);
  const bool chunkFits =
      inputEnd - first >= kCopyChunk && tokenTextCapacity - tokenTextLength >= kCopyChunk;
  CopyTokenBytes(tokenText + tokenTextLength, reinterpret_cast<const char*>(first), length,
                 chunkFits);
  tokenTextLength += length;
  MovePast(next);
}

// A "/" that begins no comment: go back to it as if nothing had been read.
void Scanner::RestoreAfterFalseComment(int32_t savedPos, int32_t savedLine, int32_t savedCol) {
  readPos = inputStart + (savedPos - inputBase);
  NextChar();
  line = savedLine;
  col = savedCol;
}

// No line end is pending inside either comment: they are set only when it has been skipped.
bool Scanner::SkipLineComment() {
  const int32_t savedPos = pos, savedLine = line, savedCol = col;
  NextChar();
  if (ch != '/') {
    RestoreAfterFalseComment(savedPos, savedLine, savedCol);
    return false;
  }
  // The comment's bytes up to its line end are passed over a run at a time.
  for (;;) {
    SkipCurrentAndRun<byte_runs::LineCommentText>();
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
      SkipCurrentAndRun<byte_runs::BlockCommentText>();
    }
  }
}

// Passes over the blanks from the current one on, as NextChar would one by one, keeping the
// cursor, line and column in registers. Line ends still pending from a comment are blanks that
// move nothing, so they are simply dropped.
inline void Scanner::SkipBlanks() {
  pendingLineEnds = 0;
  const unsigned char* next = readPos;
  int32_t currentLine = line, currentCol = col;
  for (;;) {
    const unsigned char* const at = next;
    unsigned char byte = 0;
    if (next < inputEnd) byte = *next++;
    ++currentCol;
    if (byte == ' ' || byte == '\t') continue;
    if (byte == CR && next < inputEnd && *next == LF)
      continue;                      // a blank in its line's last column
    if (byte == LF || byte == CR) {  // a lone CR is delivered as LF
      ++currentLine;
      currentCol = 0;
      continue;
    }
    pos = inputBase + static_cast<int32_t>(at - inputStart);
    ch = static_cast<signed char>(byte);
    break;
  }
  readPos = next;
  line = currentLine;
  col = currentCol;
}

// Called on a "/", or on a blank that may lead to one: skips comments and the blanks around
// them. Out of line, so that the common way through TakeToken (blanks only) stays short.
void Scanner::SkipBlanksAndComments() {
  for (;;) {
    if (Is(ch, kBlank)) SkipBlanks();
    if (ch != '/') return;
    if (SkipLineComment()) continue;
    if (ch == '/' && SkipBlockComment()) continue;
    return;
  }
}

// The kind of an identifier's text: a keyword's kind, else ident. Keywords are short and made
// of capital letters only, so any other text is an ident without a lookup.
inline int32_t Scanner::IdentifierKind(const unsigned char* text, int32_t length,
                                       const char* storedText) const {
  constexpr int32_t kLongestKeyword = TokenKind::LongestKeyword();
  if (length > kLongestKeyword || !byte_runs::AllIn<byte_runs::Capital>(text, length, inputEnd))
    return TokenKind::ident;
  return keywords.Lookup(storedText, TokenKind::ident);
}

// The tokens that make up nearly all of a grammar (identifiers, numbers, symbols, plain strings
// and character literals) are read here at once: their end is found by looking ahead from the
// read position, their text is copied once, straight from the input into the token memory, and
// only then does the scanner move on to the byte after them. Every other token
// runs the automaton byte by byte. Past the blanks, the current character is never a pending or
// converted line end, so it is the byte right before the read position (or the end).
Token* Scanner::TakeToken() {
  if (Is(ch, kBlankOrSlash)) {
    if (ch != '/') SkipBlanks();
    if (ch == '/') SkipBlanksAndComments();
  }
  const int32_t state = startStateCache[static_cast<unsigned char>(ch)];
  const unsigned char* const next = readPos;
  const unsigned char* const limit = inputEnd;
  const SymbolTable::Entry& symbol = kSymbolTable.ofState[state + 1];
  const unsigned char* end;
  int32_t kind = TokenKind::ident;
  if (state == kIdent) {
    end = byte_runs::RunEnd<byte_runs::Identifier>(next, limit);
  } else if (symbol.kind[SymbolTable::kOther] >= 0) {
    const int slot = kSymbolTable.slotOf[next < limit ? *next : 0];
    kind = symbol.kind[slot];
    end = next - 1 + symbol.length[slot];
  } else if (state == kNumber) {
    end = byte_runs::RunEnd<byte_runs::Digit>(next, limit);
    kind = TokenKind::number;
  } else if (state == kString &&
             (end = byte_runs::RunEnd<byte_runs::StringBody>(next, limit)) < limit && *end == '"') {
    ++end;
    kind = TokenKind::string;
  } else if (state == kChar && limit - next >= 2 && Is(next[0], kCharByte) && next[1] == '\'') {
    end = next + 2;
    kind = TokenKind::char_;
  } else {
    return TakeOtherToken(state);
  }

  const unsigned char* const first = next - 1;
  const auto length = static_cast<int32_t>(end - first);
  Token* const token = NewTokenHolding(first, length);
  token->kind = state == kIdent ? IdentifierKind(first, length, token->val) : kind;
  HandOut(token, pos, col, line);
  MovePast(end);
  return token;
}

// The end of the input, and the tokens that TakeToken does not read at once: pragmas, strings
// with escapes, broken literals.
Token* Scanner::TakeOtherToken(int32_t state) {
  const int32_t tokenPos = pos, tokenCol = col, tokenLine = line;
  Token* token;
  if (state == kEndOfInput) {
    token = NewTokenHolding(inputEnd, 0);
    token->kind = TokenKind::EOF_;
  } else {
    token = ReadByAutomaton(state);
  }
  return HandOut(token, tokenPos, tokenCol, tokenLine);
}

// Gives the token the position where it began and makes it the token last handed out, which
// the token memory keeps.
inline Token* Scanner::HandOut(Token* token, int32_t tokenPos, int32_t tokenCol,
                               int32_t tokenLine) {
  token->pos = tokenPos;
  token->col = tokenCol;
  token->line = tokenLine;
  currentToken = tokens = token;
  return token;
}

// Runs the automaton from `state` over a token, taking its bytes into the token text one by
// one (runs of plain string and identifier bytes at once), and stores it with its kind.
Token* Scanner::ReadByAutomaton(int32_t state) {
  Token* token = NewToken();
  tokenTextLength = 0;
  AppendChar();

  int32_t kind;
  for (;;) {
    // clang-format off
    switch (state) {
      case kChar:
        if (Is(ch, kCharByte)) { AppendChar(); state = kCharBody; continue; }
        if (ch == '\\') { AppendChar(); state = kCharEscape; continue; }
        kind = noSym;
        break;
      case kCharBody:
        if (ch == '\'') { AppendChar(); kind = TokenKind::char_; break; }
        kind = noSym;
        break;
      case kCharEscape:
        if (Is(ch, kPrintable)) { AppendChar(); state = kCharEscaped; continue; }
        kind = noSym;
        break;
      case kCharEscaped:
        if (Is(ch, kHexDigit)) { AppendChar(); continue; }
        if (ch == '\'') { AppendChar(); kind = TokenKind::char_; break; }
        kind = noSym;
        break;
      case kPragma:
        if (Is(ch, kIdentByte)) { AppendRun<byte_runs::Identifier>(); continue; }
        kind = TokenKind::ddtSym;
        break;
      case kString:
      case kStringAfterControl:
        if (Is(ch, kStringByte)) { AppendRun<byte_runs::StringBody>(); state = kString; continue; }
        if (ch == 2 || ch == 3) { AppendChar(); state = kStringAfterControl; continue; }
        if (ch == LF || ch == CR) { AppendChar(); kind = TokenKind::badString; break; }
        if (ch == '"') { AppendChar(); kind = TokenKind::string; break; }
        if (ch == '\\') { AppendChar(); state = kStringEscape; continue; }
        kind = state == kString ? noSym : TokenKind::badString;  // the end of the input
        break;
      case kStringEscape:
        if (Is(ch, kPrintable)) { AppendChar(); state = kString; continue; }
        kind = noSym;
        break;
      default: kind = noSym; break;
    }
    // clang-format on
    break;
  }
  token->kind = kind;
  StoreTokenText(token);
  return token;
}
