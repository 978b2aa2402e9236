// Saving in place keeps a copy of the old bytes until the new ones are on the disk: a save
// killed part-way leaves the copy, beside the file or in the user's cache folder; a copy cut
// short is named as one; a copy that cannot be made stops the save before anything changes.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>

#include "AsUser.h"
#include "ChildRun.h"
#include "NativeName.h"
#include "SharedTemporaryFolder.h"
#include "WholeFile.h"
#include "framework/FileError.h"
#include "framework/SafeSaveFile.h"
#include "framework/Testing.h"

namespace {

using test_support::IsRoot;
using test_support::kOtherGroup;
using test_support::kOtherUser;

constexpr qint64 kMiB = 1 << 20;

using test_support::Native;

using test_support::ReadFile;
using test_support::WriteFile;

// The copies of old bytes in a folder: "NAME.gravik-old-XXXX", with the file's whole path in
// the name in the cache folder.
QStringList CopiesIn(const QString& folder) {
  return QDir(folder).entryList({"*.gravik-old-*"}, QDir::Files | QDir::Hidden);
}

enum class Copy { Whole, Partial };

// Whether `name` is that of a copy of the file `stem` names: a whole one,
// "STEM.gravik-old-XXXX", or one still being written, the same with ".partial".
bool IsCopyOf(const QString& name, const QString& stem, Copy kind) {
  const QString ending = kind == Copy::Whole ? "$" : R"(\.partial$)";
  return QRegularExpression('^' + QRegularExpression::escape(stem) + R"(\.gravik-old-[0-9A-F]{4})" +
                            ending)
      .match(name)
      .hasMatch();
}

class SafeSaveInPlace : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid() && cache.isValid());
    ASSERT_EQ(::chmod(Native(cache.path()), 01777), 0);
    qputenv("XDG_CACHE_HOME", Native(cache.path()));
    path = folder.filePath("g.atg");
    // A second name keeps the file from being replaced: it is written in place.
    WriteFile(path, oldBytes);
    ASSERT_EQ(::link(Native(path), Native(folder.filePath("other.atg"))), 0);
  }
  void TearDown() override { qunsetenv("XDG_CACHE_HOME"); }

  // Saves the new bytes in a child process, after `prepare` (as that user, say), killing it
  // once the first MiB is written; "killed by signal 9" when it got there.
  std::string SaveKilledPartWay(const std::function<void()>& prepare) {
    return SaveKilledOnce(prepare, platform::testing::SetInPlaceWriteObserver);
  }
  // The same, killed once the first MiB of the copy of the old bytes is written.
  std::string SaveKilledDuringTheCopy() {
    return SaveKilledOnce([] {}, platform::testing::SetOldBytesCopyObserver);
  }

  std::string SaveKilledOnce(const std::function<void()>& prepare,
                             void (*setObserver)(std::function<void(qint64)>)) {
    return platform::test::RunInChild(
        [&] {
          prepare();
          setObserver([](qint64 done) {
            if (done >= kMiB) ::raise(SIGKILL);
          });
          platform::SafeSaveFile file(path);
          file.Open();
          file.Commit(newBytes);
          return 0;
        },
        std::chrono::seconds(60));
  }

  // Where the second user of some cases can reach them.
  QTemporaryDir folder{test_support::SharedTemporaryTemplate()};
  QTemporaryDir cache{test_support::SharedTemporaryTemplate()};
  QString path;
  const QByteArray oldBytes = QByteArray("old grammar\r\n").repeated(3 * kMiB / 13);
  const QByteArray newBytes = QByteArray("NEW GRAMMAR\r\n").repeated(3 * kMiB / 13 + 7);
};

