/*
 * A plain model of the edit control's editing over a std::string, used as a reference for the
 * control's behaviour. Every edit opens a Step before touching the text; the Step snapshots the
 * text and caret and clears changed_. InsertAt and EraseAt then set changed_, and the Step's
 * destructor either pushes a whole-text record, widens the newest one for a merged typed
 * character, or, when nothing changed, leaves the history alone. Undo and Redo swap in those saved
 * texts, and typingOpen_, typedEnd_ and lastTyped_ decide which typed characters merge into one
 * record.
 */
#pragma once
// The edit control's editing rules written plainly over a std::string, for the random editing
// test to hold the control against: the text, the caret, the selection's anchor, the undo
// history as whole texts, the clipboard and overwrite mode. Moves of the caret are not
// modelled (the test takes the caret from the control); what a move does to the selection is.

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace kittest {

class PlainEditModel {
 public:
  static constexpr int kMaxLineLength = 2048;
  static constexpr int kTabSize = 4;
  static constexpr int kUndoCapacity = 300;

  std::string text;
  int caret = 0;
  int anchor = -1;  // -1: nothing selected
  bool overwrite = false;
  std::optional<std::string> clipboard;

  // ---- Loading and the shapes of inserted text

  static std::string InsertionFilter(std::string_view bytes) {
    std::string filtered;
    int column = 0;
    // Input stops at the first NUL and carriage returns are dropped. Column counts bytes, tabs
    // included as one, and a row that already holds 2047 bytes gets a line feed before its next
    // byte. For example, 2048 'x' become 2047 'x', a line feed and one 'x' at column 1.
    for (const char byte : bytes.substr(0, bytes.find('\0'))) {
      if (byte == '\r') continue;
      if (byte == '\n') {
        column = 0;
      } else if (column >= kMaxLineLength - 1) {
        filtered += '\n';
        column = 1;
      } else {
        ++column;
      }
      filtered += byte;
    }
    return filtered;
  }

  // Clears the history and the typing run, but keeps the clipboard and overwrite mode.
  void Load(std::string_view bytes) {
    text = InsertionFilter(bytes);
    caret = 0;
    anchor = -1;
    records_.clear();
    position_ = 0;
    typingOpen_ = false;
  }

  // ---- Rows and words

  int LineStart(int offset) const {
    // The search looks only at bytes before offset, so an offset just after a line feed is the
    // start of the next row.
    const std::size_t feed = offset == 0 ? std::string::npos : text.rfind('\n', offset - 1);
    return feed == std::string::npos ? 0 : static_cast<int>(feed) + 1;
  }
  int LineEnd(int offset) const {
    const std::size_t feed = text.find('\n', offset);
    return feed == std::string::npos ? Length() : static_cast<int>(feed);
  }
  int Length() const { return static_cast<int>(text.size()); }
  int RowCount() const { return static_cast<int>(std::ranges::count(text, '\n')) + 1; }
  // Each row is reached by skipping past the previous row's line feed. In "a\nb\nc", rows 0, 1 and
  // 2 start at 0, 2 and 4.
  int RowStart(int row) const {
    int start = 0;
    for (int r = 0; r < row; ++r) start = LineEnd(start) + 1;
    return start;
  }
  int RowOf(int offset) const {
    return static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
  }
  int RowWidthInColumns(int offset) const {
    int column = 0;
    for (int at = LineStart(offset); at < LineEnd(offset); ++at) {
      // A tab jumps to the next multiple of kTabSize. In "ab\t" the column goes 1, 2, then 4.
      column = text[at] == '\t' ? (column / kTabSize + 1) * kTabSize : column + 1;
    }
    return column;
  }
  std::string LeadingBlanks(int offset, int limit = -1) const {
    const int start = LineStart(offset);
    // NewLine passes the caret as the limit, so breaking inside an indent copies only the blanks
    // before the caret.
    const int end = limit < 0 ? LineEnd(offset) : limit;
    int blanksEnd = start;
    while (blanksEnd < end && IsBlank(text[blanksEnd])) ++blanksEnd;
    return text.substr(start, blanksEnd - start);
  }

  // A line feed and the line's indent, left out when the new row (indent, typed text, the
  // rest of the line) would keep fewer columns free than the indent takes.
  std::string LineBreak(int at, const std::string& typed, bool replacesNext) const {
    const std::string indent = LeadingBlanks(at);
    // A character being overwritten does not move to the new row, so it is left out of the width
    // check.
    const int movedFrom = replacesNext ? at + 1 : at;
    const std::string newRow =
        indent + typed + text.substr(movedFrom, std::max(0, LineEnd(at) - movedFrom));
    if (Columns(newRow) + Columns(indent) > kMaxLineLength - 1) return "\n";
    return "\n" + indent;
  }
  static int Columns(const std::string& row) {
    int column = 0;
    for (const char byte : row)
      column = byte == '\t' ? (column / kTabSize + 1) * kTabSize : column + 1;
    return column;
  }

  int WordEndAfter(int offset) const {
    // A word or punctuation run also takes the blanks after it, while a blank run stops at the
    // next non-blank. In "foo  bar", from 0 the end is 5. A line feed is a word of its own.
    if (offset >= Length()) return Length();
    const Class start = ClassOf(text[offset]);
    if (start == Class::LineFeed) return offset + 1;
    int at = offset;
    while (at < Length() && ClassOf(text[at]) == start) ++at;
    if (start != Class::Blank) {
      while (at < Length() && ClassOf(text[at]) == Class::Blank) ++at;
    }
    return at;
  }
  // Blanks are skipped leftward first, then one run of a single class, stopping after a line feed.
  // In "ab  " with the caret at 4, the start is 0.
  int WordStartBefore(int offset) const {
    int at = offset;
    if (at == 0) return 0;
    if (ClassOf(text[at - 1]) == Class::LineFeed) return at - 1;
    while (at > 0 && ClassOf(text[at - 1]) == Class::Blank) --at;
    if (at > 0 && ClassOf(text[at - 1]) != Class::LineFeed) {
      const Class word = ClassOf(text[at - 1]);
      while (at > 0 && ClassOf(text[at - 1]) == word) --at;
    }
    return at;
  }

  // ---- Selection

  bool HasSelection() const { return anchor >= 0; }
  // These two are only meaningful while HasSelection(). Otherwise the anchor of -1 would leak out.
  int SelFrom() const { return std::min(anchor, caret); }
  int SelTo() const { return std::max(anchor, caret); }
  std::string Selected() const {
    return HasSelection() ? text.substr(SelFrom(), SelTo() - SelFrom()) : std::string();
  }
  void Select(int from, int to) {
    // An empty range clears the selection. Every Select also ends the typing run.
    anchor = from == to ? -1 : from;
    caret = to;
    typingOpen_ = false;
  }
  // The caret went from `before` to `caret` by a move; with `extend` the selection follows it.
  void Moved(int before, bool extend) {
    // Extending from no selection anchors at the old caret, and a move back onto the anchor drops
    // the selection.
    if (extend && !HasSelection()) anchor = before;
    if (!extend || anchor == caret) anchor = -1;
    if (caret != before) typingOpen_ = false;
  }

  // ---- Edits

  void Type(char byte) {
    Step step(*this);
    if (HasSelection()) {
      EraseSelection();
      Insert(std::string(1, byte));
      return;
    }
    // Overwrite never replaces a line feed and never reaches past the end.
    const bool overwrites = overwrite && caret < Length() && text[caret] != '\n';
    // On a full row the byte goes after a line break and no typing run is opened, so the next
    // typed byte starts a record of its own.
    if (RowWidthInColumns(caret) >= kMaxLineLength - 1) {
      Insert(LineBreak(caret, std::string(1, byte), overwrites));
      if (overwrites) EraseAt(caret, 1);
      Insert(std::string(1, byte));
      return;
    }
    // Merging needs the caret where the last typed byte left it, and no blank typed after a
    // non-blank. "abc" followed by " def" gives two records: the blank starts one and "def" joins
    // it.
    const bool merges =
        typingOpen_ && caret == typedEnd_ && (!IsBlank(byte) || IsBlank(lastTyped_));
    if (overwrites) EraseAt(caret, 1);
    Insert(std::string(1, byte));
    // A merge keeps the newest record's textBefore and only moves its textAfter forward.
    if (merges) step.MergeIntoNewest();
    step.OpensTypingRun(byte);
  }

  void NewLine() {
    Step step(*this);
    EraseSelection();
    // Only blanks before the caret are copied as the new row's indent.
    Insert("\n" + LeadingBlanks(caret, caret));
  }

  void DeleteBackward(bool wholeWord) {
    Step step(*this);
    if (HasSelection()) {
      EraseSelection();
    } else if (caret > 0) {
      const int from = wholeWord ? WordStartBefore(caret) : caret - 1;
      EraseAt(from, caret - from);
      caret = from;
    }
  }

  void DeleteForward(bool wholeWord) {
    Step step(*this);
    if (HasSelection()) {
      EraseSelection();
    } else if (caret < Length()) {
      const int to = wholeWord ? WordEndAfter(caret) : caret + 1;
      EraseAt(caret, to - caret);
    }
  }

  void Tab() {
    // A selection inside one row is replaced by a tab through Type.
    if (HasSelection() && RowOf(anchor) != RowOf(caret)) {
      Indent(false);
    } else {
      Type('\t');
    }
  }

  void Indent(bool unindent) {
    const bool selected = HasSelection();
    const bool caretAtStart = selected && caret == SelFrom();
    const int from = selected ? SelFrom() : caret;
    const int to = selected ? SelTo() : caret;
    const int firstRow = RowOf(from);
    int lastRow = RowOf(to);
    // A selection ending exactly at a row start leaves that row out. Rows 0 and 1 selected up to
    // the start of row 2 indent only rows 0 and 1.
    const bool endsAtRowStart = lastRow > firstRow && RowStart(lastRow) == to;
    if (endsAtRowStart) --lastRow;
    {
      Step step(*this);
      anchor = -1;
      for (int row = firstRow; row <= lastRow; ++row) {
        const int start = RowStart(row);
        const int end = LineEnd(start);
        if (!unindent) {
          // Empty rows are skipped only when there is a selection. The caret's own empty row still
          // gets a tab.
          if (start == end && selected) continue;
          if (caret >= start) ++caret;
          InsertAt(start, "\t");
          continue;
        }
        int removed = 0;
        // One leading tab is removed, or else up to kTabSize spaces.
        if (start < end && text[start] == '\t') {
          removed = 1;
        } else {
          while (removed < kTabSize && start + removed < end && text[start + removed] == ' ') {
            ++removed;
          }
        }
        if (removed == 0) continue;
        // The caret moves back by no more than its distance from the row start, so a caret inside
        // the removed blanks lands on the row start.
        if (caret > start) caret -= std::min(removed, caret - start);
        EraseAt(start, removed);
      }
    }
    // The Step has already closed here, so the record's caretAfter is the caret before the rows
    // are reselected.
    if (selected) {
      // The whole rows stay selected, the caret at the end where it was.
      const int selFrom = RowStart(firstRow);
      const int selTo = endsAtRowStart ? RowStart(lastRow + 1) : LineEnd(RowStart(lastRow));
      if (caretAtStart) {
        Select(selTo, selFrom);
      } else {
        Select(selFrom, selTo);
      }
    }
  }

  void Copy() {
    if (HasSelection()) clipboard = Selected();
  }

  void Cut() {
    if (!HasSelection()) return;
    Copy();
    Step step(*this);
    EraseSelection();
  }

  void Paste() {
    if (!clipboard) return;
    Step step(*this);
    EraseSelection();
    const std::string filtered = InsertionFilter(*clipboard);
    // A selection erased before an empty paste is still recorded by the Step.
    if (filtered.empty()) return;
    Insert(filtered);
    const int end = caret;
    const int lineStart = LineStart(end);
    // Only the row holding the end of the pasted text is checked. It is broken after its 2047th
    // byte, and the caret shifts by the break's length when it lies at or past the break.
    if (LineEnd(end) - lineStart >= kMaxLineLength) {
      const int at = lineStart + kMaxLineLength - 1;
      const std::string lineBreak = LineBreak(at, "", false);
      InsertAt(at, lineBreak);
      caret = end >= at ? end + static_cast<int>(lineBreak.size()) : end;
    }
  }

  void SelectAll() { Select(0, Length()); }

  // A click in the side bar on the row at `row`: the whole row with its line feed.
  void SelectRow(int row) {
    const int start = RowStart(row);
    Select(start, row + 1 < RowCount() ? RowStart(row + 1) : Length());
  }

  void Undo() {
    // Restores the whole earlier text and the caret from before the step, and clears the
    // selection.
    if (position_ == 0) return;
    const Record& record = records_[--position_];
    text = record.textBefore;
    caret = record.caretBefore;
    anchor = -1;
    typingOpen_ = false;
  }

  void Redo() {
    if (position_ == static_cast<int>(records_.size())) return;
    const Record& record = records_[position_++];
    text = record.textAfter;
    caret = record.caretAfter;
    anchor = -1;
    typingOpen_ = false;
  }

  int RecordCount() const { return static_cast<int>(records_.size()); }

 private:
  enum class Class { Blank, LineFeed, Word, Punctuation };

  static bool IsBlank(char byte) { return byte == ' ' || byte == '\t'; }
  static Class ClassOf(char byte) {
    if (IsBlank(byte)) return Class::Blank;
    if (byte == '\n') return Class::LineFeed;
    constexpr std::string_view delimiters = " \t\n,./?<>;:\"'{[}]~`%^&*()-+=!";
    return delimiters.find(byte) == std::string_view::npos ? Class::Word : Class::Punctuation;
  }

  struct Record {
    std::string textBefore;
    int caretBefore;
    std::string textAfter;
    int caretAfter;
  };

  // One undo step: the text before it, and a record of it when it changed the text.
  class Step {
   public:
    explicit Step(PlainEditModel& model)
        : model_(model), textBefore_(model.text), caretBefore_(model.caret) {
      model_.changed_ = false;
    }
    ~Step() {
      if (!model_.changed_) return;
      if (merges_) {
        Record& newest = model_.records_.back();
        newest.textAfter = model_.text;
        newest.caretAfter = model_.caret;
      } else {
        // A new record discards every redo record past position_. At 300 records the oldest is
        // dropped, so 301 changes leave 300 undoable.
        model_.records_.erase(model_.records_.begin() + model_.position_, model_.records_.end());
        if (model_.position_ == kUndoCapacity) {
          model_.records_.pop_front();
          --model_.position_;
        }
        model_.records_.push_back({textBefore_, caretBefore_, model_.text, model_.caret});
        ++model_.position_;
      }
      // Any recorded step that did not type closes the typing run. A step that changed nothing
      // returns above and leaves the run as it was.
      model_.typingOpen_ = typing_;
      if (typing_) {
        model_.typedEnd_ = model_.caret;
        model_.lastTyped_ = typed_;
      }
    }
    void MergeIntoNewest() { merges_ = true; }
    void OpensTypingRun(char byte) {
      typing_ = true;
      typed_ = byte;
    }

   private:
    PlainEditModel& model_;
    std::string textBefore_;
    int caretBefore_;
    bool merges_ = false;
    bool typing_ = false;
    char typed_ = 0;
  };

  // Every change of the text goes through these two, so that a step knows it changed it.
  void InsertAt(int at, const std::string& bytes) {
    text.insert(at, bytes);
    changed_ = true;
  }
  void EraseAt(int at, int count) {
    text.erase(at, count);
    changed_ = true;
  }
  void Insert(const std::string& bytes) {
    InsertAt(caret, bytes);
    caret += static_cast<int>(bytes.size());
  }
  void EraseSelection() {
    if (!HasSelection()) return;
    const int from = SelFrom();
    EraseAt(from, SelTo() - from);
    caret = from;
    anchor = -1;
  }

  // Records before position_ can be undone; those from position_ on can be redone.
  std::deque<Record> records_;
  int position_ = 0;
  bool changed_ = false;
  bool typingOpen_ = false;
  int typedEnd_ = 0;
  char lastTyped_ = 0;
};

}  // namespace kittest
