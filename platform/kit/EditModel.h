#pragma once
// The text being edited and what changes with it, beneath the edit control: the text buffer,
// the undo history with the modified state, the row markers, the grouping of changes into
// steps and the merging of typed characters. Every change of the text passes through one place
// here: the markers follow their rows, the revision counts up and the listeners hear of the
// change. When the outermost step ends they hear once that it is complete, so that one edit
// costs them one reaction, however many changes it made. No widgets: the edit control is a
// view of a model, and a model can be driven and tested without one.

#include <QObject>
#include <cstdint>
#include <optional>
#include <string_view>

#include "RowMarkers.h"
#include "TextBuffer.h"
#include "TextChange.h"
#include "UndoHistory.h"

namespace platform {

class EditModel : public QObject {
  Q_OBJECT

 public:
  EditModel() = default;

  const TextBuffer& Text() const { return text_; }
  // Counts the changes of the text: while it stays the same, so does the text.
  std::uint64_t Revision() const { return revision_; }

  // ---- Steps
  // The changes made from BeginStep to the matching EndStep are undone and redone as one, and
  // the listeners hear stepCompleted once after the outermost EndStep when anything changed.
  // Steps nest; the outermost one's caret before counts.
  void BeginStep(int caretBefore);
  void EndStep();
  // A step for the length of a scope.
  class Step {
   public:
    Step(EditModel& model, int caretBefore) : model_(model) { model_.BeginStep(caretBefore); }
    ~Step() { model_.EndStep(); }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    EditModel& model_;
  };

  // ---- Changes
  // Makes the change as part of the open step; `caretAfter` is where it leaves the caret.
  // Inserted bytes hold no CR and no NUL (the control's insertion filter sees to that).
  void Apply(TextChange change, int caretAfter);
  // One typed byte at the caret's offset, with `overwrite` replacing the byte there (the caller
  // knows there is one, and no LF), as a step of its own whose record a continued run of
  // typing merges into (UndoHistory::AddTyped). Never inside another step.
  void Type(int offset, char byte, bool overwrite);
  // Replaces the whole text without an undo record, as loading a file does: the history is
  // emptied, the markers go, and the text counts as stored.
  void Load(std::string_view bytes);

  // ---- Undo
  bool CanUndo() const { return history_.CanUndo(); }
  bool CanRedo() const { return history_.CanRedo(); }
  // Takes back the newest step (or makes the next undone one again) as one step, and returns
  // where the caret goes; none when there is nothing to take back (or to make again).
  std::optional<int> Undo();
  std::optional<int> Redo();
  // Drops the newest record; the text stays as it is.
  void RemoveNewestRecord() { history_.RemoveNewest(); }
  int RecordCount() const { return history_.RecordCount(); }
  // The next typed byte starts a record of its own.
  void EndTypingRun() { history_.EndTypingRun(); }

  // ---- Modified state
  bool IsModified() const { return modified_; }
  // The text as it now is has been stored (see UndoHistory::MarkSaved).
  void MarkSaved();
  // Marks the text modified without a change.
  void SetModified();

  // ---- Row markers
  const RowMarkers& Markers() const { return markers_; }
  // Returns whether the row has the marker afterwards.
  bool ToggleMarker(int row, int type, int priority) {
    return markers_.Toggle(row, type, priority);
  }

 signals:
  // One change has been made. `rowsBefore` is the text's last row index before it. Listeners
  // must not change the text while they hear of a change.
  void textChanged(const platform::TextChange& change, int rowsBefore, int caretAfter);
  // The outermost step has ended after changing the text, or a text was loaded.
  void stepCompleted();
  // The modified state has flipped.
  void modifiedChanged(bool modified);

 private:
  enum class Recording { InStep, Elsewhere };
  // The one place where a change is made to the text and told; only Load replaces it whole.
  void Perform(TextChange change, int caretAfter, Recording recording);
  // Replays a record's changes, undoing or redoing it, as one step.
  int Replay(const UndoRecord& record, bool undo);
  // Tells the listeners when the history's modified state differs from the last one told.
  void FollowModifiedState();

  TextBuffer text_;
  UndoHistory history_;
  RowMarkers markers_;
  std::uint64_t revision_ = 0;
  bool modified_ = false;

  int stepDepth_ = 0;
  UndoRecord step_;  // the changes of the open step, to become one record
  bool stepChangedText_ = false;
  bool notifying_ = false;  // a change is being told; nothing may change the text now
};

}  // namespace platform
