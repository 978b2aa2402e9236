// Editing with the keyboard: typing, caret and columns, Enter, Tab, deleting, moving and
// selecting, overwrite mode, the long-line rule and the text-changed hook.

#include <QSignalSpy>
#include <algorithm>
#include <functional>

#include "EditCtrlFixture.h"
#include "kit/TextFilter.h"

namespace platform {
namespace {

using EditCtrlTyping = EditCtrlFixture;

TEST_F(EditCtrlTyping, TypedCharactersEnterAtTheCaretAsCodePageBytes) {
  Load("ab", 1);
  Type(QStringLiteral("x\u0416"));  // Cyrillic Zhe is 0xC6 in Windows-1251
  EXPECT_EQ(edit.GetText(),
            "ax\xC6"
            "b");
  EXPECT_EQ(edit.CaretOffset(), 3);

  // A character outside the code page is not typed at all.
  Type(QStringLiteral("\u4E2D"));
  EXPECT_EQ(edit.GetText(),
            "ax\xC6"
            "b");
  EXPECT_TRUE(edit.changes.size() == 2);
}

TEST_F(EditCtrlTyping, CaretColumnCountsTabsToTheNextMultipleOfFour) {
  struct Case {
    std::string text;
    int caret;
    int column;
  };
  const Case cases[] = {
      {"\tx", 1, 4},    {"\tx", 2, 5},    {"ab\tc", 3, 4},  {"abcd\t", 5, 8},
      {"a\t\tb", 3, 8}, {"x\n\ty", 4, 5}, {"abc\tx", 4, 4},
  };
  for (const Case& c : cases) {
    Load(c.text, c.caret);
    EXPECT_EQ(edit.CaretColumn(), c.column) << c.text << " at " << c.caret;
  }
}

TEST_F(EditCtrlTyping, EnterCopiesTheLeadingBlanksOfTheLine) {
  Load("\t  foo", 6);
  Key(Qt::Key_Return);
  EXPECT_EQ(edit.GetText(), "\t  foo\n\t  ");
  EXPECT_EQ(edit.CaretOffset(), 10);

  // Inside the indentation only the blanks before the caret are copied.
  Load("    bar", 2);
  Key(Qt::Key_Return);
  EXPECT_EQ(edit.GetText(), "  \n    bar");
}

TEST_F(EditCtrlTyping, TabIndentsAndShiftTabUnindentsTheSelectedRows) {
  Load("a\n    b\n  c\nd");
  edit.SetSel(0, 10);  // from the first row into the third
  Key(Qt::Key_Tab);
  EXPECT_EQ(edit.GetText(), "\ta\n\t    b\n\t  c\nd");
  // The whole rows stay selected, so the keys can be pressed again.
  EXPECT_EQ(std::min(edit.SelStart(), edit.SelEnd()), 0);
  EXPECT_EQ(std::max(edit.SelStart(), edit.SelEnd()), 14);

  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(edit.GetText(), "a\n    b\n  c\nd");
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(edit.GetText(), "a\nb\nc\nd");
}

TEST_F(EditCtrlTyping, TabWithoutARowSpanningSelectionTypesATab) {
  Load("abc", 1);
  edit.SetSel(1, 2);
  Key(Qt::Key_Tab);
  EXPECT_EQ(edit.GetText(), "a\tc");
  EXPECT_EQ(edit.CaretOffset(), 2);

  // A selection ending at the start of a row leaves that row alone.
  Load("a\nb\nc");
  edit.SetSel(0, 4);
  Key(Qt::Key_Tab);
  EXPECT_EQ(edit.GetText(), "\ta\n\tb\nc");
}

TEST_F(EditCtrlTyping, BackspaceAndDelete) {
  struct Case {
    const char* name;
    std::string text;
    int caret;
    int key;
    Qt::KeyboardModifiers modifiers;
    std::string after;
    int caretAfter;
  };
  const Case cases[] = {
      {"backspace", "abc", 2, Qt::Key_Backspace, Qt::NoModifier, "ac", 1},
      {"backspace joins rows", "a\nb", 2, Qt::Key_Backspace, Qt::NoModifier, "ab", 1},
      {"backspace at the start", "abc", 0, Qt::Key_Backspace, Qt::NoModifier, "abc", 0},
      {"delete", "abc", 1, Qt::Key_Delete, Qt::NoModifier, "ac", 1},
      {"delete joins rows", "a\nb", 1, Qt::Key_Delete, Qt::NoModifier, "ab", 1},
      {"delete at the end", "abc", 3, Qt::Key_Delete, Qt::NoModifier, "abc", 3},
      {"ctrl+backspace takes a word", "foo bar", 7, Qt::Key_Backspace, Qt::ControlModifier, "foo ",
       4},
      {"ctrl+delete takes a word and its blanks", "foo bar", 0, Qt::Key_Delete, Qt::ControlModifier,
       "bar", 0},
  };
  for (const Case& c : cases) {
    Load(c.text, c.caret);
    Key(c.key, c.modifiers);
    EXPECT_EQ(edit.GetText(), c.after) << c.name;
    EXPECT_EQ(edit.CaretOffset(), c.caretAfter) << c.name;
  }

  for (const int key : {Qt::Key_Backspace, Qt::Key_Delete}) {
    Load("one two", 0);
    edit.SetSel(6, 2);
    Key(key);
    EXPECT_EQ(edit.GetText(), "ono");
    EXPECT_EQ(edit.CaretOffset(), 2);
    EXPECT_FALSE(edit.HasSelection());
  }
}

TEST_F(EditCtrlTyping, CtrlLeftAndRightMoveByWords) {
  Load("foo bar, baz\nqux");
  std::vector<int> stops;
  for (int i = 0; i < 6; ++i) {
    Key(Qt::Key_Right, Qt::ControlModifier);
    stops.push_back(edit.CaretOffset());
  }
  EXPECT_EQ(stops, (std::vector<int>{4, 7, 9, 12, 13, 16}));
  stops.clear();
  for (int i = 0; i < 6; ++i) {
    Key(Qt::Key_Left, Qt::ControlModifier);
    stops.push_back(edit.CaretOffset());
  }
  EXPECT_EQ(stops, (std::vector<int>{13, 12, 9, 7, 4, 0}));
}

TEST_F(EditCtrlTyping, ShiftWithMovementKeysSelectsFromTheAnchor) {
  struct Case {
    const char* name;
    int caret;
    int key;
    Qt::KeyboardModifiers modifiers;
    int selEnd;
  };
  // "abc def\nghi jkl\nmno"
  const Case cases[] = {
      {"shift+right", 1, Qt::Key_Right, Qt::ShiftModifier, 2},
      {"shift+left", 1, Qt::Key_Left, Qt::ShiftModifier, 0},
      {"shift+end", 1, Qt::Key_End, Qt::ShiftModifier, 7},
      {"shift+home", 5, Qt::Key_Home, Qt::ShiftModifier, 0},
      {"shift+down", 1, Qt::Key_Down, Qt::ShiftModifier, 9},
      {"shift+up", 9, Qt::Key_Up, Qt::ShiftModifier, 1},
      {"shift+ctrl+right", 1, Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier, 4},
      {"shift+ctrl+end", 1, Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier, 19},
      {"shift+ctrl+home", 9, Qt::Key_Home, Qt::ShiftModifier | Qt::ControlModifier, 0},
      {"shift+page down", 1, Qt::Key_PageDown, Qt::ShiftModifier, 17},
  };
  for (const Case& c : cases) {
    Load("abc def\nghi jkl\nmno", c.caret);
    Key(c.key, c.modifiers);
    EXPECT_EQ(edit.SelStart(), c.caret) << c.name;
    EXPECT_EQ(edit.SelEnd(), c.selEnd) << c.name;
    EXPECT_EQ(edit.CaretOffset(), c.selEnd) << c.name;
  }

  // Selections grow from the same anchor, and a plain move ends them.
  Load("abc def\nghi jkl\nmno", 1);
  Key(Qt::Key_Right, Qt::ShiftModifier);
  Key(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(edit.SelStart(), 1);
  EXPECT_EQ(edit.SelEnd(), 10);
  EXPECT_TRUE(edit.IsOffsetSelected(1));
  EXPECT_FALSE(edit.IsOffsetSelected(10));
  Key(Qt::Key_Left);
  EXPECT_FALSE(edit.HasSelection());
  EXPECT_EQ(edit.CaretOffset(), 1);
}

TEST_F(EditCtrlTyping, VerticalMovesKeepTheColumnOverShortRows) {
  Load("abcdef\nab\nabcdef", 5);
  Key(Qt::Key_Down);
  EXPECT_EQ(edit.CaretOffset(), 9);  // the end of the short row
  Key(Qt::Key_Down);
  EXPECT_EQ(edit.CaretOffset(), 15);  // back in column 5
  Key(Qt::Key_Home);
  EXPECT_EQ(edit.CaretOffset(), 10);
  Key(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(edit.CaretOffset(), 16);
  Key(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(edit.CaretOffset(), 0);

  // Home goes to the first non-blank first, then to the row's start.
  Load("x\n    indented", 14);
  Key(Qt::Key_Home);
  EXPECT_EQ(edit.CaretOffset(), 6);
  Key(Qt::Key_Home);
  EXPECT_EQ(edit.CaretOffset(), 2);
}

TEST_F(EditCtrlTyping, InsertTogglesOverwriteModeWhichReplacesUpToTheLineEnd) {
  Load("abc\nd", 1);
  Key(Qt::Key_Insert);
  ASSERT_TRUE(edit.IsOverwriteMode());
  Type(QStringLiteral("XYZW"));
  EXPECT_EQ(edit.GetText(), "aXYZW\nd");  // "bc" replaced, the line feed kept
  EXPECT_TRUE(edit.Undo());
  EXPECT_EQ(edit.GetText(), "abc\nd");
  Key(Qt::Key_Insert);
  EXPECT_FALSE(edit.IsOverwriteMode());
}

TEST_F(EditCtrlTyping, TypingOnAFullLineBreaksItAtTheCaretFirst) {
  // Columns count tabs to their stop: "\t" and 2043 characters make 2047 columns.
  const std::string full = "\t" + std::string(2043, 'x');
  Load(full + "\nnext", static_cast<int>(full.size()));
  Type(QStringLiteral("y"));
  EXPECT_EQ(edit.GetText(), full + "\n\ty\nnext");
  EXPECT_EQ(edit.CaretOffset(), static_cast<int>(full.size()) + 3);

  // One column less and the character joins the line.
  const std::string almost = std::string(2046, 'x');
  Load(almost, 2046);
  Type(QStringLiteral("y"));
  EXPECT_EQ(edit.GetText(), almost + "y");
}

TEST_F(EditCtrlTyping, TextInsertedAsAWholeHasNoLineOf2048Characters) {
  Load("");
  edit.InsertText(std::string(5000, 'x'));
  ASSERT_EQ(edit.LastRowIndex(), 2);
  EXPECT_EQ(edit.Buffer().RowEndOffset(0) - edit.RowStartOffset(0), 2047);
  EXPECT_EQ(edit.Buffer().RowEndOffset(1) - edit.RowStartOffset(1), 2047);
  EXPECT_EQ(edit.Buffer().RowEndOffset(2) - edit.RowStartOffset(2), 906);

  // Where the inserted text ends, the line it completes is broken once 2047 characters after
  // its start, the new row taking the line's indentation.
  Load("  ab", 2);
  edit.InsertText(std::string(2046, 'x'));
  EXPECT_EQ(edit.GetText(), "  " + std::string(2045, 'x') + "\n  x" + "ab");
  EXPECT_EQ(edit.CaretOffset(), 2 + 2045 + 3 + 1);
}

// Typing on at a row whose indent would fill the new row of an automatic line break: the break
// carries no indent, so no row that a break makes passes the limit, and the text grows only by
// what was typed and by line feeds, however long the typing goes on. (A row of tabs may be
// wider than the limit in columns when it was loaded or pasted; typing on it breaks it.)
TEST_F(EditCtrlTyping, ABreakCarriesNoIndentThatTheNewRowHasNoRoomFor) {
  const auto blanks = [](int count, char blank = ' ') { return std::string(count, blank); };
  struct Case {
    const char* name;
    std::string line;
    std::string pasted;  // inserted as a whole at the line's end before the typing
  };
  const Case cases[] = {
      {"1500 blanks and a paste of 1000", blanks(1500), blanks(1000)},
      {"2047 blanks", blanks(2047), ""},
      {"2046 blanks and a character", blanks(2046) + "x", ""},
      {"2040 blanks and seven characters", blanks(2040) + "abcdefg", ""},
      {"1024 blanks, text to the limit", blanks(1024) + std::string(1023, 'x'), ""},
      {"512 tabs: 2048 columns in 512 bytes", blanks(512, '\t'), ""},
      {"511 tabs, 2 blanks and a character", blanks(511, '\t') + "  x", ""},
      {"tabs and blanks mixed, text to 2047 columns",
       blanks(500, '\t') + blanks(3) + "\t" + std::string(43, 'a'), ""},
      {"300 tabs pasted after 300 tabs", blanks(300, '\t'), blanks(300, '\t')},
  };
  const std::string typed(300, 'k');
  const auto nonLineFeeds = [](const std::string& text) {
    return text.size() - static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.line, static_cast<int>(c.line.size()));
    if (!c.pasted.empty()) edit.InsertText(c.pasted);
    const size_t bytesBefore = nonLineFeeds(edit.GetText());
    EXPECT_EQ(bytesBefore, c.line.size() + c.pasted.size()) << "the paste added only line feeds";
    const int firstRowWidth = edit.RowWidthInColumns(0);
    Type(QString::fromStdString(typed));
    EXPECT_EQ(nonLineFeeds(edit.GetText()), bytesBefore + typed.size());
    EXPECT_LE(edit.RowWidthInColumns(0), firstRowWidth);
    int widestLaterRow = 0;
    for (int row = 1; row <= edit.LastRowIndex(); ++row)
      widestLaterRow = std::max(widestLaterRow, edit.RowWidthInColumns(row));
    EXPECT_LE(widestLaterRow, MaxLineLength - 1);
  }
}

// The new row of a break takes the line's indent while, with it, the row keeps at least as many
// columns free as the indent takes: indent, typed character and the rest of the line at most
// 2047 columns less the indent.
TEST_F(EditCtrlTyping, ABreakCarriesTheIndentWhileTheNewRowKeepsAsMuchRoom) {
  const std::string fourBlanks = "    " + std::string(2043, 'x');
  struct Case {
    const char* name;
    std::string line;
    int caret;
    bool overwrite;
    bool carried;
  };
  const Case cases[] = {
      {"1023 blanks at the row's end", std::string(1023, ' ') + std::string(1024, 'x'), 2047, false,
       true},
      {"1024 blanks at the row's end", std::string(1024, ' ') + std::string(1023, 'x'), 2047, false,
       false},
      {"a tab, 2038 characters move down", "\t" + std::string(2043, 'x'), 6, false, true},
      {"a tab, 2039 characters move down", "\t" + std::string(2043, 'x'), 5, false, false},
      {"four blanks, 2039 characters, one typed over", fourBlanks, 8, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.line, c.caret);
    if (c.overwrite) Key(Qt::Key_Insert);
    Type(QStringLiteral("k"));
    if (c.overwrite) Key(Qt::Key_Insert);
    const std::string indent = c.line.substr(0, c.line.find('x'));
    const std::string moved = c.line.substr(c.caret + (c.overwrite ? 1 : 0));
    EXPECT_EQ(edit.GetText(),
              c.line.substr(0, c.caret) + "\n" + (c.carried ? indent : "") + "k" + moved);
  }
}

TEST_F(EditCtrlTyping, EveryKindOfChangeIsReportedAfterItHappened) {
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const std::string fullLine(2047, 'x');
  const Case cases[] = {
      {"typing", [&] { Type(QStringLiteral("a")); }},
      {"typing over",
       [&] {
         Key(Qt::Key_Insert);
         Type(QStringLiteral("a"));
         Key(Qt::Key_Insert);
       }},
      {"enter", [&] { Key(Qt::Key_Return); }},
      {"tab", [&] { Key(Qt::Key_Tab); }},
      {"indent",
       [&] {
         edit.SelectAll();
         Key(Qt::Key_Tab);
       }},
      {"unindent",
       [&] {
         edit.SelectAll();
         Key(Qt::Key_Tab);
         edit.changes.clear();
         Key(Qt::Key_Backtab, Qt::ShiftModifier);
       }},
      {"backspace",
       [&] {
         edit.MoveCaretToOffset(2);
         Key(Qt::Key_Backspace);
       }},
      {"delete", [&] { Key(Qt::Key_Delete); }},
      {"typing over a selection",
       [&] {
         edit.SetSel(0, 2);
         Type(QStringLiteral("z"));
       }},
      {"cut",
       [&] {
         edit.SetSel(0, 2);
         edit.Cut();
       }},
      {"paste",
       [&] {
         edit.SetSel(0, 2);
         edit.Copy();
         edit.Paste();
       }},
      {"insert text", [&] { edit.InsertText("abc"); }},
      {"insert a character", [&] { edit.InsertCharAtCaret('*'); }},
      {"delete a range", [&] { edit.DeleteTextRange(1, 3); }},
      {"undo",
       [&] {
         Type(QStringLiteral("q"));
         edit.changes.clear();
         edit.Undo();
       }},
      {"redo",
       [&] {
         Type(QStringLiteral("q"));
         edit.Undo();
         edit.changes.clear();
         edit.Redo();
       }},
      {"load", [&] { edit.SetText("new text"); }},
      {"line break",
       [&] {
         edit.SetText(fullLine);
         edit.MoveCaretToOffset(2047);
         edit.changes.clear();
         Type(QStringLiteral("y"));
       }},
  };
  for (const Case& c : cases) {
    Load("ab\ncd\nef", 0);
    c.change();
    ASSERT_FALSE(edit.changes.empty()) << c.name;
    EXPECT_EQ(edit.changes.back().textAfter, edit.GetText()) << c.name;
    for (const auto& change : edit.changes) EXPECT_FALSE(change.text.empty()) << c.name;
  }

  // The default tells the owner of every change.
  QSignalSpy editChanged(&edit, &EditCtrl::editChanged);
  edit.changes.clear();
  Type(QStringLiteral("ab"));
  edit.Undo();
  EXPECT_EQ(editChanged.count(), static_cast<int>(edit.changes.size()));
  EXPECT_EQ(editChanged.count(), 3);

  // The load reports the whole new text once, as an insertion at 0.
  Load("old");
  edit.SetText("a\r\nb");
  ASSERT_EQ(edit.changes.size(), 1u);
  EXPECT_EQ(edit.changes[0].offset, 0);
  EXPECT_EQ(edit.changes[0].text, "a\nb");
  EXPECT_TRUE(edit.changes[0].inserted);

  // The automatic line break is reported as a change of its own before the character.
  edit.SetText(fullLine);
  edit.MoveCaretToOffset(2047);
  edit.changes.clear();
  Type(QStringLiteral("y"));
  ASSERT_EQ(edit.changes.size(), 2u);
  EXPECT_EQ(edit.changes[0].text, "\n");
  EXPECT_EQ(edit.changes[1].text, "y");
}

}  // namespace
}  // namespace platform
