/*
 * Gathers the editor's resource tables into one platform::Resources value, after first making the
 * embedded files under ":/res" reachable.
 */
#include "res/GravikResources.h"

#include "res/EmbeddedFiles.h"
#include "res/ResourceTables.h"

platform::Resources GravikResources() {
  RegisterEmbeddedFiles();
  platform::Resources resources;
  resources.menus = GravikMenus();
  resources.accelerators = GravikAccelerators();
  resources.toolbars = GravikToolbars();
  resources.strings = GravikStrings();
  resources.dialogs = GravikDialogs();
  resources.icons = GravikIcons();
  return resources;
}
