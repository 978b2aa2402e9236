// The undo history driven the way the edit control drives it: each edit changes a TextBuffer
// and records itself; undo and redo apply the returned record's changes to the buffer.

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "kit/TextBuffer.h"
#include "kit/UndoHistory.h"

namespace platform {
namespace {

class UndoHistoryTest : public testing::Test {
 protected:
  void Load(std::string_view text) {
    buffer.Assign(text);
    history.Clear();
    caret = 0;
  }

  // Typing in insert mode; "\b" moves the caret one byte left, ending the typing run.
  void Type(std::string_view keys) {
    for (const char key : keys) {
      if (key == '\b') {
        --caret;
        history.EndTypingRun();
        continue;
      }
      buffer.Insert(caret, std::string_view(&key, 1));
      history.AddTyped(caret, key);
      ++caret;
    }
  }

  // Typing in overwrite mode: a key replaces the byte at the caret unless the line ends there.
  void TypeOver(std::string_view keys) {
    for (const char key : keys) {
      std::string overwritten;
      if (caret < buffer.Length() && buffer.CharAt(caret) != '\n') {
        overwritten = buffer.Substring(caret, caret + 1);
        buffer.Erase(caret, caret + 1);
      }
      buffer.Insert(caret, std::string_view(&key, 1));
      history.AddTyped(caret, key, overwritten);
      ++caret;
    }
  }

  // An edit of its own, as a paste or the control's InsertCharAtCaret makes.
  void Insert(std::string_view bytes) {
    UndoRecord record{{TextChange::Insertion(caret, bytes)}, caret, caret + int(bytes.size())};
    Apply(record.changes);
    caret = record.caretAfter;
    history.Add(std::move(record));
  }

  bool Undo() {
    const UndoRecord* record = history.Undo();
    if (record == nullptr) return false;
    Apply(record->UndoChanges());
    caret = record->caretBefore;
    return true;
  }

  bool Redo() {
    const UndoRecord* record = history.Redo();
    if (record == nullptr) return false;
    Apply(record->changes);
    caret = record->caretAfter;
    return true;
  }

  // The texts that undoing everything passes through, the text before the first undo excluded.
  std::vector<std::string> TextsWhileUndoingAll() {
    std::vector<std::string> texts;
    while (Undo()) texts.push_back(buffer.Text());
    return texts;
  }

  void Apply(const std::vector<TextChange>& changes) {
    for (const TextChange& change : changes) change.ApplyTo(buffer);
  }

