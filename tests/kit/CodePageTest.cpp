// Windows-1251 bytes to characters and back.

#include <QString>

#include <gtest/gtest.h>

#include "draw/CodePage.h"

namespace platform::codepage {
namespace {

// Each case pairs a byte with the character it must decode to. Byte 0x98 is the one case expected
// to come out as the replacement character U+FFFD.
TEST(CodePageTest, KnownBytes) {
  struct Case {
    unsigned char byte;
    char16_t character;
  };
  for (const Case& c : {Case{0x09, u'\t'}, Case{0x41, u'A'}, Case{0x7F, u'\x7F'}, Case{0xC0, u'А'},
                        Case{0xDF, u'Я'}, Case{0xE0, u'а'}, Case{0xFF, u'я'}, Case{0xA8, u'Ё'},
                        Case{0xB8, u'ё'}, Case{0x80, u'Ђ'}, Case{0x85, u'…'}, Case{0x88, u'€'},
                        Case{0x96, u'–'}, Case{0x97, u'—'}, Case{0xA0, u'\u00A0'}, Case{0xB9, u'№'},
                        Case{0xAB, u'«'}, Case{0xBB, u'»'}, Case{0x98, u'\uFFFD'}}) {
    EXPECT_EQ(ToUnicode(c.byte).unicode(), c.character) << "byte " << int(c.byte);
  }
}

TEST(CodePageTest, EveryDefinedByteComesBackFromItsCharacter) {
  for (int byte = 0; byte <= 0xFF; ++byte) {
    // 0x98 decodes to U+FFFD, and U+FFFD has no byte (see the next test), so 0x98 cannot come
    // back.
    if (byte == 0x98) continue;
    const QChar character = ToUnicode(static_cast<unsigned char>(byte));
    // FromUnicode returns an optional byte, so comparing it with an int also fails when the
    // optional is empty.
    EXPECT_EQ(FromUnicode(character.unicode()), byte) << "byte " << byte;
  }
}

TEST(CodePageTest, CharactersOutsideTheCodePageHaveNoByte) {
  // The emoji lies beyond U+FFFF, so it fits a char32_t but no single QChar.
  for (const char32_t character : {U'é', U'ß', U'中', U'😀', U'\uFFFD'}) {
    EXPECT_EQ(FromUnicode(character), std::nullopt) << "U+" << std::hex << int(character);
  }
}

// The string overloads must agree with the byte ones in both directions.
TEST(CodePageTest, StringsBothWays) {
  const std::string bytes = "\xCF\xF0\xE8\xE2\xE5\xF2, \xB8\xEB\xEA\xE0!";
  EXPECT_EQ(ToUnicode(bytes), QStringLiteral(u"Привет, ёлка!"));
  EXPECT_EQ(FromUnicode(QStringView(u"Привет, ёлка!")), bytes);
  // One replacement per character, also for one written as a surrogate pair.
  EXPECT_EQ(FromUnicode(QStringView(u"caf\u00E9 \U0001F600!")), "caf? ?!");
}

}  // namespace
}  // namespace platform::codepage
