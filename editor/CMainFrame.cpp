#include "CMainFrame.h"

#include "resource.h"

namespace {

// The status bar's panes, left to right.
constexpr platform::CommandId indicators[] = {
    ID_SEPARATOR,          // the message pane
    ID_INDICATOR_LINECOL,  // line and column of the caret
    ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM,
};

}  // namespace

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

int CMainFrame::OnCreate() {
  if (platform::FrameWnd::OnCreate() == -1) return -1;
  if (!m_wndToolBar.CreateEx(this, AFX_IDW_TOOLBAR) || !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
    return -1;
  if (!m_wndStatusBar.Create(this, AFX_IDW_STATUS_BAR) ||
      !m_wndStatusBar.SetIndicators(indicators, static_cast<int>(std::size(indicators))))
    return -1;
  m_wndToolBar.EnableDocking(Qt::AllToolBarAreas);
  EnableDocking(Qt::AllToolBarAreas);
  DockControlBar(&m_wndToolBar);
  return 0;
}
