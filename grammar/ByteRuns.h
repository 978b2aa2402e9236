#pragma once
// Finding where a run of bytes of one class ends. The scanner spends most of its time in such
// runs (identifiers, numbers, string bodies, comment text). A byte-by-byte loop pays a
// mispredicted branch at the end of nearly every run, since runs differ in length; here the
// bytes are classified sixteen at a time where the processor offers SSE2, so that a run
// shorter than sixteen bytes costs no loop at all. The byte-by-byte loop remains for the last
// bytes of the input and for processors without SSE2.

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace byte_runs {

constexpr unsigned char kLF = '\n';
constexpr unsigned char kCR = '\r';

// Each class: `In` decides one byte; `OutsideMask` gives, for sixteen bytes, a bit for every
// byte outside the class (bit i for byte i).

// letter, digit, 0x01, 0x80..0xFF
struct Identifier {
  static constexpr bool In(unsigned char b) {
    return (b >= 'A' && b <= 'Z') || b == '_' || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
           b == 0x01 || b >= 0x80;
  }
#if defined(__SSE2__)
  static uint32_t OutsideMask(__m128i x) {
    // Signed compares: bytes 0x80..0xFF are negative, so they fall outside every range below
    // and are caught by the sign test alone. OR-ing 0x20 maps "A".."Z" onto "a".."z" and moves
    // no other byte into that range.
    const __m128i folded = _mm_or_si128(x, _mm_set1_epi8(0x20));
    const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(folded, _mm_set1_epi8('a' - 1)),
                                         _mm_cmplt_epi8(folded, _mm_set1_epi8('z' + 1)));
    const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8('0' - 1)),
                                        _mm_cmplt_epi8(x, _mm_set1_epi8('9' + 1)));
    const __m128i other = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('_')), _mm_cmpeq_epi8(x, _mm_set1_epi8(1))),
        _mm_cmplt_epi8(x, _mm_setzero_si128()));
    const __m128i in = _mm_or_si128(_mm_or_si128(letter, digit), other);
    return ~static_cast<uint32_t>(_mm_movemask_epi8(in)) & 0xFFFF;
  }
#endif
};

// 0-9
struct Digit {
  static constexpr bool In(unsigned char b) { return b >= '0' && b <= '9'; }
#if defined(__SSE2__)
  static uint32_t OutsideMask(__m128i x) {
    const __m128i in = _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8('0' - 1)),
                                     _mm_cmplt_epi8(x, _mm_set1_epi8('9' + 1)));
    return ~static_cast<uint32_t>(_mm_movemask_epi8(in)) & 0xFFFF;
  }
#endif
};

// "A".."Z", the bytes of a keyword.
struct Capital {
  static constexpr bool In(unsigned char b) { return b >= 'A' && b <= 'Z'; }
#if defined(__SSE2__)
  static uint32_t OutsideMask(__m128i x) {
    const __m128i in = _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8('A' - 1)),
                                     _mm_cmplt_epi8(x, _mm_set1_epi8('Z' + 1)));
    return ~static_cast<uint32_t>(_mm_movemask_epi8(in)) & 0xFFFF;
  }
#endif
};

#if defined(__SSE2__)
// A bit for every byte of `x` equal to one of `bytes`.
template <unsigned char... bytes>
uint32_t EqualMask(__m128i x) {
  __m128i any = _mm_setzero_si128();
  ((any = _mm_or_si128(any, _mm_cmpeq_epi8(x, _mm_set1_epi8(static_cast<char>(bytes))))), ...);
  return static_cast<uint32_t>(_mm_movemask_epi8(any));
}
#endif

// A class of every byte but a few.
template <unsigned char... excluded>
struct AllBut {
  static constexpr bool In(unsigned char b) { return ((b != excluded) && ...); }
#if defined(__SSE2__)
  static uint32_t OutsideMask(__m128i x) { return EqualMask<excluded...>(x); }
#endif
};

// The body of a string: anything but NUL, 0x02, 0x03, LF, CR, double quote, backslash.
using StringBody = AllBut<0, 2, 3, kLF, kCR, '"', '\\'>;
// The text of a line comment: anything but NUL, LF, CR.
using LineCommentText = AllBut<0, kLF, kCR>;
// The text of a block comment between the bytes that matter to nesting: anything but NUL, LF,
// CR, "*", "/".
using BlockCommentText = AllBut<0, kLF, kCR, '*', '/'>;

// The first byte at or after `from` that is outside `Class`, or `end`.
template <typename Class>
inline const unsigned char* RunEnd(const unsigned char* from, const unsigned char* end) {
#if defined(__SSE2__)
  while (end - from >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const uint32_t outside = Class::OutsideMask(bytes);
    if (outside != 0) return from + __builtin_ctz(outside);
    from += 16;
  }
#endif
  while (from < end && Class::In(*from)) ++from;
  return from;
}

// Whether the `length` bytes at `from` (at most sixteen) are all in `Class`.
template <typename Class>
inline bool AllIn(const unsigned char* from, int32_t length, const unsigned char* end) {
#if defined(__SSE2__)
  if (end - from >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    return (Class::OutsideMask(bytes) & ((1u << length) - 1)) == 0;
  }
#endif
  for (int32_t i = 0; i < length; ++i) {
    if (!Class::In(from[i])) return false;
  }
  return true;
}

}  // namespace byte_runs
