// Saving on file systems of the tests' own, which PrivateDisks.sh mounts in a private mount
// namespace and names in environment variables: a tiny tmpfs that the tests fill to its last
// block, an ext2 image, which cannot reserve room for a file, and a read-only mount. Run
// anywhere else, they skip.

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "FileSystemHelpers.h"
#include "GravikFixture.h"
#include "WholeFile.h"
#include "resource.h"

namespace gravik_test {
namespace {

using GravikPrivateDisk = GravikTest;

QString DiskFull(const QString& path) {
  return "Disk full while accessing " + QDir::toNativeSeparators(path) + ".";
}

using test_support::ReadFile;
using test_support::WriteFile;

TEST_F(GravikPrivateDisk, OnAFullDiskNothingIsLostAndWhatFitsIsSaved) {
  const QString disk = qEnvironmentVariable("GRAVIK_FULL_DISK");
  if (disk.isEmpty()) GTEST_SKIP() << "runs through PrivateDisks.sh, on a tmpfs of its own";
  const QString path = disk + "/g.atg";
  const QByteArray line = QByteArray(62, 'x') + "\r\n";
  const QByteArray old = line.repeated(64);  // exactly one block of 4096 bytes
  WriteFile(path, old);
  ASSERT_TRUE(Start({path}));
  ASSERT_TRUE(FillFileSystem(disk + "/filler"));

  // One byte more needs a block that the disk no longer has.
  Edit()->InsertText("Y", 0);
  Frame()->SendCommand(ID_FILE_SAVE);
  EXPECT_EQ(sandbox.messages, std::vector<QString>{DiskFull(path)});
  EXPECT_EQ(ReadFile(path), old);
  RunIdle();
  EXPECT_TRUE(Doc()->IsModified());
  EXPECT_EQ(Text(), "Y" + QByteArray(old).replace("\r", "").toStdString());

  // A new file gets nothing of the text, and no trace of it stays.
  sandbox.messages.clear();
  sandbox.fileDialogPath = disk + "/new.atg";
  Frame()->SendCommand(ID_FILE_SAVE_AS);
  EXPECT_EQ(sandbox.messages, std::vector<QString>{DiskFull(disk + "/new.atg")});
  EXPECT_FALSE(QFileInfo::exists(disk + "/new.atg"));
  EXPECT_EQ(Doc()->GetPathName(), path);
  EXPECT_TRUE(Doc()->IsModified());

  // Bytes that fit in the old file's blocks are written there, full disk or not.
  sandbox.messages.clear();
  Edit()->DeleteTextRange(0, 2);
  Frame()->SendCommand(ID_FILE_SAVE);
  EXPECT_TRUE(sandbox.messages.empty());
  EXPECT_EQ(ReadFile(path), QByteArray(61, 'x') + "\r\n" + line.repeated(63));
  RunIdle();
  EXPECT_FALSE(Doc()->IsModified());
  EXPECT_EQ(QDir(disk).entryList(QDir::Files), (QStringList{"filler", "g.atg"}));
}

TEST_F(GravikPrivateDisk, WithoutRoomReservationsAFileIsWrittenInPlaceWhole) {
  const QString disk = qEnvironmentVariable("GRAVIK_NO_RESERVATION_DISK");
  if (disk.isEmpty()) GTEST_SKIP() << "runs through PrivateDisks.sh, on an ext2 disk of its own";
  // A second name keeps the file from being replaced: it is written in place.
  const QString path = disk + "/g.atg";
  WriteFile(path, "old\r\n");
  ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                   QFile::encodeName(disk + "/other.atg").constData()),
            0);
  ASSERT_TRUE(Start({path}));

  const QByteArray grown = "0123456789\r\nold\r\n";
  Edit()->InsertText("0123456789\n", 0);
  Frame()->SendCommand(ID_FILE_SAVE);
  EXPECT_EQ(ReadFile(path), grown);
  EXPECT_EQ(ReadFile(disk + "/other.atg"), grown);

  Edit()->DeleteTextRange(0, 11);
  Edit()->InsertText("A", 0);
  Frame()->SendCommand(ID_FILE_SAVE);
  EXPECT_EQ(ReadFile(path), "Aold\r\n");
  EXPECT_EQ(ReadFile(disk + "/other.atg"), "Aold\r\n");
  EXPECT_TRUE(sandbox.messages.empty());
}

TEST_F(GravikPrivateDisk, AHoleInTheOldFileIsRoomStillNeeded) {
  const QString disk = qEnvironmentVariable("GRAVIK_NO_RESERVATION_DISK");
  if (disk.isEmpty()) GTEST_SKIP() << "runs through PrivateDisks.sh, on an ext2 disk of its own";
  // Four blocks of text, then 400 KiB that were never written: a hole, which takes no room.
  const QString path = disk + "/holes.atg";
  const QByteArray text = (QByteArray(62, 'x') + "\r\n").repeated(64);
  WriteFile(path, text);
  ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), text.size() + 400 * 1024), 0);
  const QByteArray old = ReadFile(path);
  ASSERT_TRUE(Start({path}));  // the text ends at the first NUL byte, which it says once
  sandbox.messages.clear();
  ASSERT_TRUE(FillFileSystem(disk + "/filler"));

  // One byte more than the text goes where the hole is, which the full disk cannot fill.
  Edit()->InsertText("Y", 0);
  Frame()->SendCommand(ID_FILE_SAVE);
  EXPECT_EQ(sandbox.messages, std::vector<QString>{DiskFull(path)});
  EXPECT_TRUE(ReadFile(path) == old) << "the old bytes are all there, the first ones included";
  RunIdle();
  EXPECT_TRUE(Doc()->IsModified());

  // What fits in the blocks the text has is written there.
  sandbox.messages.clear();
  Edit()->DeleteTextRange(0, 2);
  Frame()->SendCommand(ID_FILE_SAVE);
  EXPECT_TRUE(sandbox.messages.empty());
  EXPECT_EQ(ReadFile(path), text.mid(1));
  EXPECT_EQ(QDir(disk).entryList({"MFC*.TMP", "*.gravik-old-*"}, QDir::Files), QStringList{});
}

TEST_F(GravikPrivateDisk, AFileOnAReadOnlyMountGoesToSaveAs) {
  const QString disk = qEnvironmentVariable("GRAVIK_READ_ONLY_DISK");
  if (disk.isEmpty()) GTEST_SKIP() << "runs through PrivateDisks.sh, on a read-only mount";
  ASSERT_TRUE(Start({disk + "/read-only.atg"}));
  Edit()->InsertText("X", 0);
  sandbox.fileDialogPath = sandbox.Path("copy.atg");
  Frame()->SendCommand(ID_FILE_SAVE);
  EXPECT_EQ(sandbox.fileDialogs, 1);
  EXPECT_TRUE(sandbox.messages.empty());
  EXPECT_EQ(sandbox.ReadFile("copy.atg"), "Xread-only\r\n");
  EXPECT_EQ(ReadFile(disk + "/read-only.atg"), "read-only\r\n");
  EXPECT_EQ(Doc()->GetTitle(), "copy.atg");
}

}  // namespace
}  // namespace gravik_test
