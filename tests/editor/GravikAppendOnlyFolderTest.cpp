// Saving in a folder with the append-only attribute, where a file can be made but never
// removed or renamed: a save makes no scratch file there (no temporary file, no copy of the old
// bytes) and still says nothing is wrong; a scratch file whose removal fails all the same is
// named to the user.

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cstring>

#include "FileSystemHelpers.h"
#include "GravikFixture.h"
#include "framework/Testing.h"
#include "resource.h"

namespace gravik_test {
namespace {

using GravikAppendOnlyFolder = GravikTest;

QStringList FilesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

TEST_F(GravikAppendOnlyFolder, SavesThereLeaveNoScratchFile) {
  const QString folder = sandbox.Path("log");
  ASSERT_TRUE(QDir().mkdir(folder));
  sandbox.WriteFile("log/g.atg", "old\r\n");
  const ino_t inode = StatOf(folder + "/g.atg").st_ino;
  AppendOnlyFolder appendOnly(folder);
  if (const int error = appendOnly.Set())
    GTEST_SKIP() << "cannot make a folder append-only here: " << std::strerror(error);

  ASSERT_TRUE(Start({folder + "/g.atg"}));
  Edit()->InsertText("X", 0);
  Frame()->SendCommand(ID_FILE_SAVE);
  EXPECT_EQ(sandbox.messages, std::vector<QString>{});
  EXPECT_EQ(sandbox.ReadFile("log/g.atg"), "Xold\r\n");
  EXPECT_EQ(StatOf(folder + "/g.atg").st_ino, inode) << "written in place";
  EXPECT_EQ(FilesIn(folder), QStringList{"g.atg"});
  RunIdle();
  EXPECT_FALSE(Doc()->IsModified());
  // The copy of the old bytes was made in the cache folder, and is gone again.
  EXPECT_EQ(QDir(sandbox.CachePath("gravik")).entryList(QDir::Files | QDir::Hidden), QStringList{});

  // A new file is made there, in place.
  sandbox.fileDialogPath = folder + "/new.atg";
  Frame()->SendCommand(ID_FILE_SAVE_AS);
  EXPECT_EQ(sandbox.messages, std::vector<QString>{});
  EXPECT_EQ(sandbox.ReadFile("log/new.atg"), "Xold\r\n");
  EXPECT_EQ(FilesIn(folder), (QStringList{"g.atg", "new.atg"}));
}

TEST_F(GravikAppendOnlyFolder, ACopyThatCannotBeRemovedIsNamed) {
  {
    ASSERT_TRUE(QDir().mkdir(sandbox.Path("probe")));
    AppendOnlyFolder probe(sandbox.Path("probe"));
    if (const int error = probe.Set())
      GTEST_SKIP() << "cannot make a folder append-only here: " << std::strerror(error);
  }
  // A second name keeps the file from being replaced: it is written in place, and the copy of
  // its old bytes is made beside it. The folder becomes append-only while the new bytes are
  // written, too late for the copy to be made elsewhere.
  const QString folder = sandbox.Path("late");
  ASSERT_TRUE(QDir().mkdir(folder));
  sandbox.WriteFile("late/g.atg", "old\r\n");
  ASSERT_EQ(::link(QFile::encodeName(folder + "/g.atg").constData(),
                   QFile::encodeName(folder + "/other.atg").constData()),
            0);
  AppendOnlyFolder appendOnly(folder);
  platform::testing::SetInPlaceWriteObserver([&](qint64) { EXPECT_EQ(appendOnly.Set(), 0); });

  ASSERT_TRUE(Start({folder + "/g.atg"}));
  Edit()->InsertText("X", 0);
  Frame()->SendCommand(ID_FILE_SAVE);
  platform::testing::SetInPlaceWriteObserver({});
  const QStringList copies = QDir(folder).entryList({"g.atg.gravik-old-*"}, QDir::Files);
  ASSERT_EQ(copies.size(), 1);
  EXPECT_EQ(sandbox.messages,
            std::vector<QString>{"Access to " + folder + '/' + copies[0] + " was denied."});
  EXPECT_EQ(sandbox.ReadFile("late/" + copies[0]), "old\r\n");
  // The save itself is done.
  EXPECT_EQ(sandbox.ReadFile("late/g.atg"), "Xold\r\n");
  EXPECT_EQ(sandbox.ReadFile("late/other.atg"), "Xold\r\n");
  RunIdle();
  EXPECT_FALSE(Doc()->IsModified());
}

}  // namespace
}  // namespace gravik_test
