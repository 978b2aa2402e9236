// Cut, copy and paste through the system clipboard.

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include "EditCtrlFixture.h"

namespace platform {
namespace {

// The clipboard format in which the control stores its own bytes; PutOnClipboard and the tests
// look it up by this exact string.
const QString kPrivateFormat = QStringLiteral("application/x-qt-windows-mime;value=\"BCGP_TEXT\"");

class EditCtrlClipboard : public EditCtrlFixture {
 protected:
  // Each test starts from an empty clipboard, so a format left behind by an earlier test is never
  // pasted or compared.
  EditCtrlClipboard() { QGuiApplication::clipboard()->clear(); }

  // Puts text, private bytes or both on the clipboard as one QMimeData. A null argument leaves
  // that format out, so the default privateBytes gives a clipboard with plain text only. The
  // clipboard takes ownership of data.
  static void PutOnClipboard(const QString& text, const QByteArray& privateBytes = {}) {
    auto* data = new QMimeData;
    if (!text.isNull()) data->setText(text);
    if (!privateBytes.isNull()) data->setData(kPrivateFormat, privateBytes);
    QGuiApplication::clipboard()->setMimeData(data);
  }
};

TEST_F(EditCtrlClipboard, CopyWritesLineFeedsAsCrLfInBothFormats) {
  Load("one\ntwo\xC6\nthree");
  // Offsets 0..8 are the eight bytes "one\ntwo" plus the byte after them. Only the single line
  // feed grows to CR LF on the clipboard, and the control's own text keeps its bare line feeds.
  edit.SetSel(0, 8);
  ASSERT_TRUE(edit.Copy());
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->text(), QStringLiteral("one\r\ntwo\u0416"));
  EXPECT_EQ(data->data(kPrivateFormat), QByteArray("one\r\ntwo\xC6"));
  EXPECT_EQ(edit.GetText(), "one\ntwo\xC6\nthree");
}

TEST_F(EditCtrlClipboard, CutRemovesTheSelectionAsOneUndoStep) {
  Load("abcdef");
  // The anchor comes after the caret end, yet (4, 1) still selects offsets 1..3, "bcd".
  edit.SetSel(4, 1);
  ASSERT_TRUE(edit.Cut());
  EXPECT_EQ(edit.GetText(), "aef");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("bcd"));
  edit.Undo();
  EXPECT_EQ(edit.GetText(), "abcdef");

  // SetSel(-1, -1) leaves no selection, so both CanCut and Cut report false.
  edit.SetSel(-1, -1);
  EXPECT_FALSE(edit.CanCut());
  EXPECT_FALSE(edit.Cut());
}

TEST_F(EditCtrlClipboard, PasteDropsCarriageReturnsAndPlacesTheCaretAfterTheText) {
  Load("[]", 1);
  // The CR of each CR LF pair and the lone CR are dropped rather than turned into line feeds.
  // "a\r\nb\rc\r\n" becomes "a\nbc\n", five characters, so with the caret starting at 1 it ends at
  // 1 + 5 = 6.
  PutOnClipboard(QStringLiteral("a\r\nb\rc\r\n"));
  ASSERT_TRUE(edit.CanPaste());
  ASSERT_TRUE(edit.Paste());
  EXPECT_EQ(edit.GetText(), "[a\nbc\n]");
  EXPECT_EQ(edit.CaretOffset(), 6);
  EXPECT_TRUE(edit.IsTextModified());
}

TEST_F(EditCtrlClipboard, ThePrivateFormatIsPreferredOverPlainText) {
  Load("");
  // When both formats are present the private bytes win. Their CR LF loses its CR, and every other
  // byte passes through unchanged.
  PutOnClipboard(QStringLiteral("plain"), QByteArray("own\r\nbytes\x98"));
  ASSERT_TRUE(edit.Paste());
  EXPECT_EQ(edit.GetText(), "own\nbytes\x98");

  // What the control copies comes back byte for byte.
  Load("x\xFFy\nz");
  // A Copy and Paste round trip across a cleared text brings the byte after "x" back unchanged.
  edit.SelectAll();
  edit.Copy();
  edit.SetText("");
  edit.Paste();
  EXPECT_EQ(edit.GetText(), "x\xFFy\nz");
}

