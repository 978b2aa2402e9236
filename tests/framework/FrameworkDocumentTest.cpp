// The document machinery: open, save, the save question, safe saving, the recent-file list
// and the command line.

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

#include "AsUser.h"
#include "FakeProgram.h"
#include "framework/RecentFileList.h"
#include "framework/StandardIds.h"

namespace {

namespace ids = platform::ids;
using Button = QMessageBox::StandardButton;

// The sandbox is declared before the app, so it is built first and destroyed after the app.
class FrameworkDocument : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(app.Initialize({"fake"})); }
  void TearDown() override { app.ExitInstance(); }

  // Opens a file holding `bytes`, then changes the data so the document is modified.
  void OpenModified(const QString& name, const QByteArray& bytes) {
    // The flag is cleared first so the open below asks no save question and uses none of the
    // queued answers.
    app.Doc()->SetModifiedFlag(false);
    sandbox.WriteFile(name, bytes);
    ASSERT_NE(app.OpenDocumentFile(sandbox.Path(name)), nullptr);
    // The data is changed after the open, so a save writes "changed", which differs from the bytes
    // on disk.
    app.Doc()->data = "changed";
    app.Doc()->SetModifiedFlag();
  }

  fake::Sandbox sandbox;
  fake::App app;
};

// The untitled document is modified, so the open first asks the save question; the queued No
// discards the changes.
TEST_F(FrameworkDocument, OpeningAFileNamesTheDocumentAfterIt) {
  sandbox.WriteFile("a.fk", "alpha");
  app.Doc()->SetModifiedFlag();
  sandbox.answers = {Button::No};
  ASSERT_NE(app.OpenDocumentFile(sandbox.Path("a.fk")), nullptr);
  EXPECT_EQ(app.Doc()->data, "alpha");
  EXPECT_EQ(app.Doc()->GetTitle(), "a.fk");
  EXPECT_EQ(app.GetFrame()->windowTitle(), "a.fk - Fake");
  EXPECT_FALSE(app.Doc()->IsModified());
  EXPECT_EQ(app.GetView()->initialUpdates, 2);
}

// A folder named like a document makes the open fail with the folder, pipe or device message
// rather than the not-found one.
TEST_F(FrameworkDocument, AFailedOpenReportsAndLeavesTheDocumentAsItWas) {
  QDir(sandbox.Path("")).mkdir("folder.fk");
  const struct {
    QString name;
    QString message;
  } cases[] = {
      {"missing.fk", QDir::toNativeSeparators(sandbox.Path("missing.fk")) + " was not found."},
      {"folder.fk", QDir::toNativeSeparators(sandbox.Path("folder.fk")) +
                        " is a folder, pipe or device, not a file."},
  };
  for (const auto& c : cases) {
    app.Doc()->data = "kept";
    app.Doc()->SetModifiedFlag(true);
    sandbox.messages.clear();
    sandbox.answers = {Button::No};  // leave the changes when asked
    EXPECT_EQ(app.OpenDocumentFile(sandbox.Path(c.name)), nullptr) << c.name.toStdString();
    // The first message is the save question, answered No. The second is the failure, and after it
    // the document keeps its data, title and modified flag.
    ASSERT_EQ(sandbox.messages.size(), 2u);
    EXPECT_EQ(sandbox.messages[1], c.message);
    EXPECT_EQ(app.Doc()->data, "kept");
    EXPECT_EQ(app.Doc()->GetTitle(), "Untitled");
    EXPECT_TRUE(app.Doc()->IsModified());
  }
}

// The question uses the document's title, "Untitled" until a file is opened. Cancel stops File
// New, so the second part starts from the same document.
TEST_F(FrameworkDocument, TheSaveQuestionNamesTheDocument) {
  app.Doc()->SetModifiedFlag();
  sandbox.answers = {Button::Cancel};
  app.GetFrame()->SendCommand(ids::FileNew);
  ASSERT_EQ(sandbox.messages.size(), 1u);
  EXPECT_EQ(sandbox.messages[0], "Save changes to Untitled?");

  OpenModified("named.fk", "x");
  sandbox.messages.clear();
  sandbox.answers = {Button::Cancel};
  app.GetFrame()->SendCommand(ids::FileNew);
  ASSERT_EQ(sandbox.messages.size(), 1u);
  EXPECT_EQ(sandbox.messages[0], "Save changes to named.fk?");
}

