#include "ColorTables.h"

#include <algorithm>
#include <cstring>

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

// Last occurrence of `needle` that begins in [low, before) and lies wholly in `text`. Exact
// matches jump between candidate last bytes with memrchr, so a long stretch without that byte
// costs one vectorised pass. The last byte rather than the first, because an opening string such
// as "/*" shares its first byte with other markers ("//") and would stop at each of them.
Offset FindBackward(std::string_view text, std::string_view needle, Offset low, Offset before,
                    bool ignoreCase) {
  before = std::min(before, text.size());
  if (ignoreCase) {
    for (Offset at = before; at-- > low;) {
      if (MatchesAt(text, at, needle, true)) return at;
    }
    return kNone;
  }
  const Offset tail = needle.size() - 1;
  const Offset lowestLast = low + tail;
  for (Offset lastEnd = std::min(before + tail, text.size()); lastEnd > lowestLast;) {
    const void* hit = memrchr(text.data() + lowestLast, needle.back(), lastEnd - lowestLast);
    if (hit == nullptr) return kNone;
    const Offset last = static_cast<const char*>(hit) - text.data();
    if (MatchesAt(text, last - tail, needle, false)) return last - tail;
    lastEnd = last;
  }
  return kNone;
}

// What ends a block's area: its closing string, or the line feed when it has none.
std::string_view Terminator(const ColorBlock& block) {
  return block.close.empty() ? std::string_view("\n") : std::string_view(block.close);
}

// Offset of the last character of the area of `block` that starts at `start`, searching `range`
// only; kNone when nothing ends it there.
Offset FindAreaEnd(std::string_view range, const ColorBlock& block, Offset start) {
  const std::string_view terminator = Terminator(block);
  const bool escapable = !block.close.empty();
  for (Offset at = FindForward(range, terminator, start + 1, block.ignoreCase); at != kNone;
       at = FindForward(range, terminator, at + 1, block.ignoreCase)) {
    if (!escapable || range[at - 1] != ColorTables::kEscapeChar) return at + terminator.size() - 1;
  }
  return kNone;
}

struct BlockArea {
  std::size_t blockIndex;
  Offset start;
  Offset end;  // inclusive
};

// Calls `emit` with every block area from `from` to `to` inclusive, in text order. Each block's
// next opening string is remembered and searched again only once the scan has passed it, so the
// range is searched at most once per block.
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
    emit(BlockArea{first, start, last});
    position = last + 1;
  }
}

Offset LineStart(std::string_view text, Offset offset) {
  const void* lineFeed = memrchr(text.data(), '\n', std::min(offset, text.size()));
  return lineFeed == nullptr ? 0 : static_cast<const char*>(lineFeed) - text.data() + 1;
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
  const Offset limit = ClampOffset(text, offset);

  // True when the opening string at `open` lies in the area of another block that started
  // before it on the same line. Areas are collected from the line's start up to `open` only: an
  // area still running there covers it, and areas come in order, so the last one decides.
  const auto insideOtherBlock = [&](Offset open, std::size_t blockIndex) {
    bool inside = false;
    ForEachBlockArea(blocks_, text, LineStart(text, open), open, [&](const BlockArea& area) {
      inside = area.start < open && area.end >= open && area.blockIndex != blockIndex;
    });
    return inside;
  };

  // The nearest opening string of block `b` beginning in [low, limit) that is not hidden.
  const auto nearestOpening = [&](std::size_t b, Offset low) {
    const ColorBlock& candidate = blocks_[b];
    Offset open = limit;
    while ((open = FindBackward(text, candidate.open, low, open, candidate.ignoreCase)) != kNone) {
      if (!insideOtherBlock(open, b)) return open;
    }
    return kNone;
  };

  // Among several whole-text blocks only an opening nearer than the best so far matters.
  const ColorBlock* nearest = nullptr;
  Offset nearestOpen = kNone;
  for (std::size_t b = 0; b < blocks_.size(); ++b) {
    if (!blocks_[b].wholeText) continue;
    const Offset open = nearestOpening(b, nearest == nullptr ? 0 : nearestOpen + 1);
    if (open != kNone) {
      nearest = &blocks_[b];
      nearestOpen = open;
    }
  }
  if (nearest == nullptr) return false;

  // A closing string counts when it begins before the offset, so it is searched in a view that
  // ends where such an occurrence would end.
  const std::string_view terminator = Terminator(*nearest);
  const std::string_view beforeOffset =
      text.substr(0, std::min(text.size(), limit + terminator.size() - 1));
  if (FindForward(beforeOffset, terminator, nearestOpen + 1, nearest->ignoreCase) != kNone) {
    return false;
  }
  block = *nearest;
  return true;
}

int ColorTables::FindColorBlockAt(std::string_view text, int offset, const ColorBlock& block) {
  const std::string_view terminator = Terminator(block);
  const Offset at = FindForward(text, terminator, ClampOffset(text, offset), block.ignoreCase);
  if (at == kNone) return static_cast<int>(text.size()) - 1;
  return static_cast<int>(at + terminator.size());
}

void ColorTables::CollectColorAreas(std::string_view text, int from, int to,
                                    std::vector<ColorArea>& areas) const {
  areas.clear();
  if (to < 0) return;
  ForEachBlockArea(blocks_, text, ClampOffset(text, from), static_cast<Offset>(to),
                   [&](const BlockArea& area) {
                     const ColorBlock& block = blocks_[area.blockIndex];
                     areas.push_back(ColorArea{static_cast<int>(area.start),
                                               static_cast<int>(area.end), block.textColor,
                                               block.backColor});
                   });
}

}  // namespace platform
