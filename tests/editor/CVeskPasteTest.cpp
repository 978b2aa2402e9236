// Pasting into the grammar edit control: what enters the text, how it is undone, and that the
// first painting afterwards already shows the spans of the new text.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>

#include "CVeskFixture.h"

namespace vesktest {
namespace {

// Each test starts with an empty clipboard, so nothing left by an earlier test can reach a paste.
class CVeskPaste : public CVeskFixture {
 protected:
  CVeskPaste() { QGuiApplication::clipboard()->clear(); }

  // Qt's clipboard takes ownership of the QMimeData, so it is not deleted here.
  static void PutOnClipboard(const QString& text) {
    auto* data = new QMimeData;
    data->setText(text);
    QGuiApplication::clipboard()->setMimeData(data);
  }
};

TEST_F(CVeskPaste, TheFirstPaintingAfterAPasteShowsTheNewSpans) {
  const std::string text = "COMPILER G\nPRODUCTIONS G = . END G .";
  // The caret goes right after "G = ", so the pasted symbols land inside the production.
  Load(text, static_cast<int>(text.find(". END")));
  PutOnClipboard(QStringLiteral("abc 'x' (. y .) "));
  ASSERT_TRUE(edit.Paste());
  EXPECT_EQ(edit.SyntaxSpans(), FreshSpans(edit.GetText()));
  // "G =" stays plain, which shows that the spans in front of the insertion are left alone.
  ExpectInks(RenderWithoutCaret(), {{"G =", kPlain},
                                    {"abc", kIdentSymbol},
                                    {"'x'", kStringSymbol},
                                    {"(. y .)", kSemanticAction}});
}

TEST_F(CVeskPaste, OneUndoTakesBackExactlyThePasteAndTheNextTheEditingBeforeIt) {
  Load("COMPILER G\n", 11);
  Type(QStringLiteral("PRODUCTIONS"));
  // Counted after the typing, so the paste has to add exactly one record of its own.
  const int recordsBefore = edit.UndoRecordCount();
  PutOnClipboard(QStringLiteral(" G = a .\nEND G ."));
  ASSERT_TRUE(edit.Paste());
  EXPECT_EQ(edit.GetText(), "COMPILER G\nPRODUCTIONS G = a .\nEND G .");
  EXPECT_EQ(edit.CaretOffset(), edit.GetTextLength());
  EXPECT_EQ(edit.UndoRecordCount(), recordsBefore + 1);

  ASSERT_TRUE(edit.Undo());
  EXPECT_EQ(edit.GetText(), "COMPILER G\nPRODUCTIONS");
  EXPECT_EQ(edit.SyntaxSpans(), FreshSpans(edit.GetText()));
  ASSERT_TRUE(edit.Undo());
  EXPECT_EQ(edit.GetText(), "COMPILER G\n");
  ASSERT_TRUE(edit.Redo());
  ASSERT_TRUE(edit.Redo());
  EXPECT_EQ(edit.GetText(), "COMPILER G\nPRODUCTIONS G = a .\nEND G .");
  EXPECT_EQ(edit.SyntaxSpans(), FreshSpans(edit.GetText()));

  // Over a selection: the one undo brings the selected text back too.
  edit.SetSel(11, 22);
  // Offsets 11 to 22 select "PRODUCTIONS", the eleven characters after the first line feed.
  PutOnClipboard(QStringLiteral("X"));
  ASSERT_TRUE(edit.Paste());
  EXPECT_EQ(edit.GetText(), "COMPILER G\nX G = a .\nEND G .");
  ASSERT_TRUE(edit.Undo());
  EXPECT_EQ(edit.GetText(), "COMPILER G\nPRODUCTIONS G = a .\nEND G .");
}

TEST_F(CVeskPaste, APasteRightAfterTypingABlankIsUndoneApartFromTheBlank) {
  Load("");
  PutOnClipboard(QStringLiteral("pasted"));
  // Ctrl+V goes through the key handling, and the expected undos take back the paste, then the
  // blank, then the "x", one at a time.
  Type(QStringLiteral("x "));
  Key(Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(edit.GetText(), "x pasted");
  edit.Undo();
  EXPECT_EQ(edit.GetText(), "x ");
  edit.Undo();
  EXPECT_EQ(edit.GetText(), "x");

  // Typing after the paste starts a change of its own as well.
  Load("");
  Type(QStringLiteral("a "));
  Key(Qt::Key_V, Qt::ControlModifier);
  // The "b" after the paste is its own record, so one undo leaves the pasted text in place.
  Type(QStringLiteral("b"));
  edit.Undo();
  EXPECT_EQ(edit.GetText(), "a pasted");
}

TEST_F(CVeskPaste, InOverwriteModeThePasteInsertsAndReplacesNothing) {
  Load("abcd", 1);
  // Load switched insert mode on, so this Insert key turns overwrite mode on.
  Key(Qt::Key_Insert);
  ASSERT_TRUE(edit.IsOverwriteMode());
  PutOnClipboard(QStringLiteral("XY"));
  ASSERT_TRUE(edit.Paste());
  // "XY" goes in before 'b' and the caret ends at 3, so the typed 'z' then replaces the 'b'.
  EXPECT_EQ(edit.GetText(), "aXYbcd");
  EXPECT_EQ(edit.CaretOffset(), 3);
  Type(QStringLiteral("z"));  // typing still overwrites
  EXPECT_EQ(edit.GetText(), "aXYzcd");
}

// A paste that brings no text leaves the text alone, but the control and its owner count it
// as a change, as they would a paste that did.
TEST_F(CVeskPaste, APasteWithoutTextMarksTheControlModified) {
  struct Case {
    const char* what;
    bool putText;
    QString clipboard;
  };
  // None of these clipboards yields any text, and the carriage returns are dropped, as the CRLF
  // case below also shows.
  const Case cases[] = {{"an empty clipboard", false, QString()},
                        {"an empty text", true, QStringLiteral("")},
                        {"only carriage returns", true, QStringLiteral("\r\r")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QGuiApplication::clipboard()->clear();
    if (c.putText) PutOnClipboard(c.clipboard);
    Load("COMPILER G", 3);
    ASSERT_FALSE(edit.IsTextModified());
    const int records = edit.UndoRecordCount();
    // The spy is made after Load, so it counts only the signals of the paste.
    QSignalSpy editChanged(&edit, &platform::EditCtrl::editChanged);
    edit.Paste();
    EXPECT_EQ(edit.GetText(), "COMPILER G");
    EXPECT_EQ(edit.CaretOffset(), 3);
    EXPECT_EQ(edit.UndoRecordCount(), records);
    EXPECT_TRUE(edit.IsTextModified());
    EXPECT_GE(editChanged.count(), 1);
    EXPECT_EQ(edit.SyntaxSpans(), FreshSpans(edit.GetText()));
  }
}

TEST_F(CVeskPaste, PastedLinesEndInSingleLineFeedsAndKeepUnder2048Characters) {
  Load("");
  PutOnClipboard(QStringLiteral("A = b .\r\nB = c .\r\n"));
  ASSERT_TRUE(edit.Paste());
  // Each CRLF becomes a single line feed.
  EXPECT_EQ(edit.GetText(), "A = b .\nB = c .\n");

  Load("");
  PutOnClipboard(QString(5000, QLatin1Char('x')));
  ASSERT_TRUE(edit.Paste());
  // Rows hold at most 2047 characters: 2047 + 2047 + 906 = 5000, and the two line breaks that
  // split the run make the length 5002.
  ASSERT_EQ(edit.LastRowIndex(), 2);
  EXPECT_EQ(edit.Buffer().RowEndOffset(0) - edit.RowStartOffset(0), 2047);
  EXPECT_EQ(edit.Buffer().RowEndOffset(1) - edit.RowStartOffset(1), 2047);
  EXPECT_EQ(edit.Buffer().RowEndOffset(2) - edit.RowStartOffset(2), 906);
  EXPECT_EQ(edit.GetTextLength(), 5002);
}

}  // namespace
}  // namespace vesktest
