// The copy of the old bytes in the user's cache folder, where it goes when the file's own
// folder takes no new file: the folders of a missing cache path are made, mode 0700; a cache
// path that is a plain file, a link or somebody else's folder is refused with a message that
// names the cache folder, and the save changes nothing.

#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "FileSystemHelpers.h"
#include "GravikFixture.h"
#include "NativeName.h"
#include "framework/Testing.h"
#include "resource.h"

namespace gravik_test {
namespace {

using test_support::Native;

class GravikCacheFolder : public GravikTest {
 protected:
  // The other user's grammar in a folder of root's that takes no new file from that user: it
  // is written in place, and the copy of its old bytes must go to the cache folder.
  void SetUp() override {
    SKIP_WITHOUT_OTHER_USER("to act as a user whom the folder refuses");
    ASSERT_EQ(::chmod(Native(sandbox.Path("")), 0755), 0);
    sandbox.WriteFile("g.atg", "old\r\n");
    ASSERT_EQ(::chown(Native(path), kOtherUser, kOtherGroup), 0);
    ASSERT_TRUE(Start({path}));
    Edit()->InsertText("X", 0);
  }

  // Saves as the other user with the cache home at `cacheHome`.
  void SaveWithCacheHome(const QString& cacheHome) {
    sandbox.messages.clear();
    qputenv("XDG_CACHE_HOME", Native(cacheHome));
    AsUser other(kOtherUser, kOtherGroup);
    Frame()->SendCommand(ID_FILE_SAVE);
  }

  // The copies of the old bytes anywhere under the sandbox's folders.
  QStringList Copies() const {
    QStringList found;
    for (const QString& root : {sandbox.Path(""), sandbox.CachePath("")}) {
      QDirIterator walk(root, {"*.gravik-old-*"}, QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
      while (walk.hasNext()) found << walk.next();
    }
    return found;
  }

  const QString path = sandbox.Path("g.atg");
};

TEST_F(GravikCacheFolder, AFaultyCacheFolderIsNamedAndNothingChanges) {
  const struct {
    const char* name;
    std::function<void(const QString& gravik)> make;
    const char* message;  // %1: the cache folder
  } faults[] = {
      {"a plain file",
       [](const QString& gravik) { ASSERT_TRUE(QFile(gravik).open(QIODevice::WriteOnly)); },
       "%1 contains an invalid path."},
      {"a link to a folder of the user's own",
       [](const QString& gravik) {
         ASSERT_TRUE(QDir().mkdir(gravik + "-real"));
         ASSERT_EQ(::chown(Native(gravik + "-real"), kOtherUser, kOtherGroup), 0);
         ASSERT_EQ(::symlink(Native(gravik + "-real"), Native(gravik)), 0);
       },
       "%1 contains an invalid path."},
      {"root's folder, open to everyone",
       [](const QString& gravik) {
         ASSERT_TRUE(QDir().mkdir(gravik));
         ASSERT_EQ(::chmod(Native(gravik), 0777), 0);
       },
       "Access to %1 was denied."},
  };
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.name);
    const QString home = sandbox.CachePath(fault.name);
    ASSERT_TRUE(QDir().mkdir(home));
    ASSERT_EQ(::chmod(Native(home), 0777), 0);
    fault.make(home + "/gravik");
    SaveWithCacheHome(home);
    EXPECT_EQ(sandbox.messages, std::vector<QString>{QString(fault.message).arg(home + "/gravik")});
    EXPECT_EQ(sandbox.ReadFile("g.atg"), "old\r\n");
    RunIdle();
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Copies(), QStringList{});
    EXPECT_TRUE(TemporaryFilesIn(sandbox.Path("")).empty());
  }
}

TEST_F(GravikCacheFolder, MissingFoldersOfTheCachePathAreMade) {
  const QString home = sandbox.CachePath("missing/cache");
  QStringList copiesDuringTheSave;
  platform::testing::SetInPlaceWriteObserver([&](qint64) { copiesDuringTheSave = Copies(); });
  SaveWithCacheHome(home);
  platform::testing::SetInPlaceWriteObserver({});

  EXPECT_EQ(sandbox.messages, std::vector<QString>{});
  EXPECT_EQ(sandbox.ReadFile("g.atg"), "Xold\r\n");
  ASSERT_EQ(copiesDuringTheSave.size(), 1);
  EXPECT_EQ(QFileInfo(copiesDuringTheSave[0]).path(), home + "/gravik");
  EXPECT_EQ(Copies(), QStringList{}) << "the copy goes once the new bytes are synced";
  for (const QString& made : {sandbox.CachePath("missing"), home, home + "/gravik"}) {
    SCOPED_TRACE(made.toStdString());
    const struct stat info = StatOf(made);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_EQ(info.st_uid, kOtherUser);
  }
}

}  // namespace
}  // namespace gravik_test
