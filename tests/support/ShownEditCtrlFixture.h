#pragma once
// The base of the edit controls' widget tests: a shown control of a known size with the
// keyboard focus, in a fixed-pitch font drawn without antialiasing (so every pixel of a glyph
// is exactly its text colour), and the loading, keys and typing the tests drive it with.
// `Control` records its text-changed hook calls in `changes`.

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <QTest>
#include <string_view>

#include "EditCtrlDriving.h"
#include "EditCtrlPixels.h"

namespace testsupport {

// The font of the tests: fixed pitch, and drawn without antialiasing.
inline QFont CrispFont() {
  QFont font(QStringLiteral("Liberation Mono"), 10);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

template <typename Control>
class ShownEditCtrlFixture : public testing::Test {
 protected:
  explicit ShownEditCtrlFixture(QSize size) {
    edit.SetFont(CrispFont());
    ShowFocused(edit, size);
  }

  // Loads the text, puts the caret at `caret` and forgets the hook calls so far.
  void Load(std::string_view text, int caret = 0) {
    edit.SetText(text);
    edit.MoveCaretToOffset(caret);
    edit.changes.clear();
  }

  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&edit, static_cast<Qt::Key>(key), modifiers);
  }

  // Types text as the keyboard would, one character per key press.
  void Type(const QString& text) { TypeText(edit, text); }

  // Renders the whole control into an image, as the screen would show it.
  QImage Render() { return RenderWidget(edit); }

  Control edit;
};

}  // namespace testsupport
