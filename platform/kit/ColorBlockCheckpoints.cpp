#include "ColorBlockCheckpoints.h"

#include <algorithm>

namespace platform {

bool ColorBlockCheckpoints::ColorBlockAreas(std::string_view text, std::uint64_t revision,
                                            int offset, ColorBlock& block) {
  if (revision != revision_) {
    places_.clear();
    revision_ = revision;
  }
  const auto after = std::upper_bound(places_.begin(), places_.end(), offset);
  const int from = after == places_.begin() ? 0 : *std::prev(after);
  // The places read now lie between `from` and `offset`, where none is known yet.
  std::vector<int> found;
  const bool inside = tables_.ColorBlockAreasFrom(text, from, offset, block, Spacing, found);
  places_.insert(after, found.begin(), found.end());
  return inside;
}

void ColorBlockCheckpoints::TextChangedAt(int offset, std::uint64_t revision) {
  if (revision_ + 1 != revision) places_.clear();
  revision_ = revision;
  // A place stays good while the bytes before it stay, and the bytes that an opening string
  // beginning before it would cover: an opening may now begin up to its length - 1 bytes
  // before the change.
  const int latestKept = offset - std::max(1, tables_.LongestOpening()) + 1;
  places_.erase(std::upper_bound(places_.begin(), places_.end(), latestKept), places_.end());
}

}  // namespace platform
