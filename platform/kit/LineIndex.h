#pragma once
// The start offsets of the rows of a text, in a gap vector. An edit shifts every row after the
// edited one; instead of touching them all, the shift is kept as a pending "step" that applies
// to the rows after `stepRow_`, and is moved along lazily. Edits near each other therefore cost
// O(1) each, and a lookup stays a binary search, O(log n).

#include "GapVector.h"

namespace platform {

class LineIndex {
 public:
  LineIndex();

  int RowCount() const { return starts_.Length(); }
  int RowStart(int row) const;  // 0 <= row < RowCount()
  int RowOf(int offset) const;  // the last row whose start is <= offset

  // Adds a row starting at `start` as row number `row` (1 <= row <= RowCount()); the rows from
  // `row` on move down by one. Their starts are not changed.
  void InsertRow(int row, int start);
  // Removes rows row..row+count-1 (row >= 1); the rows after them move up.
  void EraseRows(int row, int count);
  // Adds delta to the start of every row after `row`: text of that length was inserted into
  // `row` (or removed from it, delta < 0).
  void ShiftRowsAfter(int row, int delta);
  // Back to one row at offset 0.
  void Reset();

 private:
  void ApplyStepThrough(int row);
  void WithdrawStepTo(int row);

  GapVector<int> starts_;  // starts_[0] == 0; rows after stepRow_ still lack stepLength_
  int stepRow_ = 0;
  int stepLength_ = 0;
};

}  // namespace platform
