#include "LineIndex.h"

#include <algorithm>
#include <cassert>

namespace platform {

LineIndex::LineIndex() { Reset(); }

void LineIndex::Reset() {
  starts_.Clear();
  starts_.Insert(0, 0);
  stepRow_ = 0;
  stepLength_ = 0;
}

int LineIndex::RowStart(int row) const {
  return row > stepRow_ ? starts_[row] + stepLength_ : starts_[row];
}

int LineIndex::RowOf(int offset) const {
  int low = 0;  // RowStart(low) <= offset always holds, as row 0 starts at 0
  int high = RowCount() - 1;
  while (low < high) {
    const int middle = low + (high - low + 1) / 2;
    if (RowStart(middle) <= offset) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return low;
}

void LineIndex::InsertRow(int row, int start) {
  assert(row >= 1 && row <= RowCount());
  if (row <= stepRow_) {
    starts_.Insert(row, start);
    ++stepRow_;
  } else {
    starts_.Insert(row, start - stepLength_);
  }
}

void LineIndex::EraseRows(int row, int count) {
  assert(row >= 1 && count >= 0 && row + count <= RowCount());
  if (stepRow_ >= row) stepRow_ -= std::min(count, stepRow_ - row + 1);
  starts_.Erase(row, count);
}

void LineIndex::ShiftRowsAfter(int row, int delta) {
  const int lastRow = RowCount() - 1;
  if (stepLength_ != 0 && row != stepRow_) {
    // Bring the step to `row` by the cheaper way: forward over the rows between, or, when
    // going back is longer than finishing it, by applying it to the end.
    if (row > stepRow_) {
      ApplyStepThrough(row);
    } else if (stepRow_ - row <= lastRow - stepRow_) {
      WithdrawStepTo(row);
    } else {
      ApplyStepThrough(lastRow);
    }
  }
  stepRow_ = row;
  // Nothing follows the last row, so a step there would only pile up.
  stepLength_ = row == lastRow ? 0 : stepLength_ + delta;
}

void LineIndex::ApplyStepThrough(int row) {
  for (int i = stepRow_ + 1; i <= row; ++i) starts_[i] += stepLength_;
  stepRow_ = row;
  if (row == RowCount() - 1) stepLength_ = 0;
}

void LineIndex::WithdrawStepTo(int row) {
  for (int i = row + 1; i <= stepRow_; ++i) starts_[i] -= stepLength_;
  stepRow_ = row;
}

}  // namespace platform
