/*
 * Builds the main window from one resource id (title, icon, menu bar, accelerators), creates the
 * document's view as its client area, and routes each command first to the active view, then to
 * the frame's own map, then to the application. Each command id gets one QAction, made on demand.
 * The event dispatcher's awake and aboutToBlock signals drive a single refresh pass, after each
 * batch of events, over every action, every status pane and the caption. Bars are kept by command
 * id so that the same ids toggle them and check their menu items.
 */
#include "FrameWnd.h"

#include <QAbstractEventDispatcher>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusTipEvent>
#include <QToolBar>

#include "App.h"
#include "ControlBars.h"
#include "DocTemplate.h"
#include "Document.h"
#include "LockKeys.h"
#include "PrintPreviewPane.h"
#include "StandardIds.h"
#include "View.h"

namespace platform {

// The toolbar and status-bar ids both toggle and report the bar registered under the id itself;
// the indicator ids feed the lock-key panes.
const MessageMap<FrameWnd> FrameWnd::messageMap_ = {
    .commands =
        {
            {ids::ViewToolbar, &FrameWnd::OnBarCheck},
            {ids::ViewStatusBar, &FrameWnd::OnBarCheck},
        },
    .updates =
        {
            {ids::ViewToolbar, &FrameWnd::OnUpdateControlBarMenu},
            {ids::ViewStatusBar, &FrameWnd::OnUpdateControlBarMenu},
            {ids::IndicatorCaps, ids::IndicatorScroll, &FrameWnd::OnUpdateKeyIndicator},
            {ids::IndicatorKana, &FrameWnd::OnUpdateKeyIndicator},
        },
};

FrameWnd::FrameWnd() {
  // Update requests run when the loop is about to wait, once after each batch of events.
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  // Without this flag, every blocking of the loop would rerun the whole update even when no event
  // arrived in between.
  connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] { idlePending_ = true; });
  connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &FrameWnd::OnIdle);
}

FrameWnd::~FrameWnd() {
  // Stops the idle signals before members are torn down, so no update runs on a half-destroyed
  // frame.
  disconnect(QAbstractEventDispatcher::instance(), nullptr, this, nullptr);
  // The view goes first, while the document it names still exists.
  delete preview_;
  delete view_;
}

bool FrameWnd::LoadFrame(ResourceId id, SingleDocTemplate* docTemplate, Document* document) {
  App* app = App::Instance();
  template_ = docTemplate;
  document_ = document;
  // Only the text before the first line feed is the title, so "Editor\nmore" gives "Editor".
  appTitle_ = app->LoadString(id).section('\n', 0, 0);
  const auto icon = app->GetResources().icons.find(id);
  if (icon != app->GetResources().icons.end() && icon->second) setWindowIcon(icon->second());
  BuildMenuBar(id);
  BuildAccelerators(id);
  resize(800, 600);
  // On failure the caption is never set and the caller gets false.
  if (OnCreate() == -1) return false;
  OnUpdateFrameTitle();
  return true;
}

int FrameWnd::OnCreate() {
  View* view = template_->CreateView();
  // The failed view is deleted here and view_ stays null, so the destructor cannot delete it a
  // second time.
  if (!view->Create(this)) {
    delete view;
    return -1;
  }
  view_ = view;
  document_->AddView(view);
  setCentralWidget(view);
  view->setFocus();
  return 0;
}

void FrameWnd::InitialUpdateFrame(Document* document, bool makeVisible) {
  document_ = document;
  if (view_) view_->OnInitialUpdate();
  OnUpdateFrameTitle();
  if (makeVisible) {
    show();
    if (view_) view_->setFocus();
  }
}

// While the preview is up there is no active view, so commands skip the view and reach the frame
// and the application.
View* FrameWnd::GetActiveView() const { return preview_ ? nullptr : view_; }

bool FrameWnd::DispatchToMap(CommandId id, CmdCode code, CmdUI* ui) {
  return messageMap_.Dispatch(this, id, code, ui) || CmdTarget::DispatchToMap(id, code, ui);
}

