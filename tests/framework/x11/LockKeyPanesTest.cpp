// The CAP and NUM panes on a real X server: the test locks and unlocks Caps Lock and Num Lock
// through the keyboard extension, as pressing the keys would, and each idle update shows the
// panes of the locks that are on.

#include <gtest/gtest.h>
#include <QGuiApplication>

#include "FakeProgram.h"
#include "framework/StandardIds.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace {

namespace ids = platform::ids;

class LockKeyPanes : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display()) GTEST_SKIP() << "needs the xcb platform on an X server";
    display = x11->display();
    numLockMask = XkbKeysymToModifiers(display, XK_Num_Lock);
    ASSERT_NE(numLockMask, 0u) << "the keymap has no Num Lock modifier";
    Lock(LockMask | numLockMask, false);
    ASSERT_TRUE(app.Initialize({"fake"}));
    frame = app.GetFrame();
  }
  void TearDown() override {
    if (!display) return;
    Lock(LockMask | numLockMask, false);
    app.ExitInstance();
  }

  void Lock(unsigned mask, bool on) {
    XkbLockModifiers(display, XkbUseCoreKbd, mask, on ? mask : 0);
    XSync(display, False);
  }

  QString Pane(platform::CommandId id) {
    platform::StatusBar& bar = frame->statusBar;
    for (int i = 0; i < bar.PaneCount(); ++i)
      if (bar.PaneId(i) == id) return bar.PaneText(i);
    return "<no pane>";
  }

  Display* display = nullptr;
  unsigned numLockMask = 0;
  fake::Sandbox sandbox;
  fake::App app;
  fake::Frame* frame = nullptr;
};

TEST_F(LockKeyPanes, EachIdleUpdateShowsTheLocksThatAreOn) {
  struct Step {
    unsigned mask;
    bool on;
    const char* caps;
    const char* num;
  };
  const Step steps[] = {
      {0, false, "", ""},           {LockMask, true, "CAP", ""},  {numLockMask, true, "CAP", "NUM"},
      {LockMask, false, "", "NUM"}, {numLockMask, false, "", ""},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.caps) + "|" + step.num);
    if (step.mask) Lock(step.mask, step.on);
    fake::RunIdle();
    EXPECT_EQ(Pane(ids::IndicatorCaps), step.caps);
    EXPECT_EQ(Pane(ids::IndicatorNum), step.num);
  }
}

}  // namespace
