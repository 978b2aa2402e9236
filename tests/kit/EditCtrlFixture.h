#pragma once
// A shown edit control of a known size and font, and a subclass that records what its hooks
// were called with, for the edit control's tests.

#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QRect>
#include <string>
#include <vector>

#include "ShownEditCtrlFixture.h"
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

class EditCtrlFixture : public testsupport::ShownEditCtrlFixture<RecordingEditCtrl> {
 protected:
  EditCtrlFixture() : ShownEditCtrlFixture(QSize(480, 320)) {}
};

}  // namespace platform
