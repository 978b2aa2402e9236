#pragma once
// Putting an edit control on the (offscreen) screen with the keyboard focus, and typing into
// it as the keyboard would; shared by the kit's and the editor's widget tests.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QSize>
#include <QString>
#include <QTest>
#include <QWidget>

namespace testsupport {

// Shows the widget at the size as an active window and gives it the keyboard focus.
inline void ShowFocused(QWidget& widget, QSize size) {
  widget.resize(size);
  widget.show();
  widget.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&widget));
  widget.setFocus();
}

// One key press for every character of the text, carrying that character as its text.
inline void TypeText(QWidget& widget, const QString& text) {
  for (const QChar character : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
    QCoreApplication::sendEvent(&widget, &press);
  }
}

}  // namespace testsupport
