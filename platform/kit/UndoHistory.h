#pragma once
// The edit model's undo history: a list of records, each a group of text changes that undo and
// redo take together, with the caret before and after them. It knows nothing of the text
// itself: Undo and Redo return the record, and the edit model applies its changes to the
// TextBuffer (TextChange::ApplyTo) and tells its listeners where the caret goes.
//
// It also keeps the modified state. Adding a record or SetModified sets it; MarkSaved clears it
// and remembers the position in the history where the text was stored, so that undo or redo
// back to that position clears it again. Clear (a file was loaded) empties the history and
// counts the loaded text as stored.

#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "TextChange.h"

namespace platform {

struct UndoRecord {
  std::vector<TextChange> changes;  // in the order they were made
  int caretBefore = 0;
  int caretAfter = 0;

  // What takes the record back: the inverse changes, newest first.
  std::vector<TextChange> UndoChanges() const;
};

class UndoHistory {
 public:
  // Adding a record to a full history drops the oldest one.
  static constexpr int Capacity = 300;

  // Adds a record of its own: nothing is ever merged into it.
  void Add(UndoRecord record);
  // Records one typed character inserted at `offset` (the caret), replacing `overwritten` in
  // overwrite mode. A character that directly continues the newest typed record is merged into
  // it, so a typed word is undone at once. A new record starts after anything else was added or
  // undone, after a store, after EndTypingRun, with a blank typed after a non-blank, and after
  // an LF.
  void AddTyped(int offset, char typed, std::string_view overwritten = {});
  // The next typed character starts a new record; the control calls it when the caret moves.
  void EndTypingRun();

  bool CanUndo() const;
  bool CanRedo() const;
  // Steps back over the newest applied record and returns it, or nullptr when there is none.
  // The caller applies record.UndoChanges() in order and puts the caret at caretBefore.
  // The record stays valid until the history is changed again.
  const UndoRecord* Undo();
  // Steps forward over the next undone record and returns it, or nullptr when there is none.
  // The caller applies record.changes in order and puts the caret at caretAfter.
  const UndoRecord* Redo();

  // Drops the newest record without touching the text, for a change that must leave no trace.
  void RemoveNewest();
  // Forgets every record; the text as it now is counts as stored and not modified.
  void Clear();
  int RecordCount() const;

  // The text as it now is has been stored.
  void MarkSaved();
  // Marks the text modified without adding a record.
  void SetModified();
  bool IsTextModified() const;

 private:
  bool ExtendsTypingRun(int offset, char typed) const;

  std::deque<UndoRecord> records_;
  int position_ = 0;  // records before it are applied, the ones from it on can be redone
  // Where the text was last stored; empty once that point has left the history.
  std::optional<int> savedPosition_ = 0;
  bool modified_ = false;
  bool typingRunOpen_ = false;  // the newest record is typing that the next key may continue
};

}  // namespace platform
