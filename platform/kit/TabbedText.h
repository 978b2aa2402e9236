#pragma once
// Laying out a row's text with tab stops, shared by drawing, measuring and hit-testing, so the
// caret lands exactly where the painted characters are.

#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <string_view>

#include "CodePage.h"

namespace platform {

// The next tab stop strictly right of pos; stops lie every tabStopWidth pixels from tabOrigin.
inline int NextTabStop(int pos, int tabStopWidth, int tabOrigin) {
  const int distance = pos - tabOrigin;
  const int stopsPassed =
      distance >= 0 ? distance / tabStopWidth : -((-distance + tabStopWidth - 1) / tabStopWidth);
  return tabOrigin + (stopsPassed + 1) * tabStopWidth;
}

// Without a usable tab width, tabs stop every eight average characters, as on Windows.
inline int EffectiveTabStopWidth(const QFontMetrics& metrics, int tabStopWidth) {
  return tabStopWidth > 0 ? tabStopWidth : 8 * std::max(1, metrics.averageCharWidth());
}

// Walks text piece by piece between tabs, as it is laid out from x: calls
// onText(characters, left, width) for every non-empty piece and onTab(left, width) for every
// tab. Returns the x after the last character.
template <typename OnText, typename OnTab>
int LayOutTabbed(const QFontMetrics& metrics, int x, std::string_view text, int tabStopWidth,
                 int tabOrigin, OnText onText, OnTab onTab) {
  const int tab = EffectiveTabStopWidth(metrics, tabStopWidth);
  int pos = x;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tabAt = text.find('\t', start);
    const std::string_view piece = text.substr(
        start, tabAt == std::string_view::npos ? std::string_view::npos : tabAt - start);
    if (!piece.empty()) {
      const QString characters = codepage::ToUnicode(piece);
      const int width = metrics.horizontalAdvance(characters);
      onText(characters, pos, width);
      pos += width;
    }
    if (tabAt == std::string_view::npos) return pos;
    const int next = NextTabStop(pos, tab, tabOrigin);
    onTab(pos, next - pos);
    pos = next;
    start = tabAt + 1;
  }
}

inline int TabbedTextWidth(const QFontMetrics& metrics, int x, std::string_view text,
                           int tabStopWidth, int tabOrigin) {
  return LayOutTabbed(
             metrics, x, text, tabStopWidth, tabOrigin, [](const QString&, int, int) {},
             [](int, int) {}) -
         x;
}

}  // namespace platform
