/*
 * A Qt scroll-area text control whose text is owned by model_ and whose view state (caret,
 * selection, scroll, font metrics) is kept here. The editing methods call model_.Apply inside an
 * EditModel::Step taken with the caret before the edit, giving each change the caret it should
 * leave. OnModelTextChanged, connected to the model's textChanged signal, then places that caret,
 * ends the selection, tells blockCheckpoints_ where the text changed, and runs the AfterTextChange
 * and NotifyTextChanged hooks. Colour blocks go to both colorTables_ and blockCheckpoints_, which
 * must be cleared whenever the block set changes.
 */
#include "EditCtrl.h"

#include <QScrollBar>
#include <algorithm>

#include "TextFilter.h"
#include "draw/QtColor.h"

namespace platform {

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
  // QFont::pointSizeF() is -1 when the widget font was sized in pixels, so the fixed font then
  // keeps its own default size.
  if (QWidget::font().pointSizeF() > 0) fixed.setPointSizeF(QWidget::font().pointSizeF());
  font_ = fixed;
  UpdateSelectionColors();

  connect(&model_, &EditModel::textChanged, this, &EditCtrl::OnModelTextChanged);

  // Each tick only flips caretShown_ and repaints a one-line rectangle at the caret, maxCharWidth_
  // + 2 wide, and never while printing_ is set.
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

// ---- Changes

void EditCtrl::OnModelTextChanged(const TextChange& change, int rowsBefore, int caretAfter) {
  // Whatever was selected has gone or moved: a change ends the selection, and an operation
  // that keeps one selects it again afterwards.
  ClearSelection();
  // caretAfter is clamped to the text, so a caretAfter of 12 on a text of length 10 puts the caret
  // at 10.
  caret_ = std::clamp(caretAfter, 0, text_.Length());
  preferredX_ = -1;
  // The checkpoints drop every place after offset - LongestOpening() + 1. A change at 100 with a
  // longest opening of 2 keeps the places at or before 99. A revision that is not exactly one past
  // the last one they saw forgets every place.
  blockCheckpoints_.TextChangedAt(change.offset, model_.Revision());
  AfterTextChange(text_.RowOfOffset(change.offset), rowsBefore, change);
  // The kind of change decides whether the hook is told of an insertion or an erasure.
  NotifyTextChanged(change.offset, change.bytes, change.kind == TextChange::Kind::Insertion);
  emit caretMoved();
}

// Must run inside an open Step. Without a selection it only clears the anchor; otherwise it erases
// the range from the lower to the higher end and leaves the caret at the lower end.
void EditCtrl::EraseSelectionInStep() {
  if (!HasSelection()) {
    ClearSelection();
    return;
  }
  const int from = std::min(selStart_, selEnd_);
  const int to = std::max(selStart_, selEnd_);
  model_.Apply(TextChange::Erasure(from, text_.Substring(from, to)), from);
}

// A filtered result that is empty inserts nothing. When the line holding the insertion's end
// reaches MaxLineLength bytes, one line break is added at lineStart + MaxLineLength - 1. A caret
// at or after that break moves on by the break's length.
void EditCtrl::InsertFilteredInStep(std::string_view bytes) {
  const std::string filtered = InsertionFilter(bytes);
  if (filtered.empty()) return;
  const int at = caret_;
  const int end = at + static_cast<int>(filtered.size());
  model_.Apply(TextChange::Insertion(at, filtered), end);
  const int lineStart = text_.LineStartOffset(end);
  if (text_.LineEndOffset(end) - lineStart >= MaxLineLength) {
    TextChange lineBreak = LineBreakAt(lineStart + MaxLineLength - 1);
    const int caretAfter =
        end >= lineBreak.offset ? end + static_cast<int>(lineBreak.bytes.size()) : end;
    model_.Apply(std::move(lineBreak), caretAfter);
  }
}

// Returns the blanks from the line's start, stopping at the first non-blank or at `limit`. A
// negative limit means the line's end, and limit = caret copies only the blanks before the caret.
std::string EditCtrl::LeadingBlanks(int offset, int limit) const {
  const int start = text_.LineStartOffset(offset);
  const int end = limit < 0 ? text_.LineEndOffset(offset) : limit;
  int blanksEnd = start;
  while (blanksEnd < end && IsBlank(text_.CharAt(blanksEnd))) ++blanksEnd;
  return text_.Substring(start, blanksEnd);
}

// The new row takes the line's indent only when, with it, the row still has as many columns
// free as the indent takes. Each copy of an indent is then followed by at least as many typed
// characters before that row is full again, and an indent that would (nearly) fill the new row
// is left behind: typing on at a long row can never add row after row of copied indents.
TextChange EditCtrl::LineBreakAt(int at, std::string_view typed, bool replacesNext) const {
  std::string indent = LeadingBlanks(at);
  int indentColumns = 0;
  for (const char byte : indent) indentColumns = NextColumn(indentColumns, byte, TabSize);
  // rowColumns counts the new row: the indent, the typed text, then the rest of the line from
  // `at`, skipping the byte at `at` when it is about to be overwritten.
  int rowColumns = indentColumns;
  for (const char byte : typed) rowColumns = NextColumn(rowColumns, byte, TabSize);
  const int lineEnd = text_.LineEndOffset(at);
  for (int moved = replacesNext ? at + 1 : at; moved < lineEnd; ++moved)
    rowColumns = NextColumn(rowColumns, text_.CharAt(moved), TabSize);
  // The indent is kept only while the row plus another indent's width stays within MaxLineLength -
  // 1 columns.
  if (rowColumns + indentColumns > MaxLineLength - 1) indent.clear();
  return TextChange::Insertion(at, "\n" + indent);
}

void EditCtrl::ClearSelection() {
  selStart_ = -1;
  selEnd_ = -1;
}

// With redraw false, neither the caret is scrolled into view nor the text repainted.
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
  // The bytes are cut at the first NUL before filtering, and the hook is told that the whole
  // filtered text was inserted at 0.
  const std::string filtered = InsertionFilter(CutAtNul(bytes));
  model_.Load(filtered);
  scrollOffsetVert_ = 0;
  scrollOffsetHorz_ = 0;
  RecomputeLongestRow();
  UpdateLayout();
  if (marginShown_) SetLineNumberMargin(true, marginMinWidth_);
  NotifyTextChanged(0, filtered, true);
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  EnsureCaretVisible();
  viewport()->update();
  emit caretMoved();
}

