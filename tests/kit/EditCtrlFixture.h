#pragma once
// A shown edit control of a known size and font, and a subclass that records what its hooks
// were called with, for the edit control's tests.

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPaintEvent>
#include <QTest>
#include <string>
#include <string_view>
#include <vector>

#include "EditCtrlDriving.h"
#include "EditCtrlPixels.h"
#include "draw/PaintDC.h"
#include "kit/EditCtrl.h"

namespace platform {

class RecordingEditCtrl : public EditCtrl {
 public:
  struct Change {
    int offset;
    std::string text;
    bool inserted;
    std::string textAfter;  // the control's whole text when the hook ran
  };

  void NotifyTextChanged(int offset, const std::string& text, bool inserted) override {
    changes.push_back({offset, text, inserted, GetText()});
    EditCtrl::NotifyTextChanged(offset, text, inserted);
  }
  void PaintTextArea(PaintDC& dc) override {
    ++paintTextAreaCalls;
    EditCtrl::PaintTextArea(dc);
  }

  std::vector<Change> changes;
  int paintTextAreaCalls = 0;
  std::vector<QRect> paintedRects;

 protected:
  void paintEvent(QPaintEvent* event) override {
    paintedRects.push_back(event->rect());
    EditCtrl::paintEvent(event);
  }
};

class EditCtrlFixture : public testing::Test {
 protected:
  EditCtrlFixture() {
    // Drawn without antialiasing, so every pixel of a glyph is exactly its text colour.
    QFont font(QStringLiteral("Liberation Mono"), 10);
    font.setStyleStrategy(QFont::NoAntialias);
    edit.SetFont(font);
    testsupport::ShowFocused(edit, QSize(480, 320));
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
  void Type(const QString& text) { testsupport::TypeText(edit, text); }

  // Renders the whole control into an image, as the screen would show it.
  QImage Render() { return testsupport::RenderWidget(edit); }

  RecordingEditCtrl edit;
};

}  // namespace platform
