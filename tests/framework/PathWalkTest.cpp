// The walk of a path that open and save share: where it ends, the path as walked, and the
// errors the kernel would give.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "NativeName.h"
#include "WholeFile.h"
#include "framework/PathWalk.h"

namespace {

using test_support::Native;

class PathWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    base = Native(QDir(folder.path()).canonicalPath());
    ASSERT_TRUE(QDir(folder.path()).mkpath("real/sub"));
    test_support::WriteFile(folder.filePath("real/g.atg"), "g");
    ASSERT_EQ(::symlink("real/sub", base + "/lnk"), 0);
    // A chain of 40 links to the file, and one more.
    for (int hop = 1; hop <= 41; ++hop)
      ASSERT_EQ(::symlink(hop == 1 ? "real/g.atg" : "hop" + QByteArray::number(hop - 1),
                          base + "/hop" + QByteArray::number(hop)),
                0);
  }

  QTemporaryDir folder;
  QByteArray base;  // the folder's path with no link in it
};

TEST_F(PathWalk, EndsWhereTheKernelWouldAndSaysHowItGotThere) {
  const struct {
    const char* path;    // below the folder
    int error;           // else 0
    const char* walked;  // the path as walked, below the folder
    const char* name;    // the last component, empty on a folder
    bool reached;        // something stands at the name
  } cases[] = {
      {"real/g.atg", 0, "real/g.atg", "g.atg", true},
      {"lnk/../g.atg", 0, "real/g.atg", "g.atg", true},  // ".." of the folder the link reaches
      {"lnk/../../real/./g.atg", 0, "real/g.atg", "g.atg", true},
      {"hop40", 0, "real/g.atg", "g.atg", true},
      {"hop41", ELOOP, "", "", false},
      {"real/new.atg", 0, "real/new.atg", "new.atg", false},
      {"lnk/new.atg", 0, "real/sub/new.atg", "new.atg", false},
      {"missing/new.atg", ENOENT, "", "", false},
      {"real/g.atg/x", ENOTDIR, "", "", false},
      {"real/g.atg/", ENOTDIR, "", "", false},
      {"real/sub", 0, "real/sub", "sub", true},
      {"lnk/", 0, "real/sub", "", true},
      {"real/sub/..", 0, "real", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const platform::WalkedPath walked = platform::WalkPath(base + '/' + c.path);
    EXPECT_EQ(walked.error, c.error);
    if (c.error != 0) continue;
    EXPECT_EQ(walked.path, base + '/' + c.walked);
    EXPECT_EQ(walked.name, c.name);
    EXPECT_TRUE(walked.folder.IsOpen());
    EXPECT_EQ(walked.file.IsOpen(), c.reached);
  }
}

TEST_F(PathWalk, ARelativePathStartsAtTheWorkingFolderAndOpensTheFileReached) {
  const int old = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_EQ(::chdir(base + "/real"), 0);
  const platform::WalkedPath walked = platform::WalkPath("sub/../g.atg");
  EXPECT_EQ(::fchdir(old), 0);
  ::close(old);
  ASSERT_EQ(walked.error, 0);
  EXPECT_EQ(walked.path, base + "/real/g.atg");

  // The name now stands for another file: the open still reaches the file walked to.
  ASSERT_EQ(::rename(base + "/real/g.atg", base + "/real/moved.atg"), 0);
  test_support::WriteFile(folder.filePath("real/g.atg"), "other");
  int error = 0;
  const platform::FileDescriptor file = platform::OpenWalkedFile(walked, O_RDONLY, error);
  ASSERT_TRUE(file.IsOpen()) << error;
  char bytes[8] = {};
  EXPECT_EQ(::read(file.Get(), bytes, sizeof bytes), 1);
  EXPECT_EQ(bytes[0], 'g');
}

}  // namespace