TEST_F(SafeSaveInPlace, AKilledSaveLeavesTheOldBytesBesideTheFile) {
  EXPECT_EQ(SaveKilledPartWay([] {}), "killed by signal 9");
  const QByteArray now = ReadFile(path);
  EXPECT_EQ(now.left(kMiB), newBytes.left(kMiB)) << "the save was stopped after its first MiB";
  EXPECT_EQ(now.mid(kMiB), oldBytes.mid(kMiB));

  const QStringList copies = CopiesIn(folder.path());
  ASSERT_EQ(copies.size(), 1);
  EXPECT_TRUE(IsCopyOf(copies[0], "g.atg", Copy::Whole)) << copies[0].toStdString();
  EXPECT_EQ(ReadFile(folder.filePath(copies[0])), oldBytes);
  struct stat info {};
  ASSERT_EQ(::stat(Native(folder.filePath(copies[0])), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u) << "readable by its owner alone";
}

TEST_F(SafeSaveInPlace, ACopyCutShortIsNamedIncomplete) {
  EXPECT_EQ(SaveKilledDuringTheCopy(), "killed by signal 9");
  EXPECT_EQ(ReadFile(path), oldBytes) << "no old byte is overwritten before the copy is whole";
  const QStringList copies = CopiesIn(folder.path());
  ASSERT_EQ(copies.size(), 1);
  EXPECT_TRUE(IsCopyOf(copies[0], "g.atg", Copy::Partial)) << copies[0].toStdString();
  EXPECT_LT(ReadFile(folder.filePath(copies[0])).size(), oldBytes.size());
}

TEST_F(SafeSaveInPlace, WhereTheFolderTakesNoNewFileTheCopyIsInTheCache) {
  SKIP_WITHOUT_OTHER_USER("to act as a user whom the folder refuses");
  ASSERT_EQ(::chmod(Native(folder.path()), 0755), 0);
  ASSERT_EQ(::chown(Native(path), kOtherUser, kOtherGroup), 0);
  EXPECT_EQ(
      SaveKilledPartWay([] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kOtherGroup) != 0 || ::setuid(kOtherUser) != 0)
          _exit(3);
      }),
      "killed by signal 9");
  EXPECT_EQ(ReadFile(path).left(kMiB), newBytes.left(kMiB));
  EXPECT_TRUE(CopiesIn(folder.path()).isEmpty());

  const QString cacheFolder = cache.filePath("gravik");
  const QStringList copies = CopiesIn(cacheFolder);
  ASSERT_EQ(copies.size(), 1);
  // The name tells which file it copies: its whole path, "/" written as "%".
  EXPECT_TRUE(IsCopyOf(copies[0], QString(path).replace('/', '%'), Copy::Whole))
      << copies[0].toStdString();
  EXPECT_EQ(ReadFile(cacheFolder + '/' + copies[0]), oldBytes);
  struct stat info {};
  ASSERT_EQ(::stat(Native(cacheFolder), &info), 0);
  EXPECT_EQ(info.st_uid, kOtherUser);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(SafeSaveInPlace, ASaveThatCannotCopyTheOldBytesChangesNothing) {
  SKIP_WITHOUT_OTHER_USER("to act as a user whom the folders refuse");
  ASSERT_EQ(::chmod(Native(folder.path()), 0755), 0);
  ASSERT_EQ(::chown(Native(path), kOtherUser, kOtherGroup), 0);
  ASSERT_EQ(::chmod(Native(cache.path()), 0755), 0);  // no room of the user's own there either
  {
    test_support::AsUser other(kOtherUser, kOtherGroup);
    platform::SafeSaveFile file(path);
    try {
      file.Open();
      file.Commit(newBytes);
      ADD_FAILURE() << "the save went on without a copy of the old bytes";
    } catch (const platform::FileException& error) {
      EXPECT_EQ(error.cause, platform::FileErrorCause::AccessDenied);
    }
  }
  EXPECT_EQ(ReadFile(path), oldBytes);
  EXPECT_TRUE(CopiesIn(folder.path()).isEmpty());
}

TEST_F(SafeSaveInPlace, ASaveThatEndsWellLeavesNoCopy) {
  platform::SafeSaveFile file(path);
  file.Open();
  file.Commit(newBytes);
  EXPECT_EQ(ReadFile(path), newBytes);
  EXPECT_EQ(ReadFile(folder.filePath("other.atg")), newBytes);
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
            (QStringList{"g.atg", "other.atg"}));
  EXPECT_TRUE(CopiesIn(cache.filePath("gravik")).isEmpty());
}

}  // namespace