TEST_F(FrameworkDocument, TheSaveQuestionOnNew) {
  const struct {
    const char* name;
    Button answer;
    bool failWrite;
    bool newDocument;   // File New went on
    QByteArray onDisk;  // the file afterwards
  } cases[] = {
      {"yes saves, then new", Button::Yes, false, true, "changed"},
      {"no discards, then new", Button::No, false, true, "old"},
      {"cancel stops", Button::Cancel, false, false, "old"},
      {"a failed save counts as cancel", Button::Yes, true, false, "old"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenModified("q.fk", "old");
    // failWrite is reset right after the command, so only the save inside File New fails and the
    // next case's open works normally.
    app.Doc()->failWrite = c.failWrite;
    sandbox.answers = {c.answer};
    app.GetFrame()->SendCommand(ids::FileNew);
    app.Doc()->failWrite = false;
    EXPECT_EQ(app.Doc()->GetTitle(), c.newDocument ? "Untitled" : "q.fk");
    EXPECT_EQ(app.Doc()->IsModified(), !c.newDocument);
    EXPECT_EQ(sandbox.ReadFile("q.fk"), c.onDisk);
  }
}

// An empty fileDialogPath makes the file dialog act as cancelled, and fileDialogs counts how often
// it was shown.
TEST_F(FrameworkDocument, SavingAnUntitledDocumentAsksForAName) {
  app.Doc()->data = "fresh";
  app.Doc()->SetModifiedFlag();
  sandbox.fileDialogPath.clear();
  app.GetFrame()->SendCommand(ids::FileSave);
  EXPECT_EQ(sandbox.fileDialogs, 1);
  EXPECT_EQ(app.Doc()->GetTitle(), "Untitled") << "Cancel saves nothing";

  // The chosen name has no extension, so the save is expected to add ".fk".
  sandbox.fileDialogPath = sandbox.Path("fresh");
  app.GetFrame()->SendCommand(ids::FileSave);
  EXPECT_EQ(sandbox.ReadFile("fresh.fk"), "fresh") << "the default extension is added";
  EXPECT_EQ(app.Doc()->GetTitle(), "fresh.fk");
  EXPECT_FALSE(app.Doc()->IsModified());
}

// Root may write any file, so the test must act as another user. It is skipped when that user
// cannot reach the temporary folders.
TEST_F(FrameworkDocument, AFileThisUserMayNotWriteIsSavedUnderANewName) {
  if (test_support::IsRoot() && !test_support::OtherUserCanReachTheTests())
    GTEST_SKIP() << "the other user, whom root acts as here, cannot reach any temporary folder";
  OpenModified("ro.fk", "old");
  QFile::setPermissions(sandbox.Path("ro.fk"),
                        QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther | QFile::WriteOwner);
  sandbox.fileDialogPath = sandbox.Path("copy.fk");
  {
    // Root may write any file: the file is root's, the user somebody else.
    std::optional<test_support::AsUser> other;
    // As root, the folder gets read, write and execute for everyone, so the other user can create
    // copy.fk beside a file only its owner may write. The AsUser object keeps that identity until
    // the closing brace, so the checks run as root again.
    if (test_support::IsRoot()) {
      QFile::setPermissions(sandbox.Path(""), QFile::Permissions(0x7777));
      other.emplace(test_support::kOtherUser, test_support::kOtherGroup);
    } else {
      // Without root, removing the owner's write permission is enough to make the file unwritable.
      QFile::setPermissions(sandbox.Path("ro.fk"), QFile::ReadOwner);
    }
    app.GetFrame()->SendCommand(ids::FileSave);
  }
  EXPECT_EQ(sandbox.fileDialogs, 1);
  EXPECT_EQ(sandbox.ReadFile("copy.fk"), "changed");
  EXPECT_EQ(app.Doc()->GetTitle(), "copy.fk");
}

// The failed write must leave the old contents and no other file in the folder, so the write never
// starts on the file itself.
TEST_F(FrameworkDocument, AFailedSaveKeepsTheFileAndTheDocument) {
  OpenModified("keep.fk", "old contents");
  app.Doc()->failWrite = true;
  app.GetFrame()->SendCommand(ids::FileSave);
  ASSERT_EQ(sandbox.messages.size(), 1u);
  EXPECT_EQ(sandbox.messages[0],
            "Disk full while accessing " + QDir::toNativeSeparators(sandbox.Path("keep.fk")) + ".");
  EXPECT_EQ(sandbox.ReadFile("keep.fk"), "old contents");
  EXPECT_TRUE(app.Doc()->IsModified());
  EXPECT_EQ(app.Doc()->GetPathName(), sandbox.Path("keep.fk"));
  EXPECT_EQ(QDir(sandbox.Path("")).entryList(QDir::Files), QStringList{"keep.fk"})
      << "no temporary file is left behind";
}

// Save As to a folder gives the folder message, and to a missing path the invalid-path message.
// Neither changes the title, the modified flag or the folder.
TEST_F(FrameworkDocument, SavingToAnImpossiblePathFailsAndKeepsTheDocument) {
  OpenModified("here.fk", "old");
  QDir(sandbox.Path("")).mkdir("taken.fk");
  const struct {
    QString target;
    QString message;
  } cases[] = {
      {sandbox.Path("taken.fk"), QDir::toNativeSeparators(sandbox.Path("taken.fk")) +
                                     " is a folder, pipe or device, not a file."},
      {sandbox.Path("no/such/dir/x.fk"),
       QDir::toNativeSeparators(sandbox.Path("no/such/dir/x.fk")) + " contains an invalid path."},
  };
  for (const auto& c : cases) {
    sandbox.messages.clear();
    sandbox.fileDialogPath = c.target;
    app.GetFrame()->SendCommand(ids::FileSaveAs);
    EXPECT_EQ(sandbox.messages, std::vector<QString>{c.message});
    EXPECT_EQ(app.Doc()->GetTitle(), "here.fk");
    EXPECT_TRUE(app.Doc()->IsModified());
  }
  EXPECT_TRUE(QFileInfo(sandbox.Path("taken.fk")).isDir());
}

// Cancel in the save question makes close return false. No discards the changes and lets the
// window close.
TEST_F(FrameworkDocument, ClosingTheWindowAsksTheSaveQuestion) {
  app.Doc()->SetModifiedFlag();
  sandbox.answers = {Button::Cancel};
  EXPECT_FALSE(app.GetFrame()->close());
  sandbox.answers = {Button::No};
  EXPECT_TRUE(app.GetFrame()->close());
}

// Opening a.fk, b.fk, then a.fk again leaves a.fk first and only once. The second app reads the
// list that the first one left on exit.
TEST(FrameworkRecentFiles, TheListOutlivesTheProgram) {
  fake::Sandbox sandbox;
  sandbox.WriteFile("a.fk", "A");
  sandbox.WriteFile("b.fk", "B");
  {
    fake::App first;
    ASSERT_TRUE(first.Initialize({"fake"}));
    first.OpenDocumentFile(sandbox.Path("a.fk"));
    first.OpenDocumentFile(sandbox.Path("b.fk"));
    first.OpenDocumentFile(sandbox.Path("a.fk"));
    first.ExitInstance();
  }
  fake::App second;
  ASSERT_TRUE(second.Initialize({"fake"}));
  EXPECT_EQ(second.GetRecentFileList()->Paths(),
            (QStringList{sandbox.Path("a.fk"), sandbox.Path("b.fk")}));

  // The checks on the recent-file menu items run only after idle processing.
  fake::RunIdle();
  platform::FrameWnd* frame = second.MainWnd();
  EXPECT_EQ(frame->Action(ids::FileMruFirst)->text(),
            "&1 " + QDir::toNativeSeparators(sandbox.Path("a.fk")));
  EXPECT_TRUE(frame->Action(ids::FileMruFirst + 1)->isVisible());
  // Only two paths are stored, so the third item is hidden.
  EXPECT_FALSE(frame->Action(ids::FileMruFirst + 2)->isVisible());

  // The second item is b.fk, so its command loads "B".
  frame->SendCommand(ids::FileMruFirst + 1);
  EXPECT_EQ(second.Doc()->data, "B");
  second.ExitInstance();
}

TEST(FrameworkCommandLine, AFileNameOpensThatFile) {
  fake::Sandbox sandbox;
  sandbox.WriteFile("start.fk", "S");
  fake::App app;
  ASSERT_TRUE(app.Initialize({"fake", sandbox.Path("start.fk")}));
  EXPECT_EQ(app.Doc()->data, "S");
  EXPECT_EQ(app.MainWnd()->windowTitle(), "start.fk - Fake");
  app.ExitInstance();
}

// A missing file on the command line makes Initialize return false. It shows only the not-found
// message and leaves no main window.
TEST(FrameworkCommandLine, AMissingFileEndsTheStartWithItsMessage) {
  fake::Sandbox sandbox;
  fake::App app;
  EXPECT_FALSE(app.Initialize({"fake", sandbox.Path("gone.fk")}));
  EXPECT_EQ(
      sandbox.messages,
      std::vector<QString>{QDir::toNativeSeparators(sandbox.Path("gone.fk")) + " was not found."});
  EXPECT_EQ(app.MainWnd(), nullptr);
  app.ExitInstance();
}

}  // namespace
