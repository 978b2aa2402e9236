#pragma once
// The editor's main window: the framework's frame with a toolbar docked at the top and a
// status bar with the line-and-column and key-state panes.

#include "framework/ControlBars.h"
#include "framework/FrameWnd.h"

class CMainFrame : public platform::FrameWnd {
  Q_OBJECT

 public:
  CMainFrame();
  ~CMainFrame() override;

  platform::StatusBar& StatusBar() { return m_wndStatusBar; }
  platform::ToolBar& ToolBar() { return m_wndToolBar; }

 protected:
  int OnCreate() override;

 private:
  platform::StatusBar m_wndStatusBar;
  platform::ToolBar m_wndToolBar;
};
