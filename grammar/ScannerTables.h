#pragma once
// The scanner's two lookup maps and the reader's small string functions.
//
// The text is 8-bit text in a single-byte code page, so the "multibyte" copy and comparison
// that the reader's strings go through are plain byte copy and byte comparison.

#include <cstdint>

// Strings below are NUL-terminated, allocated with new[], and belong to the caller.
int32_t HashString(const char* s);
char* CopyString(const char* s);
char* CopySubstring(const char* s, int32_t start, int32_t length);
bool StringsEqual(const char* a, const char* b);
void FreeString(char*& s);

// Start state of the automaton for the first byte of a token.
class StartStates {
 public:
  struct Elem {
    int32_t key;
    int32_t value;
    Elem* next;
  };

  StartStates();
  virtual ~StartStates();
  StartStates(const StartStates&) = delete;
  StartStates& operator=(const StartStates&) = delete;

  void Add(int32_t key, int32_t value);
  // `code` is the byte taken as signed 8-bit and widened, so bytes 0x80..0xFF never match.
  // The scanner asks once per byte value when it is set up and keeps the answers.
  int32_t Lookup(int32_t code) const {
    for (const Elem* e = buckets[code & 0x7F]; e != nullptr; e = e->next) {
      if (e->key == code) return e->value;
    }
    return 0;
  }

 private:
  Elem** buckets;
};

// Keyword text to token kind; exact, case-sensitive.
class KeywordMap {
 public:
  class Elem {
   public:
    Elem(char* key, int32_t value) : key(key), value(value), next(nullptr) {}
    virtual ~Elem();
    Elem(const Elem&) = delete;
    Elem& operator=(const Elem&) = delete;

    char* key;
    int32_t value;
    Elem* next;
  };

  KeywordMap();
  virtual ~KeywordMap();
  KeywordMap(const KeywordMap&) = delete;
  KeywordMap& operator=(const KeywordMap&) = delete;

  void Add(const char* text, int32_t kind);
  int32_t Lookup(const char* text, int32_t defaultKind) const;

 private:
  Elem** buckets;
};
