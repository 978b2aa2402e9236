// Saving on a real file system: a saved file keeps its owner, group, mode, extended attributes,
// other names and symbolic links; a file in a folder that takes no new file is saved in place;
// a refusal shows the access-denied text and leaves somebody else's file alone.

#include <sys/xattr.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "FileSystemHelpers.h"
#include "GravikFixture.h"
#include "resource.h"

namespace gravik_test {
namespace {

using Button = QMessageBox::StandardButton;

class GravikSave : public GravikTest {
 protected:
  // Opens the file, puts "X" before its text and saves it.
  void EditAndSave(const QString& path) {
    // ASSERT_NE inside a void helper returns only from the helper. A failed open therefore skips
    // the edit and the save, and the calling test goes on, so its later checks fail on their own.
    ASSERT_NE(app->OpenDocumentFile(path), nullptr);
    // Inserting at offset 0 gives every saved file a leading "X", which is what the callers
    // compare against: "old\r\n" becomes "Xold\r\n".
    Edit()->InsertText("X", 0);
    Frame()->SendCommand(ID_FILE_SAVE);
  }
};

// Builds the exact text expected after a refused save or open. The path goes through
// toNativeSeparators so that the text matches the form the program shows on the running platform.
QString AccessDenied(const QString& path) {
  return "Access to " + QDir::toNativeSeparators(path) + " was denied.";
}

// Reads one extended attribute into a 64-byte buffer.
QByteArray Attribute(const QString& path, const char* name) {
  char value[64];
  const ssize_t size = ::getxattr(QFile::encodeName(path).constData(), name, value, sizeof value);
  return size < 0 ? QByteArray("<none>") : QByteArray(value, size);
}

TEST_F(GravikSave, AFileKeepsItsOwnerGroupModeAndAttributes) {
  // Giving the file to another owner with chown needs root, so without root the test is skipped
  // rather than failed.
  if (!IsRoot()) GTEST_SKIP() << "needs root, to give the file to another user";
  // Each case sets an owner, a group and a mode, and several modes carry the setuid, setgid or
  // sticky bits. These are exactly the values the save must leave in place.
  const struct {
    const char* name;
    uid_t owner;
    gid_t group;
    mode_t mode;
  } cases[] = {
      {"root saves another user's file", kOtherUser, kOtherGroup, 0644},
      {"a shared file of another group", 0, kOtherGroup, 0664},
      {"setuid", kOtherUser, kOtherGroup, 04755},
      {"setgid", 0, kOtherGroup, 02750},
      {"setuid, setgid and sticky", kOtherUser, kOtherGroup, 07755},
      {"private", kOtherUser, kOtherGroup, 0600},
  };
  // The editor is started once, and every case opens the same file name in that one run.
  ASSERT_TRUE(Start());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = sandbox.Path("kept.atg");
    // Rewrites the content to "old\r\n" each round. The chown, chmod and setxattr calls that
    // follow then give the file this case's owner, group, mode and attribute.
    sandbox.WriteFile("kept.atg", "old\r\n");
    const QByteArray native = QFile::encodeName(path);
    ASSERT_EQ(::chown(native.constData(), c.owner, c.group), 0);
    ASSERT_EQ(::chmod(native.constData(), c.mode), 0);
    // Flags 0 create the attribute or replace it. Its 4-byte value "kept" must read back unchanged
    // after the save.
    ASSERT_EQ(::setxattr(native.constData(), "user.gravik", "kept", 4, 0), 0);

    EditAndSave(path);
    EXPECT_EQ(sandbox.ReadFile("kept.atg"), "Xold\r\n");
    const struct stat saved = StatOf(path);
    EXPECT_EQ(saved.st_uid, c.owner);
    EXPECT_EQ(saved.st_gid, c.group);
    // Masking with 07777 drops the file-type bits, so only the permission, setuid, setgid and
    // sticky bits are compared; the setuid case, for example, must read back 04755.
    EXPECT_EQ(saved.st_mode & 07777, c.mode);
    EXPECT_EQ(Attribute(path, "user.gravik"), "kept");
    EXPECT_FALSE(Doc()->IsModified());
    // No temporary file may be left in the folder, whichever way the save wrote the file.
    EXPECT_TRUE(TemporaryFilesIn(sandbox.Path("")).empty());
  }
  // Checked once after the loop: none of the six saves may have shown a message.
  EXPECT_TRUE(sandbox.messages.empty());
}

TEST_F(GravikSave, OtherNamesOfTheFileStay) {
  sandbox.WriteFile("one.atg", "old\r\n");
  // two.atg becomes a second hard link to one.atg, so both names share one inode. That inode is
  // recorded to show that the save writes into the file instead of replacing it.
  ASSERT_EQ(::link(QFile::encodeName(sandbox.Path("one.atg")).constData(),
                   QFile::encodeName(sandbox.Path("two.atg")).constData()),
            0);
  const ino_t inode = StatOf(sandbox.Path("one.atg")).st_ino;
  sandbox.WriteFile("real.atg", "old\r\n");
  ASSERT_TRUE(QDir(sandbox.Path("")).mkdir("sub"));
  // relative.atg is a relative link to real.atg and sub/absolute.atg an absolute one.
  // sub/chain.atg reaches real.atg through relative.atg, two links deep.
  ASSERT_TRUE(QFile::link("real.atg", sandbox.Path("relative.atg")));
  ASSERT_TRUE(QFile::link(sandbox.Path("real.atg"), sandbox.Path("sub/absolute.atg")));
  ASSERT_TRUE(QFile::link("../relative.atg", sandbox.Path("sub/chain.atg")));

  ASSERT_TRUE(Start());
  const struct {
    const char* saved;    // the name the file is opened and saved under
    const char* written;  // the file that must hold the saved text
  } cases[] = {
      {"two.atg", "one.atg"},
      {"relative.atg", "real.atg"},
      {"sub/absolute.atg", "real.atg"},
      {"sub/chain.atg", "real.atg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    // before is read through the target name each round. The three saves that land in real.atg
    // therefore stack: "old" becomes "Xold", then "XXold", then "XXXold".
    const QByteArray before = sandbox.ReadFile(c.written);
    EditAndSave(sandbox.Path(c.saved));
    EXPECT_EQ(sandbox.ReadFile(c.written), "X" + before);
    EXPECT_FALSE(Doc()->IsModified());
  }
  // two.atg is read through its own name. It must show the save made through it, because both
  // names are one file.
  EXPECT_EQ(sandbox.ReadFile("two.atg"), "Xold\r\n");
  EXPECT_EQ(StatOf(sandbox.Path("one.atg")).st_ino, inode);
  // A link count of 2 means one.atg and two.atg are still one file with two names after the save.
  EXPECT_EQ(StatOf(sandbox.Path("one.atg")).st_nlink, 2u);
  // Each link must still point where it pointed before. The chain link still names relative.atg
  // rather than real.atg, so the save neither replaced a link with a plain file nor rewrote it to
  // its final target.
  EXPECT_EQ(QFileInfo(sandbox.Path("relative.atg")).symLinkTarget(), sandbox.Path("real.atg"));
  EXPECT_EQ(QFileInfo(sandbox.Path("sub/absolute.atg")).symLinkTarget(), sandbox.Path("real.atg"));
  EXPECT_EQ(QFileInfo(sandbox.Path("sub/chain.atg")).symLinkTarget(), sandbox.Path("relative.atg"));
  EXPECT_EQ(sandbox.ReadFile("real.atg"), "XXXold\r\n");
  EXPECT_TRUE(TemporaryFilesIn(sandbox.Path("")).empty());
  EXPECT_TRUE(sandbox.messages.empty());
}

TEST_F(GravikSave, WhatAReplacementCannotKeepIsSavedInPlace) {
  SKIP_WITHOUT_OTHER_USER("to act as another user");
  // The sandbox is set to 0755 so that the other user can reach the per-case folders inside it.
  ASSERT_EQ(::chmod(QFile::encodeName(sandbox.Path("")).constData(), 0755), 0);
  const struct {
    const char* name;
    mode_t folderMode;
    uid_t owner;
    mode_t mode;
  } cases[] = {
      {"a writable file in a folder that takes no new file", 0555, kOtherUser, 0644},
      {"root's file, shared with the user's group", 0777, 0, 0664},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The case's name doubles as its folder name, spaces included, so each case works in a folder
    // of its own.
    const QString folder = sandbox.Path(c.name);
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = folder + "/g.atg";
    sandbox.WriteFile(c.name + QStringLiteral("/g.atg"), "old\r\n");
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), c.owner, kOtherGroup), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.mode), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
    // The inode is recorded to show afterwards that the same file was written rather than
    // replaced.
    const ino_t inode = StatOf(path).st_ino;