TEST_F(EditCtrlClipboard, PasteOverASelectionIsUndoneInOneStep) {
  Load("keep this", 0);
  // Typing "> " at offset 0 moves "this" from 5..9 to 7..11, which is what SetSel(7, 11) selects.
  Type(QStringLiteral("> "));
  PutOnClipboard(QStringLiteral("that"));
  edit.SetSel(7, 11);
  ASSERT_TRUE(edit.Paste());
  EXPECT_EQ(edit.GetText(), "> keep that");
  edit.Undo();
  EXPECT_EQ(edit.GetText(), "> keep this");  // the typing before stays
  // The second Undo removes only the typed space, so each typed character is its own undo step,
  // apart from the paste.
  edit.Undo();
  EXPECT_EQ(edit.GetText(), ">keep this");
}

TEST_F(EditCtrlClipboard, PasteInOverwriteModeInserts) {
  Load("abc", 1);
  // Overwrite mode does not apply to pasting: the pasted text is inserted and "bc" survives.
  edit.SetOverwriteMode(true);
  PutOnClipboard(QStringLiteral("XY"));
  edit.Paste();
  EXPECT_EQ(edit.GetText(), "aXYbc");
}

TEST_F(EditCtrlClipboard, PasteWithoutTextChangesNothing) {
  Load("abc", 1);
  // The clipboard holds only image data and no text.
  auto* data = new QMimeData;
  data->setData(QStringLiteral("image/png"), QByteArray("\x89PNG"));
  QGuiApplication::clipboard()->setMimeData(data);
  EXPECT_FALSE(edit.CanPaste());
  // Nothing is recorded anywhere: not in the undo list, not in the modified flag, and not in the
  // NotifyTextChanged log.
  EXPECT_FALSE(edit.PasteClipboardText());
  EXPECT_EQ(edit.GetText(), "abc");
  EXPECT_FALSE(edit.CanUndo());
  EXPECT_FALSE(edit.IsTextModified());
  EXPECT_TRUE(edit.changes.empty());
}

TEST_F(EditCtrlClipboard, ALongPastedLineIsCutInto2047CharacterRows) {
  Load("");
  // A single line of 5000 characters: rows 0 and 1 take 2047 each, and row 2 takes the remaining
  // 5000 - 4094 = 906. The caret lands at 5002, which is the 5000 characters plus the two line
  // feeds added by the split.
  PutOnClipboard(QString(5000, QLatin1Char('x')));
  ASSERT_TRUE(edit.Paste());
  ASSERT_EQ(edit.LastRowIndex(), 2);
  EXPECT_EQ(edit.Buffer().RowEndOffset(0), 2047);
  EXPECT_EQ(edit.Buffer().RowEndOffset(1) - edit.RowStartOffset(1), 2047);
  EXPECT_EQ(edit.Buffer().RowEndOffset(2) - edit.RowStartOffset(2), 906);
  EXPECT_EQ(edit.CaretOffset(), 5002);

  // Where the pasted text completes a line of 2048 or more, the line is broken once.
  Load("\tab", 1);
  // "\t" plus 2046 characters plus "ab" would make a row of 2049. A line feed goes in after the
  // pasted text, and the new row repeats the leading tab before "ab". Undo removes the paste and
  // the break together.
  PutOnClipboard(QString(2046, QLatin1Char('y')));
  edit.Paste();
  EXPECT_EQ(edit.GetText(), "\t" + std::string(2046, 'y') + "\n\tab");
  edit.Undo();
  EXPECT_EQ(edit.GetText(), "\tab");
}

TEST_F(EditCtrlClipboard, DroppedTextIsInsertedWhereItLandsButDroppedFilesAreNot) {
  Load("left right");
  // The point lies one pixel right of offset 5's left edge at mid-row, so the drop lands before
  // "right".
  const QPoint target = edit.PointFromOffset(5) + QPoint(1, edit.LineHeight() / 2);
  QMimeData text;
  // Dropped text loses its CR just as pasted text does: "middle\n" is seven characters, so the
  // caret ends at 5 + 7 = 12.
  text.setText(QStringLiteral("middle\r\n"));
  QDragEnterEvent enter(target, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(edit.viewport(), &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(target, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(edit.viewport(), &drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_EQ(edit.GetText(), "left middle\nright");
  EXPECT_EQ(edit.CaretOffset(), 12);
  edit.Undo();
  EXPECT_EQ(edit.GetText(), "left right");

  QMimeData file;
  // The drag carries text as well as a file URL, but the URL alone is enough for the control to
  // refuse it at drag-enter.
  file.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/grammar.atg"))});
  file.setText(QStringLiteral("/tmp/grammar.atg"));
  QDragEnterEvent fileEnter(target, Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(edit.viewport(), &fileEnter);
  EXPECT_FALSE(fileEnter.isAccepted());
  EXPECT_EQ(edit.GetText(), "left right");
}

}  // namespace
}  // namespace platform
