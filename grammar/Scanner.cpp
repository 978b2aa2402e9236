#include "Scanner.h"

#include <cstdlib>
#include <cstring>

namespace {
constexpr char LF = '\n';
constexpr char CR = '\r';

// Byte classes of the automaton, one bit each, looked up by byte value.
enum : uint8_t {
  kIdentByte = 1,   // letter, digit, 0x01, 0x80..0xFF
  kCharByte = 2,    // anything but NUL, LF, CR, single quote, backslash
  kStringByte = 4,  // anything but NUL, 0x02, 0x03, LF, CR, double quote, backslash
  kPrintable = 8,   // 0x20..0x7E
  kHexDigit = 16,   // 0-9, a-f (lower case only)
  kBlank = 32,      // space, tab, LF, CR
};

struct ByteClasses {
  uint8_t of[256];
  constexpr ByteClasses() : of() {
    for (int b = 0; b < 256; ++b) {
      const bool letter = (b >= 'A' && b <= 'Z') || b == '_' || (b >= 'a' && b <= 'z');
      const bool digit = b >= '0' && b <= '9';
      uint8_t c = 0;
      if (letter || digit || b == 0x01 || b >= 0x80) c |= kIdentByte;
      if (b != 0 && b != LF && b != CR && b != '\'' && b != '\\') c |= kCharByte;
      if (b != 0 && b != 2 && b != 3 && b != LF && b != CR && b != '"' && b != '\\')
        c |= kStringByte;
      if (b >= 0x20 && b <= 0x7E) c |= kPrintable;
      if (digit || (b >= 'a' && b <= 'f')) c |= kHexDigit;
      if (b == ' ' || b == '\t' || b == LF || b == CR) c |= kBlank;
      of[b] = c;
    }
  }
};
constexpr ByteClasses kClasses;

inline bool Is(signed char ch, uint8_t cls) {
  return (kClasses.of[static_cast<unsigned char>(ch)] & cls) != 0;
}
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

void Scanner::NextChar() {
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

void Scanner::AppendChar() {
  if (tokenTextLength >= tokenTextCapacity) {
    char* larger = new char[static_cast<size_t>(tokenTextCapacity) * 2];
    std::memcpy(larger, tokenText, static_cast<size_t>(tokenTextLength));
    delete[] tokenText;
    tokenText = larger;
    tokenTextCapacity *= 2;
  }
  if (ch != 0) {
    tokenText[tokenTextLength++] = static_cast<char>(ch);
    NextChar();
  }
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
  for (;;) {
    NextChar();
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
      NextChar();
    }
  }
}

// The kind of an identifier's text: a keyword's kind, else ident. Keywords are short, so a
// longer text is an ident without a lookup, and the lookup copy lives on the stack.
int32_t Scanner::IdentifierKind() const {
  constexpr int32_t kLongestKeyword = 16;
  if (tokenTextLength > kLongestKeyword) return TokenKind::ident;
  char text[kLongestKeyword + 1];
  std::memcpy(text, tokenText, static_cast<size_t>(tokenTextLength));
  text[tokenTextLength] = '\0';
  return keywords.Lookup(text, TokenKind::ident);
}

Token* Scanner::ReadToken() {
  for (;;) {
    while (Is(ch, kBlank)) NextChar();
    if (ch != '/') break;
    if (SkipLineComment()) continue;
    if (ch == '/' && SkipBlockComment()) continue;
    break;
  }

  currentToken = NewToken();
  currentToken->pos = pos;
  currentToken->col = col;
  currentToken->line = line;

  int32_t state = ch == 0 ? -1 : startStates.Lookup(ch);
  tokenTextLength = 0;
  AppendChar();

  int32_t kind;
  for (;;) {
    switch (state) {
      case -1: kind = TokenKind::EOF_; break;
      case 0: kind = noSym; break;
      case 1:
        if (Is(ch, kIdentByte)) { AppendChar(); continue; }
        kind = IdentifierKind();
        break;
      case 2:
        if (ch >= '0' && ch <= '9') { AppendChar(); continue; }
        kind = TokenKind::number;
        break;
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
        if (Is(ch, kIdentByte)) { AppendChar(); continue; }
        kind = TokenKind::ddtSym;
        break;
      case 11:
      case 31:
        if (Is(ch, kStringByte)) { AppendChar(); state = 11; continue; }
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
      case 13: kind = TokenKind::equal; break;
      case 14: kind = TokenKind::plus; break;
      case 15: kind = TokenKind::minus; break;
      case 17: kind = TokenKind::greater; break;
      case 20: kind = TokenKind::bar; break;
      case 21: kind = TokenKind::rpar; break;
      case 22: kind = TokenKind::lbrack; break;
      case 23: kind = TokenKind::rbrack; break;
      case 24: kind = TokenKind::lbrace; break;
      case 25: kind = TokenKind::rbrace; break;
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
  currentToken->kind = kind;
  StoreTokenText(currentToken);
  return currentToken;
}

Token* Scanner::TakeToken() {
  Token* token = ReadToken();
  tokens = token;
  return token;
}
