#pragma once
// The edit control's colouring tables: colour blocks (ranges from an opening string to a closing
// string, such as comments) and the keyword colour map, with the text queries that painting runs
// over them. The text is passed as one contiguous view of the control's bytes; offsets are byte
// offsets into it. Nothing here knows Qt, so the rules can be tested without a window.

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "draw/ColorRef.h"

namespace platform {

// Stands for "the control's own colour" wherever a colour is given.
inline constexpr ColorRef kDefaultColor = 0xFFFFFFFF;

constexpr ColorRef ResolveColor(ColorRef color, ColorRef effective) {
  return color == kDefaultColor ? effective : color;
}

struct ColorBlock {
  std::string open;
  std::string close;       // empty: the block ends with the first line feed after its start
  bool wholeText = false;  // the block may span lines, so it can open above the first visible row
  ColorRef textColor = kDefaultColor;
  ColorRef backColor = kDefaultColor;
  bool ignoreCase = false;  // both strings match with ASCII letters compared case-blind
};

// One coloured range of the text; `end` is the offset of its last character.
struct ColorArea {
  int start = 0;
  int end = 0;
  ColorRef textColor = kDefaultColor;
  ColorRef backColor = kDefaultColor;

  friend bool operator==(const ColorArea&, const ColorArea&) = default;
};

// The characters that bound a word looked up in the keyword map, in the control's order.
inline constexpr std::string_view kWordDelimeters = " \t\n,./?<>;:\"'{[}]~`%^&*()-+=!";

namespace detail {
constexpr std::array<bool, 256> MakeDelimiterTable() {
  std::array<bool, 256> table{};
  for (char c : kWordDelimeters) table[static_cast<unsigned char>(c)] = true;
  return table;
}
inline constexpr std::array<bool, 256> kIsWordDelimiter = MakeDelimiterTable();
}  // namespace detail

// Painting asks this once per character, hence a table rather than a search of kWordDelimeters.
constexpr bool IsWordDelimiter(char c) {
  return detail::kIsWordDelimiter[static_cast<unsigned char>(c)];
}

class ColorTables {
 public:
  // A closing string right after this character does not end a block's area.
  static constexpr char kEscapeChar = '\\';

  // Returns false, adding nothing, for an empty opening string, which would open everywhere.
  bool AddColorBlock(std::string_view open, std::string_view close, bool wholeText,
                     ColorRef textColor, ColorRef backColor, bool ignoreCase);
  // A later entry for the same word replaces the earlier one. An entry that ignores case matches
  // its word with ASCII letters in any case; other bytes (Cyrillic included) match exactly.
  void AddKeywordColor(std::string_view word, ColorRef textColor, ColorRef backColor,
                       bool caseSensitive);

  // True when the word is an entry as written, or upper-cased an entry that ignores case. The
  // colours are the entry's own; kDefaultColor is left for the caller to resolve.
  bool LookupKeywordColor(std::string_view word, ColorRef& textColor, ColorRef& backColor) const;

  // True when `offset` lies inside the area of a whole-text block that began before it, which
  // `block` then receives. The areas are those that CollectColorAreas finds from the text's
  // start, by the same rules (an escaped closing string closes nothing, nothing opens inside an
  // area), so the answer never depends on where a painted range begins.
  // Cost: one forward pass over the text up to the offset, and on to the end of the area there.
  bool ColorBlockAreas(std::string_view text, int offset, ColorBlock& block) const;
  // The same answer, read from `from` instead of the text's start: `from` is 0 or a place that
  // this call reported for the same text up to `offset`. Appends to `resumable`, ascending, places
  // after `from` and at or before `offset` where the reading from the start is outside every area
  // and may resume: at least one every `spacing` bytes read where areas end that often, and the
  // last before `offset`. Whether a place stays resumable depends only on the bytes before it and
  // the LongestOpening() - 1 bytes from it.
  bool ColorBlockAreasFrom(std::string_view text, int from, int offset, ColorBlock& block,
                           int spacing, std::vector<int>& resumable) const;
  // The length of the longest opening string; 0 without blocks.
  int LongestOpening() const;

  // Offset just past the first occurrence of the block's closing string (a line feed when it has
  // none) that begins at or after `offset` and does not follow kEscapeChar; the text length when
  // there is none, so an area that nothing closes takes in the text's last character. At a row
  // start inside the block's area, that is where the area ends.
  static int FindColorBlockAt(std::string_view text, int offset, const ColorBlock& block);

  // Replaces `areas` with the block areas found in the text from `from` to `to` inclusive, in
  // text order and without overlap. The earliest opening string starts an area (the block added
  // first wins a tie) and nothing inside the area opens another one. A block with a closing
  // string ends with the last character of the first occurrence that begins after the area's
  // first character and does not follow kEscapeChar; one without ends with the first line feed
  // after its start, the line feed included. An area that nothing ends in range runs to `to`.
  // Only the range is searched: cost O((to - from) x number of blocks).
  void CollectColorAreas(std::string_view text, int from, int to,
                         std::vector<ColorArea>& areas) const;

  const std::vector<ColorBlock>& ColorBlocks() const { return blocks_; }

 private:
  struct KeywordColor {
    ColorRef textColor;
    ColorRef backColor;
    bool caseSensitive;
  };
  // Lets the map be searched with a string_view, so a lookup allocates nothing.
  struct TransparentHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept {
      return std::hash<std::string_view>{}(s);
    }
  };

  std::vector<ColorBlock> blocks_;
  // Entries that ignore case are kept under their upper-case form.
  std::unordered_map<std::string, KeywordColor, TransparentHash, std::equal_to<>> keywords_;
  bool anyKeywordIgnoresCase_ = false;
};

}  // namespace platform
