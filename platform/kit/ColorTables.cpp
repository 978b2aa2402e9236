#include "ColorTables.h"

#include <algorithm>
#include <climits>

namespace platform {

namespace {

using Offset = std::size_t;
constexpr Offset kNone = std::string_view::npos;

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string AsciiUpper(std::string_view s) {
  std::string upper(s);
  std::ranges::transform(upper, upper.begin(), [](char c) { return AsciiUpper(c); });
  return upper;
}

bool MatchesAt(std::string_view text, Offset at, std::string_view needle, bool ignoreCase) {
  if (at > text.size() || text.size() - at < needle.size()) return false;
  const std::string_view candidate = text.substr(at, needle.size());
  if (!ignoreCase) return candidate == needle;
  return std::ranges::equal(candidate, needle,
                            [](char a, char b) { return AsciiUpper(a) == AsciiUpper(b); });
}

// First occurrence of `needle` that begins at or after `from` and lies wholly in `text`.
Offset FindForward(std::string_view text, std::string_view needle, Offset from, bool ignoreCase) {
  if (!ignoreCase) return text.find(needle, from);
  for (Offset at = from; at < text.size(); ++at) {
    if (MatchesAt(text, at, needle, true)) return at;
  }
  return kNone;
}

// What ends a block's area: its closing string, or the line feed when it has none.
std::string_view Terminator(const ColorBlock& block) {
  return block.close.empty() ? std::string_view("\n") : std::string_view(block.close);
}

// The first occurrence of what ends the block's area that begins at or after `from`: the
// closing string where it does not follow the escape character, else the line feed; kNone when
// there is none.
Offset FindTerminator(std::string_view text, const ColorBlock& block, Offset from) {
  const std::string_view terminator = Terminator(block);
  const bool escapable = !block.close.empty();
  for (Offset at = FindForward(text, terminator, from, block.ignoreCase); at != kNone;
       at = FindForward(text, terminator, at + 1, block.ignoreCase)) {
    if (!escapable || at == 0 || text[at - 1] != ColorTables::kEscapeChar) return at;
  }
  return kNone;
}

// Offset of the last character of the area of `block` that starts at `start`, searching `range`
// only; kNone when nothing ends it there.
Offset FindAreaEnd(std::string_view range, const ColorBlock& block, Offset start) {
  const Offset at = FindTerminator(range, block, start + 1);
  return at == kNone ? kNone : at + Terminator(block).size() - 1;
}

struct BlockArea {
  std::size_t blockIndex;
  Offset start;
  Offset end;  // inclusive
};

// Calls `emit` with every block area from `from` to `to` inclusive, in text order, for as long as
// it returns true. Each block's next opening string is remembered and searched again only once
// the scan has passed it, so the range is searched at most once per block.
template <class Emit>
void ForEachBlockArea(const std::vector<ColorBlock>& blocks, std::string_view text, Offset from,
                      Offset to, Emit&& emit) {
  if (text.empty() || from > to || from >= text.size()) return;
  const std::string_view range = text.substr(0, std::min(to, text.size() - 1) + 1);
  std::vector<Offset> nextOpen(blocks.size());
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    nextOpen[b] = FindForward(range, blocks[b].open, from, blocks[b].ignoreCase);
  }
  for (Offset position = from; position < range.size();) {
    std::size_t first = blocks.size();
    for (std::size_t b = 0; b < blocks.size(); ++b) {
      if (nextOpen[b] != kNone && nextOpen[b] < position) {
        nextOpen[b] = FindForward(range, blocks[b].open, position, blocks[b].ignoreCase);
      }
      if (nextOpen[b] != kNone && (first == blocks.size() || nextOpen[b] < nextOpen[first])) {
        first = b;
      }
    }
    if (first == blocks.size()) return;
    const Offset start = nextOpen[first];
    const Offset end = FindAreaEnd(range, blocks[first], start);
    const Offset last = end == kNone ? range.size() - 1 : end;
    if (!emit(BlockArea{first, start, last})) return;
    position = last + 1;
  }
}

Offset ClampOffset(std::string_view text, int offset) {
  return static_cast<Offset>(std::clamp<long long>(offset, 0, static_cast<long long>(text.size())));
}

}  // namespace