// ---- Commands

QAction* FrameWnd::FindAction(CommandId id) const {
  const auto found = actions_.find(id);
  return found != actions_.end() ? found->second : nullptr;
}

QAction* FrameWnd::Action(CommandId id) {
  // Repeated calls for one id return the same action, so menu items, buttons and accelerators
  // share its state.
  if (QAction* existing = FindAction(id)) return existing;
  auto* action = new QAction(this);
  // Status-bar prompt before the line feed, tooltip after it.
  const QString prompt = App::Instance()->LoadString(id);
  action->setStatusTip(prompt.section('\n', 0, 0));
  action->setToolTip(prompt.section('\n', 1, 1));
  action->setData(id);
  connect(action, &QAction::triggered, this, [this, id] {
    SendCommand(id);
    // Refreshes at once, so a check mark or enabled state that the command changed shows without
    // waiting for the loop to idle.
    OnIdleUpdateCmdUI();
  });
  actions_.emplace(id, action);
  return action;
}

bool FrameWnd::OnCmdMsg(CommandId id, CmdCode code, CmdUI* ui) {
  if (View* view = GetActiveView(); view && view->OnCmdMsg(id, code, ui)) return true;
  if (DispatchToMap(id, code, ui)) return true;
  App* app = App::Instance();
  return app && app->OnCmdMsg(id, code, ui);
}

bool FrameWnd::SendCommand(CommandId id) { return OnCmdMsg(id, CmdCode::Command, nullptr); }

bool FrameWnd::IsCommandEnabled(CommandId id) {
  CmdUI ui(id);
  // A handler that answers without setting enabled falls back to whether any handler takes the
  // command.
  if (OnCmdMsg(id, CmdCode::UpdateUI, &ui) && ui.Enabled()) return *ui.Enabled();
  return OnCmdMsg(id, CmdCode::Probe, nullptr);
}

void FrameWnd::ApplyUpdate(QAction* action, CommandId id) {
  CmdUI ui(id);
  const bool answered = OnCmdMsg(id, CmdCode::UpdateUI, &ui) && ui.Handled();
  // A command nobody handles is shown disabled.
  const bool enabled = answered && ui.Enabled()
                           ? *ui.Enabled()
                           : (answered || OnCmdMsg(id, CmdCode::Probe, nullptr));
  // Setters run only on a real change, which keeps Qt from emitting change signals on every idle
  // pass.
  if (action->isEnabled() != enabled) action->setEnabled(enabled);
  // An action becomes checkable the first time a handler sets a check state, and is never made
  // uncheckable again.
  if (ui.Checked()) {
    action->setCheckable(true);
    if (action->isChecked() != *ui.Checked()) action->setChecked(*ui.Checked());
  }
  if (ui.Text() && action->text() != *ui.Text()) action->setText(*ui.Text());
  if (ui.Visible() && action->isVisible() != *ui.Visible()) action->setVisible(*ui.Visible());
}

void FrameWnd::UpdateStatusPanes() {
  StatusBar* bar = GetMessageBar();
  if (!bar || !bar->isVisible()) return;
  for (int i = 0; i < bar->PaneCount(); ++i) {
    const CommandId id = bar->PaneId(i);
    if (id == ids::Separator) continue;
    CmdUI ui(id);
    // A pane whose id no handler answers keeps the text it already has.
    if (!OnCmdMsg(id, CmdCode::UpdateUI, &ui)) continue;
    if (ui.Text()) bar->SetPaneText(i, *ui.Text());
    if (ui.Enabled()) bar->EnablePane(i, *ui.Enabled());
  }
}

void FrameWnd::OnIdleUpdateCmdUI() {
  // Guards against re-entry when a handler runs the event loop during the pass.
  if (updating_) return;
  updating_ = true;
  for (auto& [id, action] : actions_) ApplyUpdate(action, id);
  UpdateStatusPanes();
  OnUpdateFrameTitle();
  updating_ = false;
}

