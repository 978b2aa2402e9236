/*
 * Converts between the control's single-byte text and Unicode characters. Bytes below 0x80 map to
 * the code point of the same value, and bytes 0x80-0xFF index the 128-entry kUpperHalf table. The
 * reverse direction searches that same table, so the two directions agree entry for entry. The
 * byte whose entry is kUndefined is shown but is never produced from a character. The string forms
 * apply the single-character forms to each element in turn.
 */
#include "CodePage.h"

#include <algorithm>
#include <array>

#include <QList>

namespace platform::codepage {

namespace {

// The entry of the one byte without a character; FromUnicode refuses it, so no typed or pasted
// character turns into that byte.
constexpr char16_t kUndefined = u'\uFFFD';

// The characters of bytes 0x80-0xFF.
// clang-format off
constexpr std::array<char16_t, 128> kUpperHalf = {
    // 0x80
    u'\u0402', u'\u0403', u'\u201A', u'\u0453', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u20AC', u'\u2030', u'\u0409', u'\u2039', u'\u040A', u'\u040C', u'\u040B', u'\u040F',
    // 0x90
    u'\u0452', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    kUndefined, u'\u2122', u'\u0459', u'\u203A', u'\u045A', u'\u045C', u'\u045B', u'\u045F',
    // 0xA0
    u'\u00A0', u'\u040E', u'\u045E', u'\u0408', u'\u00A4', u'\u0490', u'\u00A6', u'\u00A7',
    u'\u0401', u'\u00A9', u'\u0404', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u0407',
    // 0xB0
    u'\u00B0', u'\u00B1', u'\u0406', u'\u0456', u'\u0491', u'\u00B5', u'\u00B6', u'\u00B7',
    u'\u0451', u'\u2116', u'\u0454', u'\u00BB', u'\u0458', u'\u0405', u'\u0455', u'\u0457',
    // 0xC0-0xFF: the Cyrillic alphabet without Ё and ё, capitals then small letters.
    u'\u0410', u'\u0411', u'\u0412', u'\u0413', u'\u0414', u'\u0415', u'\u0416', u'\u0417',
    u'\u0418', u'\u0419', u'\u041A', u'\u041B', u'\u041C', u'\u041D', u'\u041E', u'\u041F',
    u'\u0420', u'\u0421', u'\u0422', u'\u0423', u'\u0424', u'\u0425', u'\u0426', u'\u0427',
    u'\u0428', u'\u0429', u'\u042A', u'\u042B', u'\u042C', u'\u042D', u'\u042E', u'\u042F',
    u'\u0430', u'\u0431', u'\u0432', u'\u0433', u'\u0434', u'\u0435', u'\u0436', u'\u0437',
    u'\u0438', u'\u0439', u'\u043A', u'\u043B', u'\u043C', u'\u043D', u'\u043E', u'\u043F',
    u'\u0440', u'\u0441', u'\u0442', u'\u0443', u'\u0444', u'\u0445', u'\u0446', u'\u0447',
    u'\u0448', u'\u0449', u'\u044A', u'\u044B', u'\u044C', u'\u044D', u'\u044E', u'\u044F',
};
// clang-format on

}  // namespace

QChar ToUnicode(unsigned char byte) {
  // Example: byte 0x41 gives U+0041 directly, while byte 0xC5 reads kUpperHalf[0x45].
  return byte < 0x80 ? QChar(byte) : QChar(kUpperHalf[byte - 0x80]);
}

QString ToUnicode(std::string_view bytes) {
  // There is one character per byte, so the string is sized up front and every slot is written by
  // the loop; an empty view gives an empty string.
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char byte : bytes) *out++ = ToUnicode(static_cast<unsigned char>(byte));
  return text;
}

std::optional<unsigned char> FromUnicode(char32_t character) {
  // ASCII and control characters, NUL included, map to themselves.
  if (character < 0x80) return static_cast<unsigned char>(character);
  // This is checked before the search because kUndefined stands in the table and would otherwise
  // be found and yield its byte.
  if (character == kUndefined) return std::nullopt;
  // Typing is rare enough that a search of 128 entries costs nothing.
  const auto found = std::find(kUpperHalf.begin(), kUpperHalf.end(), character);
  if (found == kUpperHalf.end()) return std::nullopt;
  // The found index plus 0x80 inverts ToUnicode: entry 5 gives byte 0x85.
  return static_cast<unsigned char>(0x80 + (found - kUpperHalf.begin()));
}

std::string FromUnicode(QStringView text, char replacement) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  // The UTF-16 length bounds the byte count from above, and toUcs4 joins surrogate pairs, so a
  // character outside the BMP yields one byte, not two.
  for (const char32_t character : text.toUcs4()) {
    const std::optional<unsigned char> byte = FromUnicode(character);
    bytes += byte ? static_cast<char>(*byte) : replacement;
  }
  return bytes;
}

}  // namespace platform::codepage
