// The main menu bar and the two context menus. The context menus repeat items of the Edit
// menu with the same captions and ids, so each such item is made in one place.

#include <utility>

#include "res/ResourceTables.h"
#include "resource.h"

namespace {
using platform::Menu;
using platform::MenuItem;

MenuItem Item(const char* text, unsigned id) { return MenuItem{text, id, false, {}}; }
MenuItem Separator() { return MenuItem{}; }
MenuItem Popup(const char* text, std::vector<MenuItem> items) {
  return MenuItem{text, 0, false, std::move(items)};
}

std::vector<MenuItem> ClipboardItems() {
  return {Item("Cu&t\tCtrl+X", ID_EDIT_CUT), Item("&Copy\tCtrl+C", ID_EDIT_COPY),
          Item("&Paste\tCtrl+V", ID_EDIT_PASTE)};
}

// "Shft" is the caption's own spelling; the key is Shift+F2 all the same.
std::vector<MenuItem> BookmarkItems() {
  return {Item("Toggle &Bookmark\tCtrl+F2", ID_TOGGLE_BOOKMARK),
          Item("&Next Bookmark\tF2", ID_NEXT_BOOKMARK),
          Item("Pre&vious Bookmark\tShft+F2", ID_PREV_BOOKMARK)};
}

MenuItem FileMenu() {
  // The framework replaces the grayed placeholder with the recent-file list when it has one.
  MenuItem recentFiles{"Recent File", ID_FILE_MRU_FILE1, true, {}};
  return Popup("&File", {Item("&New\tCtrl+N", ID_FILE_NEW), Item("&Open...\tCtrl+O", ID_FILE_OPEN),
                         Item("&Save\tCtrl+S", ID_FILE_SAVE), Item("Save &As...", ID_FILE_SAVE_AS),
                         Separator(), Item("&Print...\tCtrl+P", ID_FILE_PRINT),
                         Item("Print Pre&view", ID_FILE_PRINT_PREVIEW),
                         Item("P&rint Setup...", ID_FILE_PRINT_SETUP), Separator(), recentFiles,
                         Separator(), Item("E&xit", ID_APP_EXIT)});
}

MenuItem EditMenu() {
  std::vector<MenuItem> items{Item("&Undo\tCtrl+Z", ID_EDIT_UNDO), Separator()};
  for (MenuItem& item : ClipboardItems()) items.push_back(std::move(item));
  items.push_back(Separator());
  items.push_back(Item("Select &All\tCtrl+A", ID_EDIT_SELECT_ALL));
  items.push_back(Separator());
  items.push_back(Item("&Find...\tCtrl+F", ID_EDIT_FIND));
  items.push_back(Item("Go to &Line...\tCtrl+G", ID_GOTO_LINE));
  items.push_back(Separator());
  for (MenuItem& item : BookmarkItems()) items.push_back(std::move(item));
  return Popup("&Edit", std::move(items));
}

MenuItem ViewMenu() {
  return Popup("&View",
               {Item("&Toolbar", ID_VIEW_TOOLBAR), Item("&Status Bar", ID_VIEW_STATUS_BAR)});
}

MenuItem HelpMenu() { return Popup("&Help", {Item("&About Gravik...", ID_APP_ABOUT)}); }

// A context menu is a menu with one pop-up; the view shows that pop-up.
Menu ContextMenu(std::vector<MenuItem> items) { return Menu{{Popup("_POPUP_", std::move(items))}}; }
}  // namespace

std::map<platform::ResourceId, Menu> GravikMenus() {
  return {
      {IDR_MAINFRAME, Menu{{FileMenu(), EditMenu(), ViewMenu(), HelpMenu()}}},
      {IDR_EDIT_POPUP, ContextMenu(ClipboardItems())},
      {IDR_BOOKMARK_POPUP, ContextMenu(BookmarkItems())},
  };
}
