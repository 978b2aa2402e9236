/*
 * Holds the edited text together with its undo history, row markers, revision count and modified
 * state, and sends every text change through Perform, which updates the markers and revision and
 * tells the listeners. Steps nest through a depth counter: only the outermost BeginStep resets the
 * pending record, and only the outermost EndStep turns it into a history record. Apply records its
 * changes into that pending record. Type and Replay update the history themselves and perform
 * their changes unrecorded, so their steps end empty and add nothing. FollowModifiedState compares
 * the history's modified state with the last value sent and emits only when they differ, so
 * repeated calls cost nothing.
 */
#include "EditModel.h"

#include <cassert>
#include <utility>

namespace platform {

void EditModel::BeginStep(int caretBefore) {
  // Inner steps only raise the depth, so the outermost step's caret and its pending record stay in
  // place.
  if (stepDepth_++ > 0) return;
  step_ = UndoRecord{};
  step_.caretBefore = caretBefore;
  stepChangedText_ = false;
}

void EditModel::EndStep() {
  assert(stepDepth_ > 0);
  // An inner EndStep only lowers the depth. The record and the notice wait for the outermost one.
  if (--stepDepth_ > 0) return;
  // A step with no recorded changes adds no record. This holds for Type and Replay, whose history
  // entries are made elsewhere.
  if (!step_.changes.empty()) {
    history_.Add(std::move(step_));
    FollowModifiedState();
  }
  step_ = UndoRecord{};
  // The exchange clears the flag for the next step, and stepCompleted goes out only when this step
  // changed the text.
  if (std::exchange(stepChangedText_, false)) emit stepCompleted();
}

void EditModel::Apply(TextChange change, int caretAfter) {
  assert(stepDepth_ > 0);
  // Whoever hears of the change must already see the text modified.
  history_.SetModified();
  FollowModifiedState();
  Perform(std::move(change), caretAfter, Recording::InStep);
}

void EditModel::Type(int offset, char byte, bool overwrite) {
  assert(stepDepth_ == 0);
  Step step(*this, offset);
  // The byte is read before the erasure removes it. For example, overwriting 'x' at offset 5
  // erases "x" (caret 5), then inserts the byte (caret 6).
  const std::string overwritten = overwrite ? text_.Substring(offset, offset + 1) : std::string();
  history_.AddTyped(offset, byte, overwritten);
  FollowModifiedState();
  // Elsewhere, because AddTyped has already recorded or merged this keystroke.
  if (overwrite) Perform(TextChange::Erasure(offset, overwritten), offset, Recording::Elsewhere);
  Perform(TextChange::Insertion(offset, std::string_view(&byte, 1)), offset + 1,
          Recording::Elsewhere);
}

void EditModel::Load(std::string_view bytes) {
  assert(stepDepth_ == 0);
  text_.Assign(bytes);
  markers_.Clear();
  ++revision_;
  history_.Clear();
  FollowModifiedState();
  emit stepCompleted();
}

std::optional<int> EditModel::Undo() {
  assert(stepDepth_ == 0);
  const UndoRecord* record = history_.Undo();
  // The history had nothing to take back, so the text and caret stay as they are.
  if (record == nullptr) return std::nullopt;
  return Replay(*record, true);
}

std::optional<int> EditModel::Redo() {
  assert(stepDepth_ == 0);
  const UndoRecord* record = history_.Redo();
  if (record == nullptr) return std::nullopt;
  return Replay(*record, false);
}

int EditModel::Replay(const UndoRecord& record, bool undo) {
  FollowModifiedState();
  // Copies: the record lives in the history, which the listeners' reactions may change.
  const std::vector<TextChange> changes = undo ? record.UndoChanges() : record.changes;
  // Undo returns the caret to where it was before the step, and redo takes it to where the step
  // left it.
  const int caret = undo ? record.caretBefore : record.caretAfter;
  Step step(*this, caret);
  for (const TextChange& change : changes) {
    // The caret follows each change. After inserting "ab" at 3 it is at 5; after an erasure at 3
    // it stays at 3.
    const int caretAfter =
        change.kind == TextChange::Kind::Insertion ? change.End() : change.offset;
    Perform(change, caretAfter, Recording::Elsewhere);
  }
  return caret;
}

void EditModel::MarkSaved() {
  history_.MarkSaved();
  FollowModifiedState();
}

void EditModel::SetModified() {
  history_.SetModified();
  FollowModifiedState();
}

void EditModel::Perform(TextChange change, int caretAfter, Recording recording) {
  assert(!notifying_);
  // These are measured on the text before the change, because the offsets and rows shift once it
  // is applied.
  const int row = text_.RowOfOffset(change.offset);
  const int rowsBefore = text_.LastRowIndex();
  const bool atRowStart = change.offset == text_.RowStartOffset(row);
  const bool endsAtRowStart = change.kind == TextChange::Kind::Erasure &&
                              change.End() == text_.LineStartOffset(change.End());
  change.ApplyTo(text_);
  // Markers stay with the text of their rows.
  const int rowDelta = text_.LastRowIndex() - rowsBefore;
  if (rowDelta > 0) markers_.RowsInserted(row, rowDelta, atRowStart);
  if (rowDelta < 0) markers_.RowsErased(row, -rowDelta, atRowStart && endsAtRowStart);
  ++revision_;
  stepChangedText_ = true;

  // Together with the assert at the top, this catches a listener that tries to change the text
  // while it is being told of a change.
  notifying_ = true;
  emit textChanged(change, rowsBefore, caretAfter);
  notifying_ = false;
  // Only changes made through Apply go into the open step's record. Type and Replay pass
  // Elsewhere.
  if (recording == Recording::InStep) {
    step_.changes.push_back(std::move(change));
    step_.caretAfter = caretAfter;
  }
}

void EditModel::FollowModifiedState() {
  // The signal goes out only on a flip, so listeners never hear the same state twice in a row.
  if (history_.IsTextModified() == modified_) return;
  modified_ = !modified_;
  emit modifiedChanged(modified_);
}

}  // namespace platform