    ASSERT_TRUE(Start({path}));
    Edit()->InsertText("X", 0);
    {
      AsUser other(kOtherUser, kOtherGroup);
      // Only the save runs under AsUser. Everything before and after the braces runs outside that
      // scope.
      Frame()->SendCommand(ID_FILE_SAVE);
    }
    // Comparing against an empty vector, rather than calling empty(), prints any unexpected
    // messages when the check fails.
    EXPECT_EQ(sandbox.messages, std::vector<QString>{});
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "Xold\r\n");
    const struct stat after = StatOf(path);
    EXPECT_EQ(after.st_ino, inode);
    EXPECT_EQ(after.st_uid, c.owner);
    EXPECT_EQ(after.st_gid, kOtherGroup);
    EXPECT_EQ(after.st_mode & 07777, c.mode);
    EXPECT_TRUE(TemporaryFilesIn(folder).empty());
    EXPECT_FALSE(Doc()->IsModified());
    // Stop ends this run so that the next case can Start with its own file.
    Stop();
  }
}

TEST_F(GravikSave, RefusalsShowTheAccessDeniedTextAndChangeNothing) {
  SKIP_WITHOUT_OTHER_USER("to act as another user");
  // The sandbox folder lets everyone make files; "closed" lets nobody but root.
  ASSERT_EQ(::chmod(QFile::encodeName(sandbox.Path("")).constData(), 0777), 0);
  ASSERT_TRUE(QDir(sandbox.Path("")).mkdir("closed"));
  sandbox.WriteFile("root.atg", "root's\r\n");
  sandbox.WriteFile("mine.atg", "mine\r\n");
  sandbox.WriteFile("read-only.atg", "read-only\r\n");
  // mine.atg and read-only.atg go to the other user, while root.atg stays root's.
  for (const char* name : {"mine.atg", "read-only.atg"})
    ASSERT_EQ(::chown(QFile::encodeName(sandbox.Path(name)).constData(), kOtherUser, kOtherGroup),
              0);
  // Mode 0444 denies writing to the owner as well, so even the user's own file refuses the save.
  ASSERT_EQ(::chmod(QFile::encodeName(sandbox.Path("read-only.atg")).constData(), 0444), 0);

  // The document is mine.atg with one pending edit, and every Save As below is tried with that
  // edit still unsaved.
  ASSERT_TRUE(Start({sandbox.Path("mine.atg")}));
  Edit()->InsertText("X", 0);
  const struct {
    const char* name;
    QString target;
  } saves[] = {
      // The folder would take a replacement, but the file is not the user's to write.
      {"over root's file in an open folder", sandbox.Path("root.atg")},
      {"over the user's own read-only file", sandbox.Path("read-only.atg")},
      {"a new file in a closed folder", sandbox.Path("closed/new.atg")},
  };
  for (const auto& c : saves) {
    SCOPED_TRACE(c.name);
    // Messages are cleared per case so that each case must show exactly its own one message.
    sandbox.messages.clear();
    // fileDialogPath is the answer the save dialog gives, so it sends Save As to this case's
    // target.
    sandbox.fileDialogPath = c.target;
    {
      AsUser other(kOtherUser, kOtherGroup);
      Frame()->SendCommand(ID_FILE_SAVE_AS);
    }
    EXPECT_EQ(sandbox.messages, std::vector<QString>{AccessDenied(c.target)});
    // After a refusal the document keeps its old name and stays modified, so the edit is not lost.
    EXPECT_EQ(Doc()->GetPathName(), sandbox.Path("mine.atg"));
    EXPECT_TRUE(Doc()->IsModified());
  }
  EXPECT_EQ(sandbox.ReadFile("root.atg"), "root's\r\n");
  EXPECT_EQ(sandbox.ReadFile("read-only.atg"), "read-only\r\n");
  // root.atg still belongs to root: the refused save did not leave behind a file owned by the
  // user.
  EXPECT_EQ(StatOf(sandbox.Path("root.atg")).st_uid, 0u);
  EXPECT_FALSE(QFileInfo::exists(sandbox.Path("closed/new.atg")));
  EXPECT_TRUE(TemporaryFilesIn(sandbox.Path("")).empty());

  sandbox.messages.clear();
  // The No answers the question about saving the pending edit, which opening another file asks
  // first.
  sandbox.answers = {Button::No};  // keep the changes out of it when asked
  // With mode 0600 the other user cannot even read root.atg, so the open fails.
  ASSERT_EQ(::chmod(QFile::encodeName(sandbox.Path("root.atg")).constData(), 0600), 0);
  {
    AsUser other(kOtherUser, kOtherGroup);
    EXPECT_EQ(app->OpenDocumentFile(sandbox.Path("root.atg")), nullptr);
  }
  ASSERT_EQ(sandbox.messages.size(), 2u);  // the save question, then why the open failed
  EXPECT_EQ(sandbox.messages[1], AccessDenied(sandbox.Path("root.atg")));
  // The text keeps the edit, with the file's "\r\n" shown as "\n", so the failed open left the
  // current document in place.
  EXPECT_EQ(Text(), "Xmine\n");
}

