/*
 * Defines the main toolbar: eleven ids, three of them separators, leave eight buttons whose order
 * matches the eight images of the strip; the strip is drawn anew each time the bitmap function
 * runs.
 */
#include <QPixmap>

#include "res/ResourceTables.h"
#include "res/ToolbarImages.h"
#include "resource.h"

std::map<platform::ResourceId, platform::Toolbar> GravikToolbars() {
  return {{IDR_MAINFRAME, platform::Toolbar{
                              .buttonSize = kToolbarButtonSize,
                              .buttons = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR,
                                          ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_SEPARATOR,
                                          ID_FILE_PRINT, ID_SEPARATOR, ID_APP_ABOUT},
                              .bitmap = [] { return QPixmap::fromImage(DrawToolbarStrip()); },
                          }}};
}
