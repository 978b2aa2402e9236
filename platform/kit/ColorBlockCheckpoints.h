#pragma once
// Places in the text where the reading of the colour-block areas from the text's start is
// outside every area, so that asking whether the first visible row lies inside a comment reads
// only from the nearest such place above it, not from the text's start on every repaint. An
// edit forgets the places that it may have moved or made wrong: those from just before the
// change on. The answers are exactly those of ColorTables::ColorBlockAreas.

#include <cstdint>
#include <string_view>
#include <vector>

#include "ColorTables.h"

namespace platform {

class ColorBlockCheckpoints {
 public:
  explicit ColorBlockCheckpoints(const ColorTables& tables) : tables_(tables) {}

  // Whether `offset` lies inside the area of a whole-text block that began before it (which
  // `block` then receives), for the text of `revision`. A revision other than the one last
  // told forgets every place: another text was loaded, or a change went untold.
  bool ColorBlockAreas(std::string_view text, std::uint64_t revision, int offset,
                       ColorBlock& block);
  // The text was changed at `offset` (bytes inserted there, or erased from there on), which
  // made it the text of `revision`.
  void TextChangedAt(int offset, std::uint64_t revision);
  // Forgets every place: the blocks have changed.
  void Clear() { places_.clear(); }

  // A place is kept about this often along the text that has been read.
  static constexpr int Spacing = 16 * 1024;

 private:
  const ColorTables& tables_;
  std::vector<int> places_;  // ascending
  std::uint64_t revision_ = 0;
};

}  // namespace platform
