#pragma once
// Laying out text with tab stops in character cells, for the device context's drawing and
// measuring: every byte takes one cell, a tab runs to the next stop. With stops a whole number
// of cells apart, counted from the row's text origin, a byte at column c therefore always lands
// c cells right of the origin, whichever run of a row it is drawn in.

#include <string_view>

namespace platform {

// The next tab stop strictly right of pos; stops lie every tabStopWidth pixels from tabOrigin.
inline int NextTabStop(int pos, int tabStopWidth, int tabOrigin) {
  const int distance = pos - tabOrigin;
  const int stopsPassed =
      distance >= 0 ? distance / tabStopWidth : -((-distance + tabStopWidth - 1) / tabStopWidth);
  return tabOrigin + (stopsPassed + 1) * tabStopWidth;
}

// Without a usable tab width, tabs stop every eight cells, as on Windows.
inline int EffectiveTabStopWidth(int cellWidth, int tabStopWidth) {
  return tabStopWidth > 0 ? tabStopWidth : 8 * cellWidth;
}

// Walks text piece by piece between tabs, as it is laid out from x in cells of cellWidth: calls
// onText(piece, left) for every non-empty piece (one cell per byte) and onTab(left, width) for
// every tab. Returns the x after the last character.
template <typename OnText, typename OnTab>
int LayOutTabbed(int cellWidth, int x, std::string_view text, int tabStopWidth, int tabOrigin,
                 OnText onText, OnTab onTab) {
  const int tab = EffectiveTabStopWidth(cellWidth, tabStopWidth);
  int pos = x;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tabAt = text.find('\t', start);
    const std::string_view piece = text.substr(
        start, tabAt == std::string_view::npos ? std::string_view::npos : tabAt - start);
    if (!piece.empty()) {
      onText(piece, pos);
      pos += static_cast<int>(piece.size()) * cellWidth;
    }
    if (tabAt == std::string_view::npos) return pos;
    const int next = NextTabStop(pos, tab, tabOrigin);
    onTab(pos, next - pos);
    pos = next;
    start = tabAt + 1;
  }
}

}  // namespace platform
