#pragma once
// Context menus from the menu resources: the first pop-up of a menu shown at a screen point,
// its items in the state that the owner's update handlers give them, and the chosen item's
// command routed through the owner like a command from the menu bar.

#include <QPoint>

#include "Resources.h"

namespace platform {

class FrameWnd;

// Shows the menu and returns once it has closed (and the chosen command has run). False,
// showing nothing, when the resources hold no such menu.
bool TrackPopupMenu(ResourceId menuId, QPoint screenPoint, FrameWnd& owner);

}  // namespace platform
