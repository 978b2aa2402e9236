#include "UndoHistory.h"

#include <utility>

#include "TextFilter.h"

namespace platform {

std::vector<TextChange> UndoRecord::UndoChanges() const {
  std::vector<TextChange> inverses;
  inverses.reserve(changes.size());
  for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
    inverses.push_back(change->Inverse());
  }
  return inverses;
}

void UndoHistory::Add(UndoRecord record) {
  // A new change makes the undone records unreachable, the stored text among them perhaps.
  records_.erase(records_.begin() + position_, records_.end());
  if (savedPosition_ && *savedPosition_ > position_) savedPosition_.reset();
  if (position_ == Capacity) {
    records_.pop_front();
    --position_;
    // The text before the dropped record can no longer be reached.
    if (savedPosition_ == 0) {
      savedPosition_.reset();
    } else if (savedPosition_) {
      --*savedPosition_;
    }
  }
  records_.push_back(std::move(record));
  ++position_;
  modified_ = true;
  typingRunOpen_ = false;
}

void UndoHistory::AddTyped(int offset, char typed, std::string_view overwritten) {
  if (ExtendsTypingRun(offset, typed)) {
    UndoRecord& run = records_.back();
    if (!overwritten.empty()) {
      // The run replaced the bytes it typed over, these included, from its first offset on.
      if (run.changes.size() == 1) {
        const int runStart = run.changes.back().offset;
        run.changes.insert(run.changes.begin(), TextChange::Erasure(runStart, ""));
      }
      run.changes.front().bytes += overwritten;
    }
    run.changes.back().bytes += typed;
    run.caretAfter = offset + 1;
    modified_ = true;
    return;
  }
  UndoRecord record;
  if (!overwritten.empty()) record.changes.push_back(TextChange::Erasure(offset, overwritten));
  record.changes.push_back(TextChange::Insertion(offset, std::string_view(&typed, 1)));
  record.caretBefore = offset;
  record.caretAfter = offset + 1;
  Add(std::move(record));
  typingRunOpen_ = typed != '\n';
}

bool UndoHistory::ExtendsTypingRun(int offset, char typed) const {
  if (!typingRunOpen_ || typed == '\n') return false;
  const TextChange& insertion = records_.back().changes.back();
  if (insertion.End() != offset) return false;
  // Blanks open a new record, so a word is undone together with the blanks before it.
  return !IsBlank(typed) || IsBlank(insertion.bytes.back());
}

void UndoHistory::EndTypingRun() { typingRunOpen_ = false; }

bool UndoHistory::CanUndo() const { return position_ > 0; }

bool UndoHistory::CanRedo() const { return position_ < RecordCount(); }

const UndoRecord* UndoHistory::Undo() {
  if (!CanUndo()) return nullptr;
  --position_;
  modified_ = position_ != savedPosition_;
  typingRunOpen_ = false;
  return &records_[position_];
}

const UndoRecord* UndoHistory::Redo() {
  if (!CanRedo()) return nullptr;
  ++position_;
  modified_ = position_ != savedPosition_;
  typingRunOpen_ = false;
  return &records_[position_ - 1];
}

void UndoHistory::RemoveNewest() {
  if (records_.empty()) return;
  records_.pop_back();
  if (position_ > RecordCount()) position_ = RecordCount();
  if (savedPosition_ && *savedPosition_ > RecordCount()) savedPosition_.reset();
  typingRunOpen_ = false;
}

void UndoHistory::Clear() {
  records_.clear();
  position_ = 0;
  savedPosition_ = 0;
  modified_ = false;
  typingRunOpen_ = false;
}

int UndoHistory::RecordCount() const { return static_cast<int>(records_.size()); }

void UndoHistory::MarkSaved() {
  savedPosition_ = position_;
  modified_ = false;
  // Typing after a store must not merge into the stored record, or undo could not return there.
  typingRunOpen_ = false;
}

void UndoHistory::SetModified() { modified_ = true; }

bool UndoHistory::IsTextModified() const { return modified_; }

}  // namespace platform