bool ColorTables::AddColorBlock(std::string_view open, std::string_view close, bool wholeText,
                                ColorRef textColor, ColorRef backColor, bool ignoreCase) {
  if (open.empty()) return false;
  blocks_.push_back(ColorBlock{std::string(open), std::string(close), wholeText, textColor,
                               backColor, ignoreCase});
  return true;
}

void ColorTables::AddKeywordColor(std::string_view word, ColorRef textColor, ColorRef backColor,
                                  bool caseSensitive) {
  const std::string key = caseSensitive ? std::string(word) : AsciiUpper(word);
  keywords_.insert_or_assign(key, KeywordColor{textColor, backColor, caseSensitive});
  anyKeywordIgnoresCase_ = anyKeywordIgnoresCase_ || !caseSensitive;
}

bool ColorTables::LookupKeywordColor(std::string_view word, ColorRef& textColor,
                                     ColorRef& backColor) const {
  if (word.empty()) return false;
  auto entry = keywords_.find(word);
  if (entry == keywords_.end() && anyKeywordIgnoresCase_) {
    entry = keywords_.find(AsciiUpper(word));
    if (entry != keywords_.end() && entry->second.caseSensitive) entry = keywords_.end();
  }
  if (entry == keywords_.end()) return false;
  textColor = entry->second.textColor;
  backColor = entry->second.backColor;
  return true;
}

bool ColorTables::ColorBlockAreas(std::string_view text, int offset, ColorBlock& block) const {
  std::vector<int> resumable;
  return ColorBlockAreasFrom(text, 0, offset, block, INT_MAX, resumable);
}

bool ColorTables::ColorBlockAreasFrom(std::string_view text, int from, int offset,
                                      ColorBlock& block, int spacing,
                                      std::vector<int>& resumable) const {
  const Offset limit = ClampOffset(text, offset);
  // The areas are read exactly as CollectColorAreas reads them from the text's start, so a row
  // has the same colours whether the comment around it opened above the first visible row or
  // within the painted range. The first area that reaches the offset decides. Just after an
  // area that ends before the offset, a reading from the start is outside every area, and a
  // reading from there finds the same areas after it.
  bool inside = false;
  Offset lastKept = ClampOffset(text, from);
  Offset lastOutside = lastKept;
  if (text.empty() || lastKept >= limit) return false;
  ForEachBlockArea(blocks_, text, lastKept, text.size() - 1, [&](const BlockArea& area) {
    if (area.start >= limit) return false;
    if (area.end < limit) {
      // An area that the view's end cuts short may go on beyond it: no place after it is sure.
      if (area.end + 1 >= text.size()) return false;
      lastOutside = area.end + 1;
      if (lastOutside - lastKept >= static_cast<Offset>(spacing)) {
        resumable.push_back(static_cast<int>(lastOutside));
        lastKept = lastOutside;
      }
      return true;
    }
    inside = blocks_[area.blockIndex].wholeText;
    if (inside) block = blocks_[area.blockIndex];
    return false;
  });
  if (lastOutside != lastKept) resumable.push_back(static_cast<int>(lastOutside));
  return inside;
}

int ColorTables::LongestOpening() const {
  std::size_t longest = 0;
  for (const ColorBlock& b : blocks_) longest = std::max(longest, b.open.size());
  return static_cast<int>(longest);
}

int ColorTables::FindColorBlockAt(std::string_view text, int offset, const ColorBlock& block) {
  const Offset at = FindTerminator(text, block, ClampOffset(text, offset));
  if (at == kNone) return static_cast<int>(text.size());
  return static_cast<int>(at + Terminator(block).size());
}

void ColorTables::CollectColorAreas(std::string_view text, int from, int to,
                                    std::vector<ColorArea>& areas) const {
  areas.clear();
  if (to < 0) return;
  ForEachBlockArea(
      blocks_, text, ClampOffset(text, from), static_cast<Offset>(to), [&](const BlockArea& area) {
        const ColorBlock& block = blocks_[area.blockIndex];
        areas.push_back(ColorArea{static_cast<int>(area.start), static_cast<int>(area.end),
                                  block.textColor, block.backColor});
        return true;
      });
}

}  // namespace platform
