#pragma once
// Markers on rows of the text (bookmarks are markers of type 1), kept in one list ordered by
// priority, highest first, then by row. They follow the text: rows inserted above a marker move
// it down, a marker on a row joined to the row above moves up with its text, and a marker on a
// row erased whole goes away.

#include <optional>
#include <vector>

namespace platform {

struct RowMarker {
  int row = 0;
  int type = 0;
  int priority = 0;

  bool operator==(const RowMarker&) const = default;
};

class RowMarkers {
 public:
  // Removes the row's marker of that type, or adds one in its place in the order. Returns
  // whether the row has the marker afterwards.
  bool Toggle(int row, int type, int priority);
  bool Has(int row, int type) const;
  // The row of the next marker of the type after `row` (forward) or before it (backward),
  // wrapping around to the first or last one; none when there is no marker of the type.
  std::optional<int> Adjacent(int type, int row, bool forward) const;
  const std::vector<RowMarker>& All() const { return markers_; }
  void Clear() { markers_.clear(); }

  // `count` rows were inserted after the text of `row`; with `atRowStart` before it, so the
  // row's own marker moves down with its text.
  void RowsInserted(int row, int count, bool atRowStart);
  // Rows row+1..row+count were joined to `row`; with `wholeRows` the rows row..row+count-1
  // were removed whole instead, and the row after them became `row`.
  void RowsErased(int row, int count, bool wholeRows);

 private:
  void Sort();

  std::vector<RowMarker> markers_;
};

}  // namespace platform
