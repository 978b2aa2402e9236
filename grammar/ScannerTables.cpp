#include "ScannerTables.h"

#include <cstring>
#include <memory>

int32_t HashString(const char* s) {
  if (s == nullptr) return 0;
  uint32_t h = 0;  // unsigned so that the multiplication wraps without overflow
  for (; *s != '\0'; ++s) {
    const int32_t b = static_cast<signed char>(*s);
    h = (h * 7u) ^ static_cast<uint32_t>(b);
  }
  const int32_t signedHash = static_cast<int32_t>(h);
  // INT32_MIN has no absolute value and is returned as it is (its bucket is 0).
  return signedHash == INT32_MIN ? signedHash : (signedHash < 0 ? -signedHash : signedHash);
}

char* CopyString(const char* s) {
  const size_t length = s != nullptr ? std::strlen(s) : 0;
  char* copy = new char[length + 1];
  if (length > 0) std::memcpy(copy, s, length);
  copy[length] = '\0';
  return copy;
}

char* CopySubstring(const char* s, int32_t start, int32_t length) {
  if (s == nullptr || length < 0) length = 0;
  char* copy = new char[static_cast<size_t>(length) + 1];
  if (length > 0) std::memcpy(copy, s + start, static_cast<size_t>(length));
  copy[length] = '\0';
  return copy;
}

bool StringsEqual(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

void FreeString(char*& s) {
  delete[] s;
  s = nullptr;
}

namespace {
// Deletes every entry of the 128 bucket chains (through the entry's own destructor), then the
// bucket array.
template <typename Elem>
void DeleteBuckets(Elem** buckets) {
  for (int i = 0; i < 128; ++i) {
    for (Elem* e = buckets[i]; e != nullptr;) {
      Elem* next = e->next;
      delete e;
      e = next;
    }
  }
  delete[] buckets;
}
}  // namespace

StartStates::StartStates() : buckets(new Elem*[128]()) {}

StartStates::~StartStates() { DeleteBuckets(buckets); }

void StartStates::Add(int32_t key, int32_t value) {
  const int32_t bucket = key & 0x7F;
  buckets[bucket] = new Elem{key, value, buckets[bucket]};
}

KeywordMap::Elem::~Elem() { delete[] key; }

KeywordMap::KeywordMap() : buckets(new Elem*[128]()) {}

KeywordMap::~KeywordMap() { DeleteBuckets(buckets); }

void KeywordMap::Add(const char* text, int32_t kind) {
  // The copy is owned here until the entry holds it, so a failed allocation leaks nothing.
  std::unique_ptr<char[]> key(CopyString(text));
  Elem* e = new Elem(key.get(), kind);
  key.release();
  const int32_t bucket = HashString(text) & 0x7F;
  e->next = buckets[bucket];
  buckets[bucket] = e;
}

int32_t KeywordMap::Lookup(const char* text, int32_t defaultKind) const {
  for (const Elem* e = buckets[HashString(text) & 0x7F]; e != nullptr; e = e->next) {
    if (StringsEqual(e->key, text)) return e->value;
  }
  return defaultKind;
}