// A negative offset inserts at the current caret. The return value is the caret after the
// insertion and any line break it caused.
int EditCtrl::InsertText(std::string_view bytes, int offset, bool redraw) {
  ClearSelection();
  if (offset >= 0) caret_ = std::clamp(offset, 0, text_.Length());
  {
    const EditModel::Step step(model_, caret_);
    InsertFilteredInStep(bytes);
  }
  Redraw(redraw);
  return caret_;
}

void EditCtrl::InsertCharAtCaret(char byte, bool redraw) {
  // Carriage returns and NULs are dropped. Other bytes go in unfiltered, unlike in InsertText.
  if (byte == '\r' || byte == '\0') return;
  ClearSelection();
  {
    const EditModel::Step step(model_, caret_);
    model_.Apply(TextChange::Insertion(caret_, std::string_view(&byte, 1)), caret_ + 1);
  }
  Redraw(redraw);
}

void EditCtrl::DeleteTextRange(int from, int to, bool redraw) {
  from = std::clamp(from, 0, text_.Length());
  to = std::clamp(to, 0, text_.Length());
  if (from > to) std::swap(from, to);
  // An empty range changes nothing and leaves the selection as it was.
  if (from == to) return;
  ClearSelection();
  {
    const EditModel::Step step(model_, caret_);
    model_.Apply(TextChange::Erasure(from, text_.Substring(from, to)), from);
  }
  Redraw(redraw);
}

// ---- Typing