  TextBuffer buffer;
  UndoHistory history;
  int caret = 0;
};

using Texts = std::vector<std::string>;

TEST_F(UndoHistoryTest, TypedCharactersAreUndoneWordByWord) {
  struct Case {
    std::string_view keys;
    Texts undoSteps;
  };
  const Case cases[] = {
      {"hello", {""}}, {"foo bar", {"foo", ""}},       {"a  b\tc", {"a  b", "a", ""}},
      {"\t\tx", {""}}, {"ab\ncd", {"ab\n", "ab", ""}}, {"ab\b\bx", {"ab", ""}},
  };
  for (const Case& c : cases) {
    Load("");
    Type(c.keys);
    EXPECT_EQ(TextsWhileUndoingAll(), c.undoSteps) << testing::PrintToString(c.keys);
  }
}

TEST_F(UndoHistoryTest, TypingSomewhereElseStartsANewRecord) {
  Load("0123456789");
  caret = 2;
  Type("ab");
  caret = 8;
  Type("cd");
  EXPECT_EQ(TextsWhileUndoingAll(), (Texts{"01ab23456789", "0123456789"}));
}

TEST_F(UndoHistoryTest, UndoPutsTheCaretBackAndRedoForwardAgain) {
  Load("x");
  caret = 1;
  Type("abc");
  ASSERT_TRUE(Undo());
  EXPECT_EQ(caret, 1);
  ASSERT_TRUE(Redo());
  EXPECT_EQ(buffer.Text(), "xabc");
  EXPECT_EQ(caret, 4);
}

TEST_F(UndoHistoryTest, OverwrittenTextComesBackWithOneUndo) {
  struct Case {
    std::string_view text;
    int caret;
    std::string_view insertKeys;
    std::string_view overwriteKeys;
    std::string_view typed;
  };
  const Case cases[] = {
      {"abcdef", 1, "", "XY", "aXYdef"},
      {"abcd", 1, "X", "YZ", "aXYZd"},       // insert mode first, then overwrite
      {"ab\ncd", 1, "", "XYZ", "aXYZ\ncd"},  // past the line end it inserts
  };
  for (const Case& c : cases) {
    Load(c.text);
    caret = c.caret;
    Type(c.insertKeys);
    TypeOver(c.overwriteKeys);
    ASSERT_EQ(buffer.Text(), c.typed);
    EXPECT_EQ(TextsWhileUndoingAll(), Texts{std::string(c.text)}) << c.typed;
  }
}

// A paste over a selection: the selection's erasure and the insertion are one step.
TEST_F(UndoHistoryTest, ARecordOfSeveralChangesIsUndoneAsOne) {
  Load("hello world");
  history.Add({{TextChange::Erasure(6, "world"), TextChange::Insertion(6, "there")}, 11, 11});
  buffer.Erase(6, 11);
  buffer.Insert(6, "there");
  ASSERT_TRUE(Undo());
  EXPECT_EQ(buffer.Text(), "hello world");
  ASSERT_TRUE(Redo());
  EXPECT_EQ(buffer.Text(), "hello there");
}

TEST_F(UndoHistoryTest, NothingIsMergedIntoARecordAddedOnItsOwn) {
  Load("");
  Type("a");
  Insert("b");
  Type("c");
  EXPECT_EQ(TextsWhileUndoingAll(), (Texts{"ab", "a", ""}));
}

// The paste's extra re-parse: a character inserted and removed again, each change's record
// taken back out, leaves the history exactly as it was.
TEST_F(UndoHistoryTest, RemovingTheNewestRecordsLeavesTheEarlierOnes) {
  Load("");
  Type("ab ");
  Insert("pasted");
  const int records = history.RecordCount();
  Insert("*");
  history.RemoveNewest();
  history.Add({{TextChange::Erasure(caret - 1, "*")}, caret, caret - 1});
  buffer.Erase(caret - 1, caret);
  --caret;
  history.RemoveNewest();
  EXPECT_EQ(history.RecordCount(), records);
  EXPECT_EQ(TextsWhileUndoingAll(), (Texts{"ab ", "ab", ""}));
}

TEST_F(UndoHistoryTest, AnEditAfterUndoDiscardsWhatCouldBeRedone) {
  Load("");
  Type("one two");
  ASSERT_TRUE(Undo());
  Type("!");
  EXPECT_FALSE(history.CanRedo());
  EXPECT_FALSE(Redo());
  EXPECT_EQ(TextsWhileUndoingAll(), (Texts{"one", ""}));
}

TEST_F(UndoHistoryTest, AFullHistoryDropsItsOldestRecord) {
  Load("");
  for (int i = 0; i <= UndoHistory::Capacity; ++i) Insert("x");
  EXPECT_EQ(history.RecordCount(), UndoHistory::Capacity);
  while (Undo()) {
  }
  EXPECT_EQ(buffer.Text(), "x");
}

TEST_F(UndoHistoryTest, LoadingLeavesTheTextUnmodifiedWithNothingToUndo) {
  Load("");
  Type("abc");
  Load("loaded");
  EXPECT_FALSE(history.IsTextModified());
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
  Type("x");
  EXPECT_TRUE(history.IsTextModified());
  Undo();
  EXPECT_FALSE(history.IsTextModified());
}

TEST_F(UndoHistoryTest, UndoAndRedoBackToTheStoredTextClearTheModifiedState) {
  Load("");
  Type("stored");
  history.MarkSaved();
  EXPECT_FALSE(history.IsTextModified());

  Type(" more");
  EXPECT_TRUE(history.IsTextModified());
  Undo();
  EXPECT_FALSE(history.IsTextModified());

  Undo();  // past the stored text
  EXPECT_TRUE(history.IsTextModified());
  Redo();
  EXPECT_FALSE(history.IsTextModified());
  Redo();
  EXPECT_TRUE(history.IsTextModified());
}

TEST_F(UndoHistoryTest, TypingAfterAStoreIsARecordOfItsOwn) {
  Load("");
  Type("ab");
  history.MarkSaved();
  Type("c");
  Undo();
  EXPECT_EQ(buffer.Text(), "ab");
  EXPECT_FALSE(history.IsTextModified());
}

TEST_F(UndoHistoryTest, AStoreWithRecordsToRedoMarksThePositionBetweenThem) {
  Load("");
  Type("one two three");
  Undo();
  history.MarkSaved();  // "one two" stored; " three" can still be redone
  Redo();
  EXPECT_TRUE(history.IsTextModified());
  Undo();
  EXPECT_FALSE(history.IsTextModified());
  Undo();
  EXPECT_TRUE(history.IsTextModified());
  Redo();
  EXPECT_FALSE(history.IsTextModified());
}

TEST_F(UndoHistoryTest, AStoredTextThatCannotBeRedoneAnyMoreStaysModified) {
  Load("");
  Type("one two");
  history.MarkSaved();
  Undo();
  Type("!");  // the stored " two" is gone for good
  Undo();
  EXPECT_EQ(buffer.Text(), "one");
  EXPECT_TRUE(history.IsTextModified());
}

TEST_F(UndoHistoryTest, UndoReachesTheStoredTextOnlyWhileItsRecordIsKept) {
  for (const int edits : {UndoHistory::Capacity, UndoHistory::Capacity + 1}) {
    Load("");
    for (int i = 0; i < edits; ++i) Insert("x");
    while (Undo()) {
    }
    EXPECT_EQ(history.IsTextModified(), edits > UndoHistory::Capacity) << edits << " edits";
  }
}

TEST_F(UndoHistoryTest, SetModifiedMarksWithoutARecordUntilTheNextStore) {
  Load("text");
  history.SetModified();
  EXPECT_TRUE(history.IsTextModified());
  EXPECT_FALSE(history.CanUndo());
  history.MarkSaved();
  EXPECT_FALSE(history.IsTextModified());
}

}  // namespace
}  // namespace platform
