/*
 * Keeps the markers in one vector ordered by Sort: highest priority first, then by row. Adjacent
 * and the merging in RowsErased rely on that order, and RowsInserted and RowsErased move the
 * markers as the text's rows shift.
 */
#include "RowMarkers.h"

#include <algorithm>
#include <tuple>

namespace platform {

void RowMarkers::Sort() {
  std::ranges::stable_sort(markers_, [](const RowMarker& a, const RowMarker& b) {
    // Negating the priority makes the ascending tuple comparison put the highest priority first.
    return std::tuple(-a.priority, a.row) < std::tuple(-b.priority, b.row);
  });
}

bool RowMarkers::Toggle(int row, int type, int priority) {
  const auto found = std::ranges::find_if(
      markers_, [&](const RowMarker& marker) { return marker.row == row && marker.type == type; });
  if (found != markers_.end()) {
    // Erasing keeps the remaining order, so no Sort is needed.
    markers_.erase(found);
    return false;
  }
  markers_.push_back({row, type, priority});
  Sort();
  return true;
}

bool RowMarkers::Has(int row, int type) const {
  return std::ranges::any_of(
      markers_, [&](const RowMarker& marker) { return marker.row == row && marker.type == type; });
}

std::optional<int> RowMarkers::Adjacent(int type, int row, bool forward) const {
  std::optional<int> wrapped;
  if (forward) {
    for (const RowMarker& marker : markers_) {
      if (marker.type != type) continue;
      // With equal priorities the markers run by row: with markers of the type on rows 3 and 8,
      // going forward from 8 wraps to 3.
      if (marker.row > row) return marker.row;
      if (!wrapped) wrapped = marker.row;
    }
  } else {
    for (auto marker = markers_.rbegin(); marker != markers_.rend(); ++marker) {
      if (marker->type != type) continue;
      if (marker->row < row) return marker->row;
      if (!wrapped) wrapped = marker->row;
    }
  }
  return wrapped;
}

void RowMarkers::RowsInserted(int row, int count, bool atRowStart) {
  if (count == 0) return;
  for (RowMarker& marker : markers_) {
    // Two rows inserted at row 5: a marker on 6 goes to 8, and the one on 5 moves only with
    // atRowStart.
    if (marker.row > row || (atRowStart && marker.row == row)) marker.row += count;
  }
}

void RowMarkers::RowsErased(int row, int count, bool wholeRows) {
  if (count == 0) return;
  if (wholeRows) {
    // The rows' text is gone, and their markers with it.
    std::erase_if(markers_, [&](const RowMarker& marker) {
      return marker.row >= row && marker.row < row + count;
    });
  } else {
    // The rows' text now ends `row`, and their markers go with it, once per type.
    for (RowMarker& marker : markers_) {
      // Joining rows 4..5 to row 3 moves their markers to 3; where a type then repeats on a row,
      // the first in list order stays.
      if (marker.row > row && marker.row <= row + count) marker.row = row;
    }
    std::vector<RowMarker> kept;
    for (const RowMarker& marker : markers_) {
      const bool seen = std::ranges::any_of(kept, [&](const RowMarker& other) {
        return other.row == marker.row && other.type == marker.type;
      });
      if (!seen) kept.push_back(marker);
    }
    markers_ = std::move(kept);
  }
  for (RowMarker& marker : markers_) {
    // Erasing whole rows 3..4 takes a marker on row 5 to 3; joining rows 4..5 takes one on row 6
    // to 4.
    if (marker.row >= row + count + (wholeRows ? 0 : 1)) marker.row -= count;
  }
  Sort();
}

}  // namespace platform