void EditCtrl::TypeChar(char byte) {
  const int rowBefore = CaretRow();
  const int rowsBefore = text_.LastRowIndex();
  // A selection is replaced by the byte within one step, without the overwrite or row-length
  // rules.
  if (HasSelection()) {
    {
      const EditModel::Step step(model_, caret_);
      EraseSelectionInStep();
      model_.Apply(TextChange::Insertion(caret_, std::string_view(&byte, 1)), caret_ + 1);
    }
    EnsureCaretVisible();
    InvalidateTextArea();
    return;
  }
  ClearSelection();
  // Overwriting stops at a line feed and at the text's end, so it never joins two lines.
  const bool overwrites = overwrite_ && caret_ < text_.Length() && text_.CharAt(caret_) != '\n';
  // Breaking, erasing the overwritten byte and inserting all share one step. After the break, the
  // byte at the caret is the one that was under it before.
  if (RowWidthInColumns(CaretRow()) >= MaxLineLength - 1) {
    // The row is full: break it at the caret first, then type on the new row.
    const EditModel::Step step(model_, caret_);
    TextChange lineBreak = LineBreakAt(caret_, std::string_view(&byte, 1), overwrites);
    const int afterBreak = lineBreak.End();
    model_.Apply(std::move(lineBreak), afterBreak);
    if (overwrites) {
      model_.Apply(TextChange::Erasure(caret_, std::string(1, text_.CharAt(caret_))), caret_);
    }
    model_.Apply(TextChange::Insertion(caret_, std::string_view(&byte, 1)), caret_ + 1);
  } else {
    model_.Type(caret_, byte, overwrites);
  }
  EnsureCaretVisible();
  // A change in the number of rows shifts every row below, so only then is the whole text area
  // repainted.
  if (text_.LastRowIndex() != rowsBefore) {
    InvalidateTextArea();
  } else {
    RepaintAfterTyping(rowBefore);
  }
}

void EditCtrl::InsertNewLine() {
  {
    const EditModel::Step step(model_, caret_);
    EraseSelectionInStep();
    // The copied indent stops at the caret, so Enter pressed inside an indent copies only the part
    // before it.
    TextChange newLine = TextChange::Insertion(caret_, "\n" + LeadingBlanks(caret_, caret_));
    const int end = newLine.End();
    model_.Apply(std::move(newLine), end);
  }
  EnsureCaretVisible();
  InvalidateTextArea();
}

