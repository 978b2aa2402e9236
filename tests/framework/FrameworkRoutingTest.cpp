// Command routing, idle updates and accelerators of the framework.

#include <gtest/gtest.h>
#include <QAction>
#include <QTest>

#include "FakeProgram.h"
#include "framework/StandardIds.h"

namespace {

using fake::TheLog;
using Entries = std::vector<std::string>;

// Each test starts from an initialized app with its frame and view fetched; the sandbox is
// declared before the app, so it is constructed first and destroyed after it.
class FrameworkRouting : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.Initialize({"fake"}));
    frame = app.GetFrame();
    view = app.GetView();
    // The log is cleared after Initialize so that entries made while starting up are not counted
    // by the tests.
    TheLog().entries.clear();
  }
  void TearDown() override { app.ExitInstance(); }

  fake::Sandbox sandbox;
  fake::App app;
  fake::Frame* frame = nullptr;
  fake::View* view = nullptr;
};

// Each case names the one target whose log entry is expected; comparing the whole log with that
// single entry also shows that no later target in the chain ran its handler.
TEST_F(FrameworkRouting, TheFirstTargetWithAHandlerTakesTheCommand) {
  const struct {
    platform::CommandId id;
    const char* taker;
  } cases[] = {
      {fake::AllHandle, "view"},
      {fake::DocUp, "document"},
      {fake::FrameUp, "frame"},
      {fake::AppOnly, "app"},
  };
  for (const auto& c : cases) {
    TheLog().entries.clear();
    EXPECT_TRUE(frame->SendCommand(c.id)) << c.taker;
    EXPECT_EQ(TheLog().entries, Entries{c.taker});
  }
  TheLog().entries.clear();
  // A command no target handles makes SendCommand return false and logs nothing.
  EXPECT_FALSE(frame->SendCommand(fake::Unhandled));
  EXPECT_TRUE(TheLog().entries.empty());
}

TEST_F(FrameworkRouting, IdleUpdatesEnableActionsByTheirHandlers) {
  // The view's flag feeds the Toggled command's update handler, so flipping it between idle runs
  // shows that each idle update re-reads the handler's answer.
  view->toggledEnabled = false;
  fake::RunIdle();
  EXPECT_FALSE(frame->Action(fake::Toggled)->isEnabled());
  EXPECT_FALSE(frame->Action(fake::Unhandled)->isEnabled()) << "no handler anywhere";
  EXPECT_TRUE(frame->Action(fake::AppOnly)->isEnabled()) << "a handler and no update handler";

  view->toggledEnabled = true;
  fake::RunIdle();
  EXPECT_TRUE(frame->Action(fake::Toggled)->isEnabled());
}

TEST_F(FrameworkRouting, StatusPanesShowTheirStringUntilTheFirstUpdate) {
  platform::StatusBar& bar = frame->statusBar;
  ASSERT_EQ(bar.PaneCount(), 4);
  EXPECT_EQ(bar.PaneText(1), "pane 00000");
  EXPECT_EQ(bar.PaneText(2), "CAP");
  EXPECT_EQ(bar.PaneText(3), "NUM");

  view->edit->setText("7");
  fake::RunIdle();
  EXPECT_EQ(bar.PaneText(1), "pane 7");
  EXPECT_EQ(bar.PaneText(2), "") << "offscreen there is no lock state: the key panes are empty";
  EXPECT_EQ(bar.PaneText(3), "");
  EXPECT_EQ(bar.VisibleMessage(), "Ready");
}

// Shortcuts of the window's actions only fire while the window is active, so the test waits for
// activation before sending keys.
TEST_F(FrameworkRouting, AcceleratorsReachCommandsBeforeTheFocusedWidget) {
  frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
  view->edit->setFocus();
  view->edit->setText("abc");
  // With all the text selected, any of the keys that reached the line edit could change its text,
  // which is what the last check relies on.
  view->edit->selectAll();

  view->toggledEnabled = true;
  QTest::keyClick(view->edit, Qt::Key_T, Qt::ControlModifier);
  QTest::keyClick(view->edit, Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(view->edit, Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_EQ(TheLog().entries, (Entries{"toggled", "view", "frame"}));
  EXPECT_EQ(view->edit->text(), "abc") << "the line edit never saw the keys";

  // A disabled command ignores its keys, as its grayed menu item would.
  TheLog().entries.clear();
  view->toggledEnabled = false;
  QTest::keyClick(view->edit, Qt::Key_T, Qt::ControlModifier);
  EXPECT_TRUE(TheLog().entries.empty());
}

}  // namespace
