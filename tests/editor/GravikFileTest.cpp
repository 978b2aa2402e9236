// Grammar files through the editor: the file format byte for byte, the modified flag, the
// save question, failed saves and the recent-file list.

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include "GravikFixture.h"
#include "framework/RecentFileList.h"
#include "resource.h"

namespace gravik_test {
namespace {

using Button = QMessageBox::StandardButton;
using GravikFile = GravikTest;

QByteArray Repeat(char c, int count) { return QByteArray(count, c); }

TEST_F(GravikFile, OpenAndSaveRoundTrips) {
  // 5000 bytes come back as 2047 + 2047 + 906. Each cut adds a line break, which saving writes as
  // CR LF.
  const QByteArray longLine = Repeat('x', 5000);
  const struct {
    const char* name;
    QByteArray file;
    std::string text;  // in the control after opening
    QByteArray saved;  // the file after saving it unchanged
    bool told;         // opening tells what it changed
  } cases[] = {
      {"CR LF kept", "a\r\nb\r\n", "a\nb\n", "a\r\nb\r\n", false},
      {"LF becomes CR LF", "a\nb", "a\nb", "a\r\nb", false},
      {"a lone CR joins lines", "a\rb\r\n", "ab\n", "ab\r\n", true},
      {"the text ends at NUL", QByteArray("ab\0cd\r\n", 7), "ab", "ab", true},
      {"a long line is cut after 2047 bytes", longLine,
       std::string(2047, 'x') + "\n" + std::string(2047, 'x') + "\n" + std::string(906, 'x'),
       Repeat('x', 2047) + "\r\n" + Repeat('x', 2047) + "\r\n" + Repeat('x', 906), true},
      {"a byte-order mark is text", "\xEF\xBB\xBFG\r\n", "\xEF\xBB\xBFG\n", "\xEF\xBB\xBFG\r\n",
       false},
      {"tabs stay", "\tx\t\r\n", "\tx\t\n", "\tx\t\r\n", false},
      {"an empty file", "", "", "", false},
  };
  // One editor opens every case in turn, so each case also shows that opening replaces what the
  // case before left.
  ASSERT_TRUE(Start());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Edit()->SetText("previous text");  // what an empty file must not leave behind
    // With the flag cleared, opening the next file replaces the text without the save question.
    Doc()->SetModifiedFlag(false);
    sandbox.WriteFile("case.atg", c.file);
    // Cleared before opening, so the count below holds only what this open told.
    sandbox.messages.clear();
    ASSERT_NE(app->OpenDocumentFile(sandbox.Path("case.atg")), nullptr);
    EXPECT_EQ(Text(), c.text);
    // The loaded text is not an edit that undo could take back.
    EXPECT_FALSE(Edit()->CanUndo());
    EXPECT_EQ(sandbox.messages.size(), c.told ? 1u : 0u);
    Frame()->SendCommand(ID_FILE_SAVE);
    EXPECT_EQ(sandbox.ReadFile("case.atg"), c.saved);
    // The count is the same as after opening, so saving added no message.
    EXPECT_EQ(sandbox.messages.size(), c.told ? 1u : 0u) << "saving says nothing";
  }
}

TEST_F(GravikFile, NewGivesAnEmptyTextWithNothingToUndo) {
  sandbox.WriteFile("old.atg", "COMPILER Old\r\n");
  ASSERT_TRUE(Start({sandbox.Path("old.atg")}));
  Frame()->SendCommand(ID_FILE_NEW);
  EXPECT_EQ(Text(), "");
  EXPECT_FALSE(Edit()->CanUndo());
  EXPECT_EQ(Frame()->windowTitle(), "Untitled - Gravik");
  // A new document has no file name, so saving goes through the file dialog, answered with
  // new.atg.
  sandbox.fileDialogPath = sandbox.Path("new.atg");
  Frame()->SendCommand(ID_FILE_SAVE);
  EXPECT_EQ(sandbox.ReadFile("new.atg"), "");
}

TEST_F(GravikFile, TheModifiedFlagFollowsTypingSavingAndUndo) {
  sandbox.WriteFile("m.atg", "COMPILER M\r\n");
  ASSERT_TRUE(Start({sandbox.Path("m.atg")}));
  FocusText();
  QTest::keyClick(Edit(), Qt::Key_A);
  // The flag is set by the keystroke itself, with no idle pass in between.
  EXPECT_TRUE(Doc()->IsModified()) << "a change marks the document at once";

  QTest::keyClick(Edit(), Qt::Key_S, Qt::ControlModifier);
  // The flag checks after saving and typing come after an idle pass.
  RunIdle();
  EXPECT_FALSE(Doc()->IsModified());
  EXPECT_EQ(sandbox.ReadFile("m.atg"), "aCOMPILER M\r\n");

  QTest::keyClick(Edit(), Qt::Key_B);
  RunIdle();
  EXPECT_TRUE(Doc()->IsModified());
  // Undoing the B brings the text back to what was saved, and the flag follows the text, not the
  // count of edits.
  QTest::keyClick(Edit(), Qt::Key_Z, Qt::ControlModifier);
  RunIdle();
  EXPECT_FALSE(Doc()->IsModified()) << "undo back to the saved text";
}

TEST_F(GravikFile, TheSaveQuestionOnNewOpenAndClose) {
  sandbox.WriteFile("other.atg", "OTHER");
  const struct {
    const char* name;
    platform::CommandId command;  // 0: close the window
    Button answer;
    bool goesOn;
    QByteArray onDisk;
  } cases[] = {
      {"New, Yes", ID_FILE_NEW, Button::Yes, true, "old\r\nX"},
      {"New, No", ID_FILE_NEW, Button::No, true, "old\r\n"},
      {"New, Cancel", ID_FILE_NEW, Button::Cancel, false, "old\r\n"},
      {"Open, Yes", ID_FILE_OPEN, Button::Yes, true, "old\r\nX"},
      {"Open, No", ID_FILE_OPEN, Button::No, true, "old\r\n"},
      {"Open, Cancel", ID_FILE_OPEN, Button::Cancel, false, "old\r\n"},
      {"Close, No", 0, Button::No, true, "old\r\n"},
      {"Close, Cancel", 0, Button::Cancel, false, "old\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sandbox.WriteFile("q.atg", "old\r\n");
    ASSERT_TRUE(Start({sandbox.Path("q.atg")}));
    // The X goes after the last line break, so Yes saves "old\r\nX" and a refused step keeps
    // "old\nX" in the control.
    Edit()->MoveCaretToOffset(Edit()->GetTextLength());
    Edit()->InsertText("X");
    sandbox.messages.clear();
    // One answer is queued for the one save question. Yes saves to q.atg by its own name, with no
    // dialog.
    sandbox.answers = {c.answer};
    // Used only by Open, which needs a file to go on to.
    sandbox.fileDialogPath = sandbox.Path("other.atg");
    bool closed = false;
    if (c.command != 0)
      Frame()->SendCommand(c.command);
    else
      closed = Frame()->close();
    // Exactly one message, the question: no case shows another box.
    ASSERT_EQ(sandbox.messages.size(), 1u);
    EXPECT_EQ(sandbox.messages[0], "Save changes to q.atg?");
    EXPECT_EQ(sandbox.ReadFile("q.atg"), c.onDisk);
    if (c.command == ID_FILE_NEW) {
      EXPECT_EQ(Doc()->GetTitle(), c.goesOn ? "Untitled" : "q.atg");
    } else if (c.command == ID_FILE_OPEN) {
      EXPECT_EQ(Doc()->GetTitle(), c.goesOn ? "other.atg" : "q.atg");
    } else {
      // close() returns whether the window went away, which is true for No and false for Cancel.
      EXPECT_EQ(closed, c.goesOn);
    }
    if (!c.goesOn) {
      EXPECT_EQ(Text(), "old\nX");
    }
    // Stopped in every case, so the next case starts a new editor on a fresh q.atg.
    Stop();
  }
}

TEST_F(GravikFile, AFailedSaveCountsAsCancelAndKeepsTheDocument) {
  ASSERT_TRUE(Start());
  Edit()->InsertText("text");
  // A folder stands where the file would go, so the save cannot even begin.
  QDir(sandbox.Path("")).mkdir("taken.atg");
  sandbox.fileDialogPath = sandbox.Path("taken.atg");
  // Yes to the question leads to the file dialog, since the document is untitled, and that dialog
  // answers with the folder.
  sandbox.answers = {Button::Yes};
  Frame()->SendCommand(ID_FILE_NEW);
  EXPECT_EQ(sandbox.messages,
            (std::vector<QString>{"Save changes to Untitled?",
                                  QDir::toNativeSeparators(sandbox.Path("taken.atg")) +
                                      " is a folder, pipe or device, not a file."}));
  // The failed save stops New, so the title and text stay as they were.
  EXPECT_EQ(Doc()->GetTitle(), "Untitled");
  EXPECT_EQ(Text(), "text");
  // The flag is read after an idle pass, as in the modified-flag test.
  RunIdle();
  EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(GravikFile, SavingOverAFolderFailsAndLeavesTheOldFile) {
  sandbox.WriteFile("keep.atg", "kept\r\n");
  ASSERT_TRUE(Start({sandbox.Path("keep.atg")}));
  Edit()->InsertText("new ");
  QDir(sandbox.Path("")).mkdir("folder.atg");
  sandbox.fileDialogPath = sandbox.Path("folder.atg");
  Frame()->SendCommand(ID_FILE_SAVE_AS);
  EXPECT_EQ(sandbox.messages,
            std::vector<QString>{QDir::toNativeSeparators(sandbox.Path("folder.atg")) +
                                 " is a folder, pipe or device, not a file."});
  // The document keeps its old name and file, and the folder is left standing.
  EXPECT_EQ(Doc()->GetTitle(), "keep.atg");
  EXPECT_EQ(sandbox.ReadFile("keep.atg"), "kept\r\n");
  EXPECT_TRUE(QFileInfo(sandbox.Path("folder.atg")).isDir());
}

TEST_F(GravikFile, RecentFilesLastAcrossStarts) {
  sandbox.WriteFile("a.atg", "A");
  sandbox.WriteFile("b.atg", "B");
  ASSERT_TRUE(Start({sandbox.Path("a.atg")}));
  // Opened second, b.atg goes to the top of the list, ahead of a.atg.
  app->OpenDocumentFile(sandbox.Path("b.atg"));
  Stop();

  // The new start reads the list back from the profile file, newest first.
  ASSERT_TRUE(Start());
  EXPECT_EQ(app->GetRecentFileList()->Paths(),
            (QStringList{sandbox.Path("b.atg"), sandbox.Path("a.atg")}));
  RunIdle();
  // The menu entry shows an accelerator number and the full path.
  EXPECT_EQ(Frame()->Action(ID_FILE_MRU_FILE2)->text(), "&2 " + sandbox.Path("a.atg"));
  Frame()->SendCommand(ID_FILE_MRU_FILE2);
  EXPECT_EQ(Text(), "A");
  EXPECT_EQ(Frame()->windowTitle(), "a.atg - Gravik");
}

}  // namespace
}  // namespace gravik_test
