// The frame's menu bar and accelerators, built from the resource tables.

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusTipEvent>
#include <QTimer>
#include <algorithm>

#include "App.h"
#include "FrameWnd.h"
#include "StandardIds.h"

namespace platform {
namespace {

void AddItems(FrameWnd& frame, QMenu& menu, const std::vector<MenuItem>& items) {
  for (const MenuItem& item : items) {
    if (!item.children.empty()) {
      AddItems(frame, *menu.addMenu(item.text), item.children);
    } else if (item.id == 0 && item.text.isEmpty()) {
      menu.addSeparator();
    } else if (item.id == ids::FileMruFirst) {
      // The recent-file list takes the place of its placeholder item; the application's
      // update handler fills the entries in.
      for (int i = 0; i < ids::RecentFileCount; ++i) {
        QAction* action = frame.Action(ids::FileMruFirst + i);
        action->setText(item.text);
        action->setEnabled(!item.grayed);
        action->setVisible(i == 0);
        menu.addAction(action);
      }
    } else {
      // The text after "\t" is shown right-aligned as the item's keys.
      QAction* action = frame.Action(item.id);
      action->setText(item.text);
      action->setEnabled(!item.grayed);
      menu.addAction(action);
    }
  }
}

}  // namespace

void FrameWnd::BuildMenuBar(ResourceId id) {
  const Resources& resources = App::Instance()->GetResources();
  const auto found = resources.menus.find(id);
  if (found == resources.menus.end()) return;
  for (const MenuItem& popup : found->second.items) {
    QMenu* menu = menuBar()->addMenu(popup.text);
    AddItems(*this, *menu, popup.children);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
      openMenu_ = menu;
      OnIdleUpdateCmdUI();
      // A menu opened from the keyboard highlights its first item only after it is shown, and
      // without the hover that brings a prompt: the highlighted item's prompt is shown then.
      QTimer::singleShot(0, menu, [this, menu] {
        if (QAction* active = menu->activeAction(); active && menu->isVisible())
          ShowPrompt(active->statusTip());
      });
    });
    // The idle message comes back however the menu closes.
    connect(menu, &QMenu::aboutToHide, this, [this, menu] {
      if (openMenu_ == menu) openMenu_ = nullptr;
      ShowPrompt({});
    });
  }
}

void FrameWnd::ShowPrompt(const QString& prompt) {
  QStatusTipEvent tip(prompt);
  QCoreApplication::sendEvent(this, &tip);
}

void FrameWnd::BuildAccelerators(ResourceId id) {
  const Resources& resources = App::Instance()->GetResources();
  const auto found = resources.accelerators.find(id);
  if (found == resources.accelerators.end()) return;
  for (const Accelerator& entry : found->second) {
    // A window-wide shortcut is matched before the focused widget sees the key, so the
    // edit control's own Ctrl+C never competes with the routed command.
    auto* shortcut = new QShortcut(QKeySequence(entry.keys), this);
    shortcut->setContext(Qt::WindowShortcut);
    const CommandId command = entry.command;
    connect(shortcut, &QShortcut::activated, this, [this, command] {
      // Like a grayed menu item, a disabled command ignores its keys.
      if (!IsCommandEnabled(command)) return;
      SendCommand(command);
      OnIdleUpdateCmdUI();
    });
    accelerators_.push_back(shortcut);
    acceleratorKeys_.push_back(entry.keys);
  }
  // Widgets such as line edits claim standard keys (Ctrl+C, Ctrl+V) for themselves before
  // any shortcut is matched; the filter takes that claim back for the frame's accelerators.
  if (!acceleratorKeys_.empty()) qApp->installEventFilter(this);
}

bool FrameWnd::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride) return QMainWindow::eventFilter(watched, event);
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != this || preview_) return false;
  const QKeyCombination keys = static_cast<QKeyEvent*>(event)->keyCombination();
  if (std::find(acceleratorKeys_.begin(), acceleratorKeys_.end(), keys) == acceleratorKeys_.end())
    return false;
  event->ignore();
  return true;
}

}  // namespace platform
