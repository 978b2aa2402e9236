// The per-user profile: file names come back from its file byte for byte, and something odd in
// place of its file is left alone.

#include <sys/stat.h>
#include <unistd.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>

#include <gtest/gtest.h>

#include "ChildRun.h"
#include "framework/FileName.h"
#include "framework/Profile.h"

namespace platform {
namespace {

using test::RunInChild;

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch_.isValid());
    UseConfigFolder(scratch_.path());
  }
  void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }

  static void UseConfigFolder(const QString& folder) {
    ASSERT_TRUE(QDir().mkpath(folder + "/Org"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
  }

  // Puts a copy of the profile's file where no profile was before and reads from there on:
  // QSettings keeps in memory what this process wrote to a file, so only a file it has never
  // seen is read as the next start of the program reads it.
  void ReadAsTheNextStart() {
    ASSERT_TRUE(nextStart_.isValid());
    UseConfigFolder(nextStart_.path());
    ASSERT_TRUE(QFile::copy(QFile::decodeName(ProfileFile()), nextStart_.path() + "/Org/App.conf"));
  }

  QByteArray ProfileFile() const { return QFile::encodeName(scratch_.path() + "/Org/App.conf"); }
  QByteArray OrganizationFile() const { return QFile::encodeName(scratch_.path() + "/Org.conf"); }

  QTemporaryDir scratch_;
  QTemporaryDir nextStart_;
};

TEST_F(ProfileTest, ARegularFileKeepsWhatIsWritten) {
  const Profile profile("Org", "App");
  profile.WriteInt("Settings", "PreviewPages", 2);
  profile.WriteString("Recent File List", "File1", "/tmp/a.atg");
  EXPECT_EQ(profile.GetInt("Settings", "PreviewPages", 1), 2);
  EXPECT_EQ(profile.GetString("Recent File List", "File1"), "/tmp/a.atg");
}

// Every kind of character and every byte that a name may hold, where it starts the name, starts
// a component, stands inside or ends it: QSettings gives some of them meaning (quotes, escapes,
// list and type markers), its reader drops a U+FEFF that starts a value, and bytes that are
// no UTF-8 have no character at all.
TEST_F(ProfileTest, FileNamesComeBackFromItsFileByteForByte) {
  QList<QByteArray> names = {
      "\xef\xbb\xbf/d/g.atg",                     // U+FEFF first
      "/d/\xef\xbb\xbfg.atg",                     // U+FEFF first in a component
      "/d/\x01\xef\xbb\xbf\\\xef\xbb\xbf",        // U+FEFF after an escaped character
      "/d/g\xef\xbb\xbf\xef\xbb\xbf",             // U+FEFF last, twice
      "/d/\xef\xbf\xbeg.atg",                     // U+FFFE
      "/d/\xef\xb7\x90\xef\xb7\xaf\xef\xbf\xbf",  // noncharacters U+FDD0, U+FDEF, U+FFFF
      "/d/\xf0\x9f\xbf\xbe\xf4\x8f\xbf\xbf",      // noncharacters U+1FFFE, U+10FFFF
      "/d/\xf0\x9f\x98\x80.atg",                  // past the first plane: U+1F600
      "/d/\xcc\x81"
      "e\xcc\x81\xe2\x83\x9d",           // combining marks, one starting a component
      "/d/\t\n\r\x1b[0m\x7f.atg",        // control characters
      "/d/a=b;c,d\"e\\f@g%h#i[j]k.atg",  // the settings file's own syntax
      ",/d/g.atg,",                      // what reads as a list
      "  /d/ g.atg  ",                   // spaces first and last
      "@ByteArray(/d/g.atg)",
      "@Variant(x)",
      "@@x",
      "@String(x)",                            // what reads as a type
      "/d/\\x41\\0\\n\\\"",                    // escapes written out
      "/d/%41%%U%20",                          // percent escapes
      "/d/\xcf\xf0\xe8\xec\xe5\xf0.atg",       // Windows-1251
      "/d/\xef\xbb \xed\xa0\x80\xc0\xaf\xff",  // a U+FEFF cut short, and other bytes no UTF-8
  };
  for (int byte = 0x01; byte <= 0xFF; ++byte) {
    const QByteArray b(1, static_cast<char>(byte));
    names.append(b + "/d/" + b + "g" + b + "x" + b);
  }
  {
    const Profile profile("Org", "App");
    for (qsizetype i = 0; i < names.size(); ++i)
      profile.WriteFileName("Recent File List", QString("File%1").arg(i + 1),
                            FileNameFromBytes(names[i]));
  }
  ReadAsTheNextStart();
  const Profile profile("Org", "App");
  for (qsizetype i = 0; i < names.size(); ++i)
    EXPECT_EQ(FileNameBytes(profile.GetFileName("Recent File List", QString("File%1").arg(i + 1))),
              names[i])
        << names[i].toHex(' ').constData();
}

// Profiles written before names were kept as bytes: a UTF-8 name as a string, a name with other
// bytes as bytes. Both still read as the names they were.
TEST_F(ProfileTest, FileNamesKeptByEarlierVersionsStillRead) {
  {
    QSettings settings("Org", "App");
    settings.setValue("Recent File List/File1", QString::fromUtf8("/d/\xd0\x9f\xd1\x80.atg"));
    settings.setValue("Recent File List/File2", QByteArray("/d/\xcf\xf0.atg"));
  }
  ReadAsTheNextStart();
  const Profile profile("Org", "App");
  EXPECT_EQ(FileNameBytes(profile.GetFileName("Recent File List", "File1")),
            "/d/\xd0\x9f\xd1\x80.atg");
  EXPECT_EQ(FileNameBytes(profile.GetFileName("Recent File List", "File2")), "/d/\xcf\xf0.atg");
}

// A FIFO with no writer, or a link to an endless device, in place of the profile's file or of
// the organisation's: the profile answers its defaults at once and leaves the file alone. Each
// case runs in a child with a deadline, so a hang fails the test instead of stopping it.
TEST_F(ProfileTest, AnOddFileInItsPlaceIsLeftAloneWithoutWaiting) {
  struct Case {
    const char* what;
    bool organization;
    bool fifo;
  };
  for (const Case& c : {Case{"a FIFO as the profile", false, true},
                        Case{"a link to /dev/zero as the profile", false, false},
                        Case{"a FIFO as the organisation's profile", true, true}}) {
    SCOPED_TRACE(c.what);
    const QByteArray path = c.organization ? OrganizationFile() : ProfileFile();
    ::unlink(ProfileFile().constData());
    ::unlink(OrganizationFile().constData());
    ASSERT_EQ(c.fifo ? mkfifo(path.constData(), 0600) : symlink("/dev/zero", path.constData()), 0);

    EXPECT_EQ(RunInChild(
                  [] {
                    // Reading first, as the program's start does.
                    const Profile profile("Org", "App");
                    const bool defaultAtFirst = profile.GetInt("Settings", "PreviewPages", 1) == 1;
                    profile.WriteInt("Settings", "PreviewPages", 2);
                    const bool defaultAfter = profile.GetInt("Settings", "PreviewPages", 1) == 1;
                    return defaultAtFirst && defaultAfter ? 0 : 1;
                  },
                  std::chrono::seconds(10)),
              "exit 0");
    struct stat after {};
    ASSERT_EQ(lstat(path.constData(), &after), 0);
    EXPECT_EQ(c.fifo ? S_ISFIFO(after.st_mode) : S_ISLNK(after.st_mode), true) << "replaced";
  }
}

}  // namespace
}  // namespace platform