void EditCtrl::IndentSelectedRows(bool unindent) {
  const bool selected = HasSelection();
  const bool caretAtStart = selected && caret_ == std::min(selStart_, selEnd_);
  const int from = selected ? std::min(selStart_, selEnd_) : caret_;
  const int to = selected ? std::max(selStart_, selEnd_) : caret_;
  // Without a selection, the caret's row alone is indented, and an empty row gets a tab as well.
  const int firstRow = text_.RowOfOffset(from);
  int lastRow = text_.RowOfOffset(to);
  // A selection that ends at the start of a row does not take that row along.
  const bool endsAtRowStart = lastRow > firstRow && text_.RowStartOffset(lastRow) == to;
  if (endsAtRowStart) --lastRow;

  {
    const EditModel::Step step(model_, caret_);
    int caret = caret_;
    for (int row = firstRow; row <= lastRow; ++row) {
      const int start = text_.RowStartOffset(row);
      const int end = text_.RowEndOffset(row);
      if (!unindent) {
        if (start == end && selected) continue;  // empty rows stay empty
        // A tab inserted at a row's start moves a caret at or after that start one byte on.
        if (caret >= start) ++caret;
        model_.Apply(TextChange::Insertion(start, "\t"), caret);
        continue;
      }
      int removed = 0;
      // Unindenting removes one leading tab, or else up to TabSize leading spaces.
      if (start < end && text_.CharAt(start) == '\t') {
        removed = 1;
      } else {
        while (removed < TabSize && start + removed < end && text_.CharAt(start + removed) == ' ') {
          ++removed;
        }
      }
      if (removed == 0) continue;
      // The caret moves back by the bytes removed but never before the row's start: caret start +
      // 2 with 4 spaces removed lands on start.
      if (caret > start) caret -= std::min(removed, caret - start);
      model_.Apply(TextChange::Erasure(start, text_.Substring(start, start + removed)), caret);
    }
  }

  if (selected) {
    // Keep the whole rows selected, so that Tab and Shift+Tab can be pressed again.
    const int selFrom = text_.RowStartOffset(firstRow);
    const int selTo =
        endsAtRowStart ? text_.RowStartOffset(lastRow + 1) : text_.RowEndOffset(lastRow);
    // The caret stays at the end of the selection where it was before.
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
  {
    const EditModel::Step step(model_, caret_);
    if (HasSelection()) {
      EraseSelectionInStep();
    } else if (caret_ > 0) {
      // With wholeWord, the erasure starts at WordStartBefore(caret_); the caret goes to where the
      // erased text began.
      const int from = wholeWord ? WordStartBefore(caret_) : caret_ - 1;
      model_.Apply(TextChange::Erasure(from, text_.Substring(from, caret_)), from);
    }
  }
  EnsureCaretVisible();
  InvalidateTextArea();
}

void EditCtrl::DeleteForward(bool wholeWord) {
  {
    const EditModel::Step step(model_, caret_);
    if (HasSelection()) {
      EraseSelectionInStep();
    } else if (caret_ < text_.Length()) {
      // With wholeWord, the erasure runs to WordEndAfter(caret_); the caret stays put.
      const int to = wholeWord ? WordEndAfter(caret_) : caret_ + 1;
      model_.Apply(TextChange::Erasure(caret_, text_.Substring(caret_, to)), caret_);
    }
  }
  EnsureCaretVisible();
  InvalidateTextArea();
}

// ---- Undo

bool EditCtrl::Undo() { return PlaceCaretAfterUndo(model_.Undo()); }

bool EditCtrl::Redo() { return PlaceCaretAfterUndo(model_.Redo()); }

// An empty optional means nothing was undone or redone: false, with nothing moved or repainted.
bool EditCtrl::PlaceCaretAfterUndo(std::optional<int> caret) {
  if (!caret) return false;
  caret_ = std::clamp(*caret, 0, text_.Length());
  preferredX_ = -1;
  EnsureCaretVisible();
  InvalidateTextArea();
  emit caretMoved();
  return true;
}

// ---- Caret and selection

void EditCtrl::MoveCaretToOffset(int offset, bool select) {
  offset = std::clamp(offset, 0, text_.Length());
  // A selection extends from its existing anchor, otherwise from the caret.
  const int anchor = HasSelection() ? selStart_ : caret_;
  if (select && offset != anchor) {
    selStart_ = anchor;
    selEnd_ = offset;
  } else {
    // Moved back to its anchor, the selection is empty and ends.
    ClearSelection();
  }
  // Any caret move ends the model's current typing run.
  if (caret_ != offset) model_.EndTypingRun();
  caret_ = offset;
  EnsureCaretVisible();
  viewport()->update();
  RestartCaretBlink();
  emit caretMoved();
}

void EditCtrl::SetSel(int anchor, int end) {
  // A negative end removes the selection and keeps the caret where it is.
  if (anchor < 0 || end < 0) {
    ClearSelection();
  } else {
    selStart_ = std::clamp(anchor, 0, text_.Length());
    selEnd_ = std::clamp(end, 0, text_.Length());
    caret_ = selEnd_;
    // An empty selection is none: no anchor is left behind to select from later.
    if (selStart_ == selEnd_) ClearSelection();
    model_.EndTypingRun();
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
  // The higher end is excluded, matching GetSelectedText.
  return HasSelection() && offset >= std::min(selStart_, selEnd_) &&
         offset < std::max(selStart_, selEnd_);
}

void EditCtrl::SetOverwriteMode(bool overwrite) {
  overwrite_ = overwrite;
  viewport()->update();
}

// Columns are counted from the line's start, with each byte advanced through NextColumn and
// TabSize, so tabs count as their expanded width.
int EditCtrl::ColumnOfOffset(int offset) const {
  int column = 0;
  for (int at = text_.LineStartOffset(offset); at < offset; ++at) {
    column = NextColumn(column, text_.CharAt(at), TabSize);
  }
  return column;
}

int EditCtrl::RowWidthInColumns(int row) const { return ColumnOfOffset(text_.RowEndOffset(row)); }

// ---- Colours

ColorRef EditCtrl::GetEffectiveTextColor() const {
  // kDefaultColor resolves to the palette's active colour of the matching role.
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
  // The places found for the old blocks are forgotten even when the new block is refused for an
  // empty opening string.
  blockCheckpoints_.Clear();
  return colorTables_.AddColorBlock(open, close, wholeText, textColor, backColor, ignoreCase);
}

void EditCtrl::AddKeywordColor(std::string_view word, ColorRef textColor, ColorRef backColor,
                               bool caseSensitive) {
  colorTables_.AddKeywordColor(word, textColor, backColor, caseSensitive);
}

// ---- Hooks

void EditCtrl::NotifyTextChanged(int, const std::string&, bool) { emit editChanged(); }

// The default hook adds no areas of its own.
void EditCtrl::AppendColorAreas(std::vector<ColorArea>&, int, int) {}

}  // namespace platform
