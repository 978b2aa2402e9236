// The per-user profile with something odd in place of its file.

#include <sys/stat.h>
#include <unistd.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>

#include <gtest/gtest.h>

#include "ChildRun.h"
#include "framework/Profile.h"

namespace platform {
namespace {

using test::RunInChild;

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch_.isValid());
    ASSERT_TRUE(QDir().mkpath(scratch_.path() + "/Org"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch_.path()));
  }
  void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }

  QByteArray ProfileFile() const { return QFile::encodeName(scratch_.path() + "/Org/App.conf"); }
  QByteArray OrganizationFile() const { return QFile::encodeName(scratch_.path() + "/Org.conf"); }

  QTemporaryDir scratch_;
};

TEST_F(ProfileTest, ARegularFileKeepsWhatIsWritten) {
  const Profile profile("Org", "App");
  profile.WriteInt("Settings", "PreviewPages", 2);
  profile.WriteString("Recent File List", "File1", "/tmp/a.atg");
  EXPECT_EQ(profile.GetInt("Settings", "PreviewPages", 1), 2);
  EXPECT_EQ(profile.GetString("Recent File List", "File1"), "/tmp/a.atg");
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