void FrameWnd::OnIdle() {
  // While hidden the flag stays set, so the first idle pass after the frame is shown still
  // refreshes everything.
  if (!idlePending_ || !isVisible()) return;
  idlePending_ = false;
  OnIdleUpdateCmdUI();
}

void FrameWnd::OnUpdateFrameTitle() {
  // A document titled "Untitled" under the title "Editor" gives "Untitled - Editor".
  const QString title =
      document_ ? document_->GetTitle() + QStringLiteral(" - ") + appTitle_ : appTitle_;
  if (windowTitle() != title) setWindowTitle(title);
}

// ---- Bars

void FrameWnd::RegisterControlBar(CommandId id, QWidget* bar) { bars_[id] = bar; }

QWidget* FrameWnd::GetControlBar(CommandId id) const {
  const auto found = bars_.find(id);
  return found != bars_.end() ? found->second : nullptr;
}

StatusBar* FrameWnd::GetMessageBar() const {
  return qobject_cast<StatusBar*>(GetControlBar(ids::ViewStatusBar));
}

void FrameWnd::EnableDocking(Qt::ToolBarAreas areas) { dockingAreas_ = areas; }

void FrameWnd::DockControlBar(ToolBar* bar, Qt::ToolBarArea area) {
  // A bar docks only on the sides that both it and the frame allow.
  bar->setAllowedAreas(bar->allowedAreas() & dockingAreas_);
  addToolBar(area, bar);
}

void FrameWnd::OnBarCheck(CommandId id) {
  if (QWidget* bar = GetControlBar(id)) bar->setVisible(!bar->isVisible());
}

void FrameWnd::OnUpdateControlBarMenu(CmdUI& ui) {
  QWidget* bar = GetControlBar(ui.Id());
  ui.Enable(bar != nullptr);
  // isVisibleTo follows the bar's own visibility, so the check stays right even while the frame
  // itself is hidden.
  ui.SetCheck(bar && bar->isVisibleTo(this));
}

void FrameWnd::OnUpdateKeyIndicator(CmdUI& ui) {
  // A pane shows its text while its lock is on; where the windowing system keeps no lock
  // state the pane stays empty rather than show a state that may be wrong.
  LockKey key = LockKey::Caps;
  switch (ui.Id()) {
    case ids::IndicatorNum: key = LockKey::Num; break;
    case ids::IndicatorScroll: key = LockKey::Scroll; break;
    case ids::IndicatorKana: key = LockKey::Kana; break;
  }
  // An unknown lock state counts as off, which leaves the pane disabled and empty.
  ui.Enable(IsLockKeyOn(key).value_or(false));
}

// ---- Window events

void FrameWnd::closeEvent(QCloseEvent* event) {
  // Closing the preview first puts the view back and saves the page count before any save prompt
  // appears.
  if (preview_) ClosePrintPreview();
  if (document_ && !document_->SaveModified()) {
    // The user cancelled the save prompt, so the window stays open.
    event->ignore();
    return;
  }
  event->accept();
}

bool FrameWnd::event(QEvent* event) {
  // An empty prompt (the pointer has left a menu item or button) gives the idle message back,
  // unless an item of an open menu is highlighted: a menu opened from the keyboard grabs the
  // pointer, and the button that the pointer rested on then reports that it has left it.
  if (event->type() == QEvent::StatusTip) {
    if (StatusBar* bar = GetMessageBar()) {
      QString tip = static_cast<QStatusTipEvent*>(event)->tip();
      if (tip.isEmpty() && openMenu_ && openMenu_->activeAction())
        tip = openMenu_->activeAction()->statusTip();
      if (tip.isEmpty())
        bar->clearMessage();
      else
        bar->showMessage(tip);
      // The tip is consumed here; a frame without a status bar hands it on to QMainWindow.
      return true;
    }
  }
  return QMainWindow::event(event);
}

}  // namespace platform
