#pragma once
// Builds a text from tokens placed at given byte offsets, blanks filling the gaps, so that the
// offsets a test expects are exactly those of the text it parses.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct PlacedToken {
  std::string_view text;
  std::size_t offset;
};

// Places each token at its offset (offsets ascending, no overlap) and pads with blanks up to
// `length`; a length of 0 ends the text right after its last token.
inline std::string LayOut(const std::vector<PlacedToken>& tokens, std::size_t length = 0) {
  std::string text;
  for (const PlacedToken& token : tokens) {
    if (token.offset < text.size())
      throw std::invalid_argument("token \"" + std::string(token.text) + "\" overlaps");
    text.append(token.offset - text.size(), ' ');
    text.append(token.text);
  }
  if (length != 0) {
    if (length < text.size()) throw std::invalid_argument("text longer than its length");
    text.append(length - text.size(), ' ');
  }
  return text;
}
