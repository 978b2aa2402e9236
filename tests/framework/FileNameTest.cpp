// File names as bytes: every byte string comes back exactly from its QString form, UTF-8 reads
// as its characters, and the rest is shown as Windows-1251.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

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
      {"U+FEFF, first and again", "\xef\xbb\xbfg\xef\xbb\xbf",
       QChar(0xFEFF) + QString("g") + QChar(0xFEFF)},
      {"noncharacters", "\xef\xbf\xbe\xef\xb7\x90\xf4\x8f\xbf\xbf",
       QString::fromUtf8("\ufffe\ufdd0\U0010ffff")},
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
    static const char kPool[] = "a/\x80\xbb\xbf\xc2\xdf\xe0\xed\xef\xf0\xf4\xf5\xff\xa0\x9f\x90";
    QByteArray bytes;
    for (int i = random.bounded(12); i > 0; --i)
      bytes += kPool[random.bounded(int(sizeof kPool) - 1)];
    ASSERT_EQ(FileNameBytes(FileNameFromBytes(bytes)), bytes) << bytes.toHex().constData();
  }
}

// ".." stays where it was given: after a link it leads back from the folder the link reached,
// which the name alone cannot tell.
TEST(FileName, MadeAbsoluteWithoutTakingOutDotDot) {
  const struct {
    QByteArray given;
    QByteArray absolute;  // after the working folder
  } cases[] = {
      {"/a/./b/../c.atg", "/a/b/../c.atg"},
      {"/a//b/.//c.atg/", "/a/b/c.atg"},
      {"/..", "/.."},
      {"/", "/"},
      {"lnk/../g.atg", "/lnk/../g.atg"},
      {"./../x/./y.atg", "/../x/y.atg"},
      {"/tmp/\xff/../\xfe.atg", "/tmp/\xff/../\xfe.atg"},
  };
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  struct BackHome {
    QString folder = QDir::currentPath();
    ~BackHome() { QDir::setCurrent(folder); }
  } backHome;
  // A working folder whose name is no UTF-8, so it must be put in front as its bytes.
  const QByteArray folder = QFile::encodeName(scratch.path()) + "/\xff\xc0";
  ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
  ASSERT_EQ(::chdir(folder.constData()), 0);
  const QByteArray working = platform::WorkingFolder();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given.constData());
    const QByteArray expected = c.given.startsWith('/') ? c.absolute : working + c.absolute;
    EXPECT_EQ(FileNameBytes(platform::AbsoluteFileName(FileNameFromBytes(c.given))), expected);
  }
  EXPECT_TRUE(working.endsWith("/\xff\xc0"));
  EXPECT_EQ(platform::BaseFileName(FileNameFromBytes("/tmp/\xfe.atg")),
            FileNameFromBytes("\xfe.atg"));
}

}  // namespace
