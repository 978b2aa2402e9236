/*
 * Converts name bytes to QString and back without loss. Well-formed UTF-8 sequences decode to
 * their characters, every other byte b becomes U+DC00 + b, and FileNameBytes reverses both.
 * DisplayFileName swaps those escapes for code-page characters, while AbsoluteFileName and
 * BaseFileName work on the QString form.
 */
#include "FileName.h"

#include <unistd.h>

#include <QDir>
#include <QStringList>
#include <cerrno>
#include <vector>

#include "draw/CodePage.h"

namespace platform {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;  // a foreign byte b is U+DC00 + b (b >= 0x80)

bool IsEscape(QChar character) {
  // Only U+DC80 to U+DCFF count: a byte below 0x80 always forms a one-byte sequence, so
  // FileNameFromBytes never escapes it.
  return character.unicode() >= kEscapeBase + 0x80 && character.unicode() <= kEscapeBase + 0xFF;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at `at` and its code point, or 0 where the
// byte there starts none (overlong forms, surrogates and code points past U+10FFFF included).
int Utf8SequenceAt(const QByteArray& bytes, qsizetype at, char32_t& codePoint) {
  const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[at + i]); };
  const unsigned char lead = byte(0);
  int length = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, codePoint = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, codePoint = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, codePoint = lead & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the name is rejected before any byte past the end is read.
  if (at + length > bytes.size()) return 0;
  for (int i = 1; i < length; ++i) {
    if (!IsContinuation(byte(i))) return 0;
    codePoint = (codePoint << 6) | (byte(i) & 0x3F);
  }
  // E0 80 80 yields code point 0, below the 0x800 minimum, so it is overlong; ED A0 80 yields
  // 0xD800, a surrogate. Both return 0, and their lead byte is escaped.
  if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    return 0;
  return length;
}

void AppendUtf8(QByteArray& bytes, char32_t codePoint) {
  if (codePoint < 0x80) {
    bytes += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    bytes += static_cast<char>(0xC0 | (codePoint >> 6));
    bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    bytes += static_cast<char>(0xE0 | (codePoint >> 12));
    bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    bytes += static_cast<char>(0xF0 | (codePoint >> 18));
    bytes += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

}  // namespace

QString FileNameFromBytes(const QByteArray& bytes) {
  QString name;
  name.reserve(bytes.size());
  for (qsizetype at = 0; at < bytes.size();) {
    char32_t codePoint = 0;
    const int length = Utf8SequenceAt(bytes, at, codePoint);
    if (length == 0) {
      // A lone 0xE9 becomes U+DCE9. Decoding resumes at the next byte, so the continuation bytes
      // of a broken sequence are escaped one by one.
      name += QChar(kEscapeBase + static_cast<unsigned char>(bytes[at]));
      ++at;
      continue;
    }
    // Put together by hand: QString::fromUcs4 takes a U+FEFF that starts its input for a byte
    // order mark and drops it.
    if (QChar::requiresSurrogates(codePoint)) {
      name += QChar(QChar::highSurrogate(codePoint));
      name += QChar(QChar::lowSurrogate(codePoint));
    } else {
      name += QChar(static_cast<char16_t>(codePoint));
    }
    at += length;
  }
  return name;
}

QByteArray FileNameBytes(const QString& name) {
  QByteArray bytes;
  bytes.reserve(name.size());
  for (qsizetype i = 0; i < name.size(); ++i) {
    const QChar character = name[i];
    if (IsEscape(character)) {
      bytes += static_cast<char>(character.unicode() - kEscapeBase);
    } else if (character.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
      AppendUtf8(bytes, QChar::surrogateToUcs4(character, name[i + 1]));
      ++i;
    } else if (character.isSurrogate()) {
      // Escapes are caught first, so only other lone surrogates arrive here; they go out as EF BF
      // BD.
      AppendUtf8(bytes, QChar::ReplacementCharacter);  // half a pair: no character at all
    } else {
      AppendUtf8(bytes, character.unicode());
    }
  }
  return bytes;
}

QString DisplayFileName(const QString& name) {
  QString shown = QDir::toNativeSeparators(name);
  for (QChar& character : shown)
    if (IsEscape(character))
      character =
          codepage::ToUnicode(static_cast<unsigned char>(character.unicode() - kEscapeBase));
  return shown;
}

QByteArray WorkingFolder() {
  std::vector<char> folder(4096);
  // Starts at 4096 bytes and doubles while getcwd reports ERANGE; any other error returns empty,
  // with errno as getcwd set it.
  while (::getcwd(folder.data(), folder.size()) == nullptr) {
    if (errno != ERANGE) return {};
    folder.resize(folder.size() * 2);
  }
  return QByteArray(folder.data());
}

QString AbsoluteFileName(const QString& name) {
  QString given = name;
  if (!name.startsWith(QLatin1Char('/'))) {
    const QByteArray folder = WorkingFolder();
    // Without a working folder the name stays relative and is only cleaned of empty and "." parts.
    if (!folder.isEmpty()) given = FileNameFromBytes(folder) + QLatin1Char('/') + name;
  }
  QStringList kept;
  for (const QString& part : given.split(QLatin1Char('/'), Qt::SkipEmptyParts))
    if (part != QLatin1String(".")) kept.append(part);
  const QString joined = kept.join(QLatin1Char('/'));
  // With the working folder /home/u, "a/./b//c" becomes "/home/u/a/b/c"; "/" alone splits into
  // nothing and comes back as "/".
  return given.startsWith(QLatin1Char('/')) ? QLatin1Char('/') + joined : joined;
}

QString BaseFileName(const QString& name) {
  // With no slash, lastIndexOf gives -1, so the whole name is returned; a name ending in "/" gives
  // an empty string.
  return name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
}

}  // namespace platform
