#pragma once
// The program's user-interface resources as plain tables: menus, accelerators, toolbars,
// strings, dialog templates and images, reached by numeric id. The editor supplies them
// (editor/res/); the framework builds its windows from them.

#include <QIcon>
#include <QKeyCombination>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <functional>
#include <map>
#include <vector>

namespace platform {

using CommandId = unsigned;
using ResourceId = int;

// One menu entry: a pop-up when it has children, a separator when its id is 0 and its text
// empty, else a command item. Texts carry "&" before the mnemonic and "\t" before the keys.
struct MenuItem {
  QString text;
  CommandId id = 0;
  bool grayed = false;
  std::vector<MenuItem> children;
};

struct Menu {
  std::vector<MenuItem> items;  // a menu bar's pop-ups, or a context menu's one pop-up
};

struct Accelerator {
  QKeyCombination keys;
  CommandId command;
};

struct Toolbar {
  QSize buttonSize;                 // of one image
  std::vector<CommandId> buttons;   // 0 stands for a separator
  std::function<QPixmap()> bitmap;  // the button images side by side, separators have none
};

enum class DialogControlKind { StaticIcon, StaticText, Edit, PushButton, DefPushButton };

struct DialogControl {
  DialogControlKind kind;
  int id;        // -1 for a static control nobody addresses
  QString text;  // for a static icon: empty (it shows the dialog owner's icon resource)
  QRect rect;    // in dialog units
  bool tabStop = false;
  bool group = false;
  bool noPrefix = false;  // static text shows "&" literally
  bool autoHScroll = false;
  bool border = false;  // a thin frame around the control (an edit box's sunken field)
};

struct DialogTemplate {
  QString caption;
  QRect rect;  // in dialog units
  QString fontName;
  int pointSize = 8;
  ResourceId icon = 0;  // the icon a static-icon control shows
  std::vector<DialogControl> controls;
};

// Everything a program carries, by id.
struct Resources {
  std::map<ResourceId, Menu> menus;
  std::map<ResourceId, std::vector<Accelerator>> accelerators;
  std::map<ResourceId, Toolbar> toolbars;
  std::map<unsigned, QString> strings;
  std::map<ResourceId, DialogTemplate> dialogs;
  std::map<ResourceId, std::function<QIcon()>> icons;

  // The string under the id, or an empty string when there is none.
  QString String(unsigned id) const {
    const auto found = strings.find(id);
    return found != strings.end() ? found->second : QString();
  }
};

}  // namespace platform
