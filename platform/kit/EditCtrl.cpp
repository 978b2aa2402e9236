#include "EditCtrl.h"

#include <QScrollBar>
#include <algorithm>

#include "QtColor.h"
#include "TextFilter.h"

namespace platform {

namespace {

bool IsBlank(char byte) { return byte == ' ' || byte == '\t'; }

}  // namespace

EditCtrl::EditCtrl(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setAutoFillBackground(false);
  setFrameShape(QFrame::NoFrame);
  verticalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setSingleStep(1);

  QFont fixed(QStringLiteral("Monospace"));
  fixed.setStyleHint(QFont::TypeWriter);
  fixed.setFixedPitch(true);
  if (QWidget::font().pointSizeF() > 0) fixed.setPointSizeF(QWidget::font().pointSizeF());
  font_ = fixed;
  UpdateSelectionColors();

  caretBlink_.callOnTimeout(this, [this] {
    caretShown_ = !caretShown_;
    if (!printing_)
      viewport()->update(QRect(PointFromOffset(caret_), QSize(maxCharWidth_ + 2, lineHeight_)));
  });
  dragScroll_.setInterval(50);
  dragScroll_.callOnTimeout(this, &EditCtrl::AutoScrollDuringDrag);

  MeasureFont();
  UpdateLayout();
}

EditCtrl::~EditCtrl() = default;

// ---- Changes and undo steps

void EditCtrl::Apply(const TextChange& change, int caretAfter) {
  const int row = text_.RowOfOffset(change.offset);
  const int rowsBefore = text_.LastRowIndex();
  const bool atRowStart = change.offset == text_.RowStartOffset(row);
  const bool endsAtRowStart = change.kind == TextChange::Kind::Erasure &&
                              change.End() == text_.LineStartOffset(change.End());
  change.ApplyTo(text_);
  // Whatever was selected has gone or moved: a change ends the selection, and an operation
  // that keeps one selects it again afterwards.
  ClearSelection();
  // Markers stay with the text of their rows.
  const int rowDelta = text_.LastRowIndex() - rowsBefore;
  if (rowDelta > 0) markers_.RowsInserted(row, rowDelta, atRowStart);
  if (rowDelta < 0) markers_.RowsErased(row, -rowDelta, atRowStart && endsAtRowStart);
  caret_ = std::clamp(caretAfter, 0, text_.Length());
  preferredX_ = -1;
  AfterTextChange(row, rowsBefore, change);
  NotifyTextChanged(change.offset, change.bytes, change.kind == TextChange::Kind::Insertion);
  emit caretMoved();
}

UndoRecord EditCtrl::BeginStep() const {
  UndoRecord step;
  step.caretBefore = caret_;
  return step;
}

void EditCtrl::ApplyInStep(UndoRecord& step, TextChange change, int caretAfter) {
  // The change is reported before its record is added, and whoever hears of it must already
  // see the control modified.
  undo_.SetModified();
  Apply(change, caretAfter);
  step.changes.push_back(std::move(change));
}

void EditCtrl::CommitStep(UndoRecord step) {
  if (step.changes.empty()) return;
  step.caretAfter = caret_;
  undo_.Add(std::move(step));
}

void EditCtrl::EraseSelectionInStep(UndoRecord& step) {
  if (!HasSelection()) {
    ClearSelection();
    return;
  }
  const int from = std::min(selStart_, selEnd_);
  const int to = std::max(selStart_, selEnd_);
  ClearSelection();
  ApplyInStep(step, TextChange::Erasure(from, text_.Substring(from, to)), from);
}

void EditCtrl::InsertFilteredInStep(UndoRecord& step, std::string_view bytes) {
  const std::string filtered = InsertionFilter(bytes);
  if (filtered.empty()) return;
  const int at = caret_;
  const int end = at + static_cast<int>(filtered.size());
  ApplyInStep(step, TextChange::Insertion(at, filtered), end);
  const int lineStart = text_.LineStartOffset(end);
  if (text_.LineEndOffset(end) - lineStart >= MaxLineLength) {
    TextChange lineBreak = LineBreakAt(lineStart + MaxLineLength - 1);
    const int caretAfter =
        end >= lineBreak.offset ? end + static_cast<int>(lineBreak.bytes.size()) : end;
    ApplyInStep(step, std::move(lineBreak), caretAfter);
  }
}

std::string EditCtrl::LeadingBlanks(int offset, int limit) const {
  const int start = text_.LineStartOffset(offset);
  const int end = limit < 0 ? text_.LineEndOffset(offset) : limit;
  int blanksEnd = start;
  while (blanksEnd < end && IsBlank(text_.CharAt(blanksEnd))) ++blanksEnd;
  return text_.Substring(start, blanksEnd);
}

TextChange EditCtrl::LineBreakAt(int at) const {
  return TextChange::Insertion(at, "\n" + LeadingBlanks(at));
}

void EditCtrl::ClearSelection() {
  selStart_ = -1;
  selEnd_ = -1;
}

void EditCtrl::Redraw(bool redraw) {
  if (!redraw) return;
  EnsureCaretVisible();
  InvalidateTextArea();
}

// ---- Loading and inserting

void EditCtrl::SetText(std::string_view bytes) {
  caret_ = 0;
  ClearSelection();
  preferredX_ = -1;
  const std::string filtered = InsertionFilter(CutAtNul(bytes));
  text_.Assign(filtered);
  markers_.Clear();
  scrollOffsetVert_ = 0;
  scrollOffsetHorz_ = 0;
  RecomputeLongestRow();
  UpdateLayout();
  if (marginShown_) SetLineNumberMargin(true, marginMinWidth_);
  NotifyTextChanged(0, filtered, true);
  undo_.Clear();
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  EnsureCaretVisible();
  viewport()->update();
  emit caretMoved();
}

int EditCtrl::InsertText(std::string_view bytes, int offset, bool redraw) {
  ClearSelection();
  if (offset >= 0) caret_ = std::clamp(offset, 0, text_.Length());
  UndoRecord step = BeginStep();
  InsertFilteredInStep(step, bytes);
  CommitStep(std::move(step));
  Redraw(redraw);
  return caret_;
}

void EditCtrl::InsertCharAtCaret(char byte, bool redraw) {
  if (byte == '\r' || byte == '\0') return;
  ClearSelection();
  UndoRecord step = BeginStep();
  ApplyInStep(step, TextChange::Insertion(caret_, std::string_view(&byte, 1)), caret_ + 1);
  CommitStep(std::move(step));
  Redraw(redraw);
}

void EditCtrl::DeleteTextRange(int from, int to, bool redraw) {
  from = std::clamp(from, 0, text_.Length());
  to = std::clamp(to, 0, text_.Length());
  if (from > to) std::swap(from, to);
  if (from == to) return;
  ClearSelection();
  UndoRecord step = BeginStep();
  ApplyInStep(step, TextChange::Erasure(from, text_.Substring(from, to)), from);
  CommitStep(std::move(step));
  Redraw(redraw);
}

// ---- Typing

void EditCtrl::TypeChar(char byte) {
  const int rowBefore = CaretRow();
  const int rowsBefore = text_.LastRowIndex();
  if (HasSelection()) {
    UndoRecord step = BeginStep();
    EraseSelectionInStep(step);
    ApplyInStep(step, TextChange::Insertion(caret_, std::string_view(&byte, 1)), caret_ + 1);
    CommitStep(std::move(step));
    EnsureCaretVisible();
    InvalidateTextArea();
    return;
  }
  ClearSelection();
  const bool overwrites = overwrite_ && caret_ < text_.Length() && text_.CharAt(caret_) != '\n';
  if (RowWidthInColumns(CaretRow()) >= MaxLineLength - 1) {
    // The row is full: break it at the caret first, then type on the new row.
    UndoRecord step = BeginStep();
    TextChange lineBreak = LineBreakAt(caret_);
    ApplyInStep(step, lineBreak, lineBreak.End());
    if (overwrites) {
      ApplyInStep(step, TextChange::Erasure(caret_, std::string(1, text_.CharAt(caret_))), caret_);
    }
    ApplyInStep(step, TextChange::Insertion(caret_, std::string_view(&byte, 1)), caret_ + 1);
    CommitStep(std::move(step));
  } else {
    const std::string overwritten =
        overwrites ? std::string(1, text_.CharAt(caret_)) : std::string();
    const int at = caret_;
    undo_.AddTyped(at, byte, overwritten);
    if (overwrites) Apply(TextChange::Erasure(at, overwritten), at);
    Apply(TextChange::Insertion(at, std::string_view(&byte, 1)), at + 1);
  }
  EnsureCaretVisible();
  if (text_.LastRowIndex() != rowsBefore) {
    InvalidateTextArea();
  } else {
    RepaintAfterTyping(rowBefore);
  }
}

void EditCtrl::InsertNewLine() {
  UndoRecord step = BeginStep();
  EraseSelectionInStep(step);
  TextChange newLine = TextChange::Insertion(caret_, "\n" + LeadingBlanks(caret_, caret_));
  const int end = newLine.End();
  ApplyInStep(step, std::move(newLine), end);
  CommitStep(std::move(step));
  EnsureCaretVisible();
  InvalidateTextArea();
}

void EditCtrl::IndentSelectedRows(bool unindent) {
  const bool selected = HasSelection();
  const bool caretAtStart = selected && caret_ == std::min(selStart_, selEnd_);
  const int from = selected ? std::min(selStart_, selEnd_) : caret_;
  const int to = selected ? std::max(selStart_, selEnd_) : caret_;
  const int firstRow = text_.RowOfOffset(from);
  int lastRow = text_.RowOfOffset(to);
  // A selection that ends at the start of a row does not take that row along.
  const bool endsAtRowStart = lastRow > firstRow && text_.RowStartOffset(lastRow) == to;
  if (endsAtRowStart) --lastRow;

  UndoRecord step = BeginStep();
  int caret = caret_;
  for (int row = firstRow; row <= lastRow; ++row) {
    const int start = text_.RowStartOffset(row);
    const int end = text_.RowEndOffset(row);
    if (!unindent) {
      if (start == end && selected) continue;  // empty rows stay empty
      if (caret >= start) ++caret;
      ApplyInStep(step, TextChange::Insertion(start, "\t"), caret);
      continue;
    }
    int removed = 0;
    if (start < end && text_.CharAt(start) == '\t') {
      removed = 1;
    } else {
      while (removed < TabSize && start + removed < end && text_.CharAt(start + removed) == ' ') {
        ++removed;
      }
    }
    if (removed == 0) continue;
    if (caret > start) caret -= std::min(removed, caret - start);
    ApplyInStep(step, TextChange::Erasure(start, text_.Substring(start, start + removed)), caret);
  }
  CommitStep(std::move(step));

  if (selected) {
    // Keep the whole rows selected, so that Tab and Shift+Tab can be pressed again.
    const int selFrom = text_.RowStartOffset(firstRow);
    const int selTo =
        endsAtRowStart ? text_.RowStartOffset(lastRow + 1) : text_.RowEndOffset(lastRow);
    if (caretAtStart) {
      SetSel(selTo, selFrom);
    } else {
      SetSel(selFrom, selTo);
    }
  }
  EnsureCaretVisible();
  InvalidateTextArea();
}

void EditCtrl::DeleteBackward(bool wholeWord) {
  UndoRecord step = BeginStep();
  if (HasSelection()) {
    EraseSelectionInStep(step);
  } else if (caret_ > 0) {
    const int from = wholeWord ? WordStartBefore(caret_) : caret_ - 1;
    ApplyInStep(step, TextChange::Erasure(from, text_.Substring(from, caret_)), from);
  }
  CommitStep(std::move(step));
  EnsureCaretVisible();
  InvalidateTextArea();
}

void EditCtrl::DeleteForward(bool wholeWord) {
  UndoRecord step = BeginStep();
  if (HasSelection()) {
    EraseSelectionInStep(step);
  } else if (caret_ < text_.Length()) {
    const int to = wholeWord ? WordEndAfter(caret_) : caret_ + 1;
    ApplyInStep(step, TextChange::Erasure(caret_, text_.Substring(caret_, to)), caret_);
  }
  CommitStep(std::move(step));
  EnsureCaretVisible();
  InvalidateTextArea();
}

// ---- Undo

bool EditCtrl::Undo() {
  const UndoRecord* record = undo_.Undo();
  if (record == nullptr) return false;
  ApplyUndoRecord(*record, true);
  return true;
}

bool EditCtrl::Redo() {
  const UndoRecord* record = undo_.Redo();
  if (record == nullptr) return false;
  ApplyUndoRecord(*record, false);
  return true;
}

void EditCtrl::ApplyUndoRecord(const UndoRecord& record, bool undo) {
  // A copy, because whoever hears of the changes may change the history the record lives in.
  const std::vector<TextChange> changes = undo ? record.UndoChanges() : record.changes;
  const int caret = undo ? record.caretBefore : record.caretAfter;
  ClearSelection();
  for (const TextChange& change : changes) {
    Apply(change, change.kind == TextChange::Kind::Insertion ? change.End() : change.offset);
  }
  caret_ = std::clamp(caret, 0, text_.Length());
  preferredX_ = -1;
  EnsureCaretVisible();
  InvalidateTextArea();
  emit caretMoved();
}

// ---- Caret and selection

void EditCtrl::MoveCaretToOffset(int offset, bool select) {
  offset = std::clamp(offset, 0, text_.Length());
  const int anchor = HasSelection() ? selStart_ : caret_;
  if (select && offset != anchor) {
    selStart_ = anchor;
    selEnd_ = offset;
  } else {
    // Moved back to its anchor, the selection is empty and ends.
    ClearSelection();
  }
  if (caret_ != offset) undo_.EndTypingRun();
  caret_ = offset;
  EnsureCaretVisible();
  viewport()->update();
  RestartCaretBlink();
  emit caretMoved();
}

void EditCtrl::SetSel(int anchor, int end) {
  if (anchor < 0 || end < 0) {
    ClearSelection();
  } else {
    selStart_ = std::clamp(anchor, 0, text_.Length());
    selEnd_ = std::clamp(end, 0, text_.Length());
    caret_ = selEnd_;
    // An empty selection is none: no anchor is left behind to select from later.
    if (selStart_ == selEnd_) ClearSelection();
    undo_.EndTypingRun();
  }
  EnsureCaretVisible();
  viewport()->update();
  emit caretMoved();
}

void EditCtrl::SelectAll() { SetSel(0, text_.Length()); }

std::string EditCtrl::GetSelectedText() const {
  if (!HasSelection()) return {};
  return text_.Substring(std::min(selStart_, selEnd_), std::max(selStart_, selEnd_));
}

bool EditCtrl::IsOffsetSelected(int offset) const {
  return HasSelection() && offset >= std::min(selStart_, selEnd_) &&
         offset < std::max(selStart_, selEnd_);
}

void EditCtrl::SetOverwriteMode(bool overwrite) {
  overwrite_ = overwrite;
  viewport()->update();
}

int EditCtrl::ColumnOfOffset(int offset) const {
  int column = 0;
  for (int at = text_.LineStartOffset(offset); at < offset; ++at) {
    column = text_.CharAt(at) == '\t' ? (column / TabSize + 1) * TabSize : column + 1;
  }
  return column;
}

int EditCtrl::RowWidthInColumns(int row) const { return ColumnOfOffset(text_.RowEndOffset(row)); }

// ---- Colours

ColorRef EditCtrl::GetEffectiveTextColor() const {
  return ResolveColor(EditTextColor, FromQColor(palette().color(QPalette::Active, QPalette::Text)));
}

ColorRef EditCtrl::GetEffectiveBackColor() const {
  return ResolveColor(EditBackColor, FromQColor(palette().color(QPalette::Active, QPalette::Base)));
}

ColorRef EditCtrl::GetEffectiveLineNumberBackColor() const {
  return ResolveColor(LineNumberBackColor,
                      FromQColor(palette().color(QPalette::Active, QPalette::Midlight)));
}

bool EditCtrl::AddColorBlock(std::string_view open, std::string_view close, bool wholeText,
                             ColorRef textColor, ColorRef backColor, bool ignoreCase) {
  return colorTables_.AddColorBlock(open, close, wholeText, textColor, backColor, ignoreCase);
}

void EditCtrl::AddKeywordColor(std::string_view word, ColorRef textColor, ColorRef backColor,
                               bool caseSensitive) {
  colorTables_.AddKeywordColor(word, textColor, backColor, caseSensitive);
}

// ---- Hooks

void EditCtrl::NotifyTextChanged(int, const std::string&, bool) { emit editChanged(); }

void EditCtrl::AppendColorAreas(std::vector<ColorArea>&, int, int) {}

}  // namespace platform