TEST_F(GravikSave, AFileThisUserMayNotWriteGoesToSaveAs) {
  SKIP_WITHOUT_OTHER_USER("to act as another user");
  // Root's grammar that everyone may read; the user may make files in the folder.
  ASSERT_EQ(::chmod(QFile::encodeName(sandbox.Path("")).constData(), 0777), 0);
  sandbox.WriteFile("root.atg", "root's\r\n");
  ASSERT_EQ(::chmod(QFile::encodeName(sandbox.Path("root.atg")).constData(), 0644), 0);
  ASSERT_TRUE(Start({sandbox.Path("root.atg")}));
  Edit()->InsertText("X", 0);
  // This path is used only if the save falls back to the Save As dialog.
  sandbox.fileDialogPath = sandbox.Path("mine.atg");
  {
    AsUser other(kOtherUser, kOtherGroup);
    Frame()->SendCommand(ID_FILE_SAVE);
  }
  // Exactly one dialog and no message: Save on a file the user may not write turned into Save As
  // without an error.
  EXPECT_EQ(sandbox.fileDialogs, 1);
  EXPECT_TRUE(sandbox.messages.empty());
  EXPECT_EQ(sandbox.ReadFile("mine.atg"), "Xroot's\r\n");
  // The new file is owned by the other user, so that user wrote it.
  EXPECT_EQ(StatOf(sandbox.Path("mine.atg")).st_uid, kOtherUser);
  EXPECT_EQ(sandbox.ReadFile("root.atg"), "root's\r\n");
  // The document now goes by the new file's name.
  EXPECT_EQ(Doc()->GetTitle(), "mine.atg");
}

}  // namespace
}  // namespace gravik_test
