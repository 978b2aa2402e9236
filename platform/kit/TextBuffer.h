#pragma once
// The edit control's text: 8-bit bytes (lines end in one LF; no CR, no NUL) in a gap buffer,
// with an index of line starts so that row/offset conversions are O(log n) and a keystroke is
// O(1) amortised. Offsets are byte offsets from 0; rows are 0-based.

#include <string>
#include <string_view>

#include "GapVector.h"
#include "LineIndex.h"

namespace platform {

class TextBuffer {
 public:
  TextBuffer() = default;

  int Length() const;
  char CharAt(int offset) const;                  // 0 <= offset < Length()
  std::string Text() const;                       // the whole text
  std::string Substring(int from, int to) const;  // bytes from..to-1

  // Contiguous views without copying. They rearrange the storage (not the text), so a view is
  // valid only until the next change of the text or the next call of either. View() is O(1)
  // when the last edit was at the end of the text, else one move of the bytes after (or
  // before) that edit.
  std::string_view View() const;                           // the whole text
  std::string_view RangeView(int from, int length) const;  // bytes from..from+length-1

  // The caller guarantees the bytes hold no CR and no NUL (the control's insertion filter).
  void Insert(int offset, std::string_view bytes);
  void Erase(int from, int to);  // bytes from..to-1
  // All or nothing: when memory runs out, the text stays as it was.
  void Assign(std::string_view bytes);

  int LastRowIndex() const;               // number of LFs
  int RowOfOffset(int offset) const;      // row of the byte at offset (offset may be Length())
  int RowStartOffset(int row) const;      // offset of the first byte of row
  int RowEndOffset(int row) const;        // offset of the LF that ends row; Length() for the last
  int LineStartOffset(int offset) const;  // just after the nearest LF before offset; 0 if none
  int LineEndOffset(int offset) const;    // the first LF at or after offset; Length() if none

 private:
  // The views move the gap, which leaves the text as it is.
  mutable GapVector<char> bytes_;
  LineIndex rows_;
};

}  // namespace platform
