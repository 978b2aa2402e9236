// The main window's keys, in table order. They act before the focused widget sees the keys,
// so Ctrl+Insert, Shift+Insert, Shift+Delete and Alt+Backspace reach the same commands as
// their Ctrl+letter twins.

#include "res/ResourceTables.h"
#include "resource.h"

// A single table, under the same IDR_MAINFRAME id as the main menu and toolbar; several commands
// are bound to two keys each.
std::map<platform::ResourceId, std::vector<platform::Accelerator>> GravikAccelerators() {
  using K = QKeyCombination;
  // The modifier names let each entry read as modifier plus key; an entry built from a key alone,
  // such as F3 or F6, has no modifier.
  constexpr auto Ctrl = Qt::ControlModifier;
  constexpr auto Shift = Qt::ShiftModifier;
  constexpr auto Alt = Qt::AltModifier;
  return {{IDR_MAINFRAME,
           {
               {K(Ctrl, Qt::Key_C), ID_EDIT_COPY},
               {K(Ctrl, Qt::Key_Insert), ID_EDIT_COPY},
               {K(Shift, Qt::Key_Delete), ID_EDIT_CUT},
               {K(Ctrl, Qt::Key_X), ID_EDIT_CUT},
               {K(Ctrl, Qt::Key_F), ID_EDIT_FIND},
               {K(Qt::Key_F3), ID_FIND_NEXT},
               {K(Shift, Qt::Key_F3), ID_FIND_PREV},
               {K(Qt::Key_F2), ID_NEXT_BOOKMARK},
               {K(Ctrl, Qt::Key_V), ID_EDIT_PASTE},
               {K(Shift, Qt::Key_Insert), ID_EDIT_PASTE},
               {K(Shift, Qt::Key_F2), ID_PREV_BOOKMARK},
               {K(Ctrl, Qt::Key_Y), ID_EDIT_REDO},
               {K(Ctrl, Qt::Key_A), ID_EDIT_SELECT_ALL},
               {K(Ctrl, Qt::Key_F2), ID_TOGGLE_BOOKMARK},
               {K(Alt, Qt::Key_Backspace), ID_EDIT_UNDO},
               {K(Ctrl, Qt::Key_Z), ID_EDIT_UNDO},
               {K(Ctrl, Qt::Key_N), ID_FILE_NEW},
               {K(Ctrl, Qt::Key_O), ID_FILE_OPEN},
               {K(Ctrl, Qt::Key_P), ID_FILE_PRINT},
               {K(Ctrl, Qt::Key_S), ID_FILE_SAVE},
               {K(Qt::Key_F6), ID_NEXT_PANE},
               {K(Shift, Qt::Key_F6), ID_PREV_PANE},
               {K(Ctrl, Qt::Key_G), ID_GOTO_LINE},
           }}};
}
