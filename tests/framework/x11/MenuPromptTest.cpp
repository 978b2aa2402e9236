// Menu prompts on a real X server. A menu opened from the keyboard grabs the pointer, and the
// X server tells the widget under the pointer that the pointer has left it; when that widget is
// a toolbar button, its leaving asks for the idle message while the menu's first item is
// highlighted. Offscreen there is no grab and no such leaving.

#include <gtest/gtest.h>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include "FakeProgram.h"
#include "framework/StandardIds.h"

namespace {

namespace ids = platform::ids;

// Lets the events of the X server arrive until the message pane shows `text`, for at most 3 s.
bool WaitForMessage(fake::Frame& frame, const QString& text) {
  for (int waited = 0; waited < 3000; waited += 20) {
    if (frame.statusBar.VisibleMessage() == text) return true;
    QTest::qWait(20);
  }
  return frame.statusBar.VisibleMessage() == text;
}

TEST(MenuPromptUnderX11, AMenuOpenedFromTheKeyboardKeepsItsPromptWhenThePointerRestsOnAButton) {
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "needs the xcb platform on an X server";
  fake::Sandbox sandbox;
  fake::App app;
  ASSERT_TRUE(app.Initialize({"fake"}));
  fake::Frame* frame = app.GetFrame();
  frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame));

  // The pointer rests on the Save button: its prompt shows.
  QToolButton* save = nullptr;
  for (QToolButton* button : frame->toolBar.findChildren<QToolButton*>())
    if (button->defaultAction() == frame->Action(ids::FileSave)) save = button;
  ASSERT_NE(save, nullptr);
  QCursor::setPos(save->mapToGlobal(save->rect().center()));
  ASSERT_TRUE(WaitForMessage(*frame, "Save the active document"));

  QMenu* file = frame->menuBar()->actions()[0]->menu();
  QTest::keyPress(frame, Qt::Key_Alt, Qt::AltModifier);
  QTest::keyClick(frame, Qt::Key_F, Qt::AltModifier);
  QTest::keyRelease(frame, Qt::Key_Alt);
  ASSERT_TRUE(file->isVisible());
  QTest::qWait(500);  // the grab's leave and enter notices arrive
  EXPECT_EQ(file->activeAction(), frame->Action(ids::FileNew));
  EXPECT_EQ(frame->statusBar.VisibleMessage(), "Create a new document");

  file->close();
  app.ExitInstance();
}

}  // namespace
