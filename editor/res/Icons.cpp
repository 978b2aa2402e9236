#include "res/ProgramIcon.h"
#include "res/ResourceTables.h"
#include "resource.h"

// Grammar files show the program's own picture.
std::map<platform::ResourceId, std::function<QIcon()>> GravikIcons() {
  return {{IDR_MAINFRAME, ProgramIcon}, {IDI_DOCUMENT, ProgramIcon}};
}
