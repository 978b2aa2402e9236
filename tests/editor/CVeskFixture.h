#pragma once
// A shown grammar edit control with a font drawn without antialiasing, so that every pixel of
// a glyph is exactly its text colour; a subclass that records the runs of the text-changed
// operation and what each painting saw; checks of the colour a character is drawn in.

#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <cstdio>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "CVeskEditCtrl.h"
#include "Parser.h"
#include "Scanner.h"
#include "ShownEditCtrlFixture.h"
#include "draw/PaintDC.h"

namespace vesktest {

using platform::ColorRef;
using testsupport::CrispFont;

// The control's own text colour, wherever a colour is expected.
inline constexpr ColorRef kPlain = platform::kDefaultColor;
// The colours that the grammar edit control and the reader give.
inline constexpr ColorRef kKeyword = 0xAA0078;
inline constexpr ColorRef kComment = 0x006E00;
inline constexpr ColorRef kSetName = 0x0032C8;
inline constexpr ColorRef kSimpleSet = 0x3200C8;
inline constexpr ColorRef kTokenDefinition = 0x960032;
inline constexpr ColorRef kAttrDecl = 0x0000FF;
inline constexpr ColorRef kAttribs = 0x640064;
inline constexpr ColorRef kSemanticAction = 0xFF0000;
inline constexpr ColorRef kResolver = 0x829600;
inline constexpr ColorRef kIdentSymbol = 0x006EAA;
inline constexpr ColorRef kStringSymbol = 0x009696;

// The spans of a parse of the text on its own, as a fresh reader gives them; its error lines
// are dropped.
inline std::vector<SYNTOBJ> FreshSpans(std::string_view text) {
  std::ostream discarded(nullptr);
  Scanner scanner(reinterpret_cast<const unsigned char*>(text.data()),
                  static_cast<int32_t>(text.size()), discarded);
  Parser parser(&scanner, discarded);
  parser.Parse();
  return parser.spans;
}

// A colour as the failure messages show it.
inline std::string Hex(ColorRef color) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "0x%06X", static_cast<unsigned>(color));
  return digits;
}

// Records the text as it stood at every run of the text-changed operation, the layout that
// every painting of the text area saw, and the area that paint events repainted.
class RecordingVeskEditCtrl : public CVeskEditCtrl {
 public:
  struct Change {
    std::string text;
    bool inserted;
    std::string textAfter;
  };
  struct Painting {
    bool printing;
    QRect textRect;
    int lineHeight;
    int topVisibleOffset;
    int bottomVisibleOffset;
  };

  void NotifyTextChanged(int offset, const std::string& text, bool inserted) override {
    changes.push_back({text, inserted, GetText()});
    CVeskEditCtrl::NotifyTextChanged(offset, text, inserted);
  }
  void PaintTextArea(platform::PaintDC& dc) override {
    paintings.push_back(
        {dc.IsPrinting(), TextRect(), LineHeight(), TopVisibleOffset(), BottomVisibleOffset()});
    CVeskEditCtrl::PaintTextArea(dc);
  }

  std::vector<Change> changes;
  std::vector<Painting> paintings;
  QRegion repainted;  // in the viewport's coordinates

 protected:
  void paintEvent(QPaintEvent* event) override {
    repainted += event->region();
    CVeskEditCtrl::paintEvent(event);
  }
};

class CVeskFixture : public testsupport::ShownEditCtrlFixture<RecordingVeskEditCtrl> {
 protected:
  CVeskFixture() : ShownEditCtrlFixture(QSize(800, 320)) {}

  // Loads the text in insert mode, puts the caret at `caret` and forgets the hook calls so far.
  void Load(std::string_view text, int caret = 0) {
    edit.SetOverwriteMode(false);
    ShownEditCtrlFixture::Load(text, caret);
  }

  // The control as the screen shows it, without the caret (which would ink a character cell).
  QImage RenderWithoutCaret() {
    edit.clearFocus();
    return Render();
  }

  // Whether every character from..to-1 other than blanks and line feeds is drawn in exactly the
  // colour `ink` on `back`; kDefaultColor stands for the control's own text or background colour.
  // A cell holding more than one colour (a glyph cut by a colour change) does not pass.
  testing::AssertionResult InkIs(const QImage& image, int from, int to, ColorRef ink,
                                 ColorRef back = platform::kDefaultColor) {
    ink = platform::ResolveColor(ink, edit.GetEffectiveTextColor());
    back = platform::ResolveColor(back, edit.GetEffectiveBackColor());
    const std::string text = edit.GetText();
    testing::AssertionResult result = testing::AssertionSuccess();
    bool failed = false;
    for (int at = from; at < to; ++at) {
      if (text[at] == ' ' || text[at] == '\t' || text[at] == '\n') continue;
      const std::set<ColorRef> inks =
          testsupport::InkColors(image, testsupport::CharCells(edit, at, at + 1), back);
      if (inks.size() == 1 && *inks.begin() == ink) continue;
      if (!failed) result = testing::AssertionFailure() << "expected " << Hex(ink);
      failed = true;
      result << "; '" << text[at] << "' at " << at << " has";
      for (const ColorRef color : inks) result << " " << Hex(color);
    }
    return result;
  }

  struct Ink {
    std::string_view needle;
    ColorRef color;
  };
  // Checks the colour of each needle; they are found in text order, each after the one before.
  void ExpectInks(const QImage& image, const std::vector<Ink>& inks) {
    const std::string text = edit.GetText();
    std::size_t from = 0;
    for (const Ink& ink : inks) {
      const std::size_t at = text.find(ink.needle, from);
      ASSERT_NE(at, std::string::npos) << "\"" << ink.needle << "\" after " << from;
      from = at + ink.needle.size();
      EXPECT_TRUE(InkIs(image, static_cast<int>(at), static_cast<int>(from), ink.color))
          << "in \"" << ink.needle << "\" at " << at;
    }
  }
};

}  // namespace vesktest
