// File names as bytes: every byte string comes back exactly from its QString form, UTF-8 reads
// as its characters, and the rest is shown as Windows-1251.

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "framework/FileName.h"

namespace {

using platform::DisplayFileName;
using platform::FileNameBytes;
using platform::FileNameFromBytes;

TEST(FileName, ReadsUtf8AsTextAndShowsOtherBytesAsWindows1251) {
  const struct {
    const char* name;
    QByteArray bytes;
    QString shown;
  } cases[] = {
      {"plain ASCII", "/tmp/a.atg", "/tmp/a.atg"},
      {"UTF-8 Cyrillic", "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xbc\xd0\xb5\xd1\x80.atg",
       QString::fromUtf8("Пример.atg")},
      {"UTF-8 outside the first plane", "\xf0\x9f\x98\x80.atg", QString::fromUtf8("😀.atg")},
      {"Windows-1251", "\xcf\xf0\xe8\xec\xe5\xf0.atg", QString::fromUtf8("Пример.atg")},
      {"bytes that are never UTF-8", "\xff\xfe.atg", QString::fromUtf8("яю.atg")},
      {"an overlong slash",
       "a\xc0\xaf"
       "b",
       QString::fromUtf8("aАЇb")},
      {"an encoded surrogate", "\xed\xa0\x80", QString::fromUtf8("н\u00a0Ђ")},
      {"a sequence cut short at the end", "x\xe2\x82", QString::fromUtf8("xв‚")},
      {"a lone continuation byte", "\x80x", QString::fromUtf8("Ђx")},
      {"past U+10FFFF", "\xf4\x90\x80\x80", QString::fromUtf8("фђЂЂ")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString name = FileNameFromBytes(c.bytes);
    EXPECT_EQ(FileNameBytes(name), c.bytes);
    EXPECT_EQ(DisplayFileName(name), c.shown);
    EXPECT_EQ(platform::HasForeignBytes(name), c.shown != QString::fromUtf8(c.bytes));
  }
}

TEST(FileName, EveryByteStringComesBackExactly) {
  for (int byte = 0; byte < 256; ++byte) {
    const QByteArray one(1, static_cast<char>(byte));
    EXPECT_EQ(FileNameBytes(FileNameFromBytes(one)), one) << byte;
  }
  QRandomGenerator random(18);
  for (int round = 0; round < 2000; ++round) {
    // Lead bytes of long sequences and continuation bytes are the interesting ones.
    static const char kPool[] = "a/\x80\xbf\xc2\xdf\xe0\xed\xef\xf0\xf4\xf5\xff\xa0\x9f\x90";
    QByteArray bytes;
    for (int i = random.bounded(12); i > 0; --i)
      bytes += kPool[random.bounded(int(sizeof kPool) - 1)];
    ASSERT_EQ(FileNameBytes(FileNameFromBytes(bytes)), bytes) << bytes.toHex().constData();
  }
}

TEST(FileName, MadeAbsoluteByTheNameAlone) {
  EXPECT_EQ(platform::AbsoluteFileName("/a/./b/../c.atg"), "/a/c.atg");
  const QString foreign = FileNameFromBytes("/tmp/\xff/../\xfe.atg");
  EXPECT_EQ(FileNameBytes(platform::AbsoluteFileName(foreign)), "/tmp/\xfe.atg");
  EXPECT_TRUE(platform::AbsoluteFileName("x.atg").startsWith('/'));
  EXPECT_EQ(platform::BaseFileName(foreign), FileNameFromBytes("\xfe.atg"));
}

}  // namespace
