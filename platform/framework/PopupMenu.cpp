#include "PopupMenu.h"

#include <QMenu>

#include "App.h"
#include "FrameWnd.h"
#include "Testing.h"

namespace platform {

bool TrackPopupMenu(ResourceId menuId, QPoint screenPoint, FrameWnd& owner) {
  const App* app = App::Instance();
  if (!app) return false;
  const auto found = app->GetResources().menus.find(menuId);
  if (found == app->GetResources().menus.end() || found->second.items.empty()) return false;
  const MenuItem& popup = found->second.items.front();

  // The items are the owner's actions, so they carry the status prompts and run through the
  // owner's routing; the update pass before showing enables them as the handlers decide.
  std::vector<QAction*> actions;
  for (const MenuItem& item : popup.children) {
    if (item.id == 0) {
      actions.push_back(nullptr);
      continue;
    }
    QAction* action = owner.Action(item.id);
    action->setText(item.text);
    actions.push_back(action);
  }
  owner.OnIdleUpdateCmdUI();

  if (const auto& answer = testing::CurrentPopupMenuAnswer()) {
    std::vector<testing::PopupMenuItem> items;
    for (QAction* action : actions) {
      if (action)
        items.push_back({action->text(), action->data().toUInt(), action->isEnabled()});
      else
        items.push_back({});
    }
    const CommandId chosen = answer(items, screenPoint);
    for (QAction* action : actions)
      if (action && chosen != 0 && action->data().toUInt() == chosen) action->trigger();
    return true;
  }

  QMenu menu(&owner);
  for (QAction* action : actions) {
    if (action)
      menu.addAction(action);
    else
      menu.addSeparator();
  }
  // exec keeps the menu on the screen, so a point off its edge still shows it whole.
  menu.exec(screenPoint);
  return true;
}

}  // namespace platform
