// The string table. A command's prompt is its status-bar text, "\n", then its tooltip.

#include "res/ResourceTables.h"
#include "resource.h"

namespace {
// Fields, "\n" apart: window title, name of new documents (empty: the framework's
// "Untitled"), document type name, file-dialog filter name, its extension, and the type id
// and type name of the document type.
constexpr char kDocumentTemplate[] =
    "Gravik\n\nlang\nVeskw Files (*.atg)\n.atg\nATG.Document\nATG.Document";

constexpr char kOpenRecentFile[] = "Open this document";
}  // namespace

std::map<unsigned, QString> GravikStrings() {
  return {
      {IDR_MAINFRAME, kDocumentTemplate},
      {AFX_IDS_APP_TITLE, "Gravik"},
      {AFX_IDS_IDLEMESSAGE, "Ready"},
      {ID_INDICATOR_CAPS, "CAP"},
      {ID_INDICATOR_NUM, "NUM"},
      // Sizes the line and column pane: the widest text it is meant to show.
      {ID_INDICATOR_LINECOL, "Ln 0000, Col 000"},

      {ID_FILE_NEW, "Create a new document\nNew"},
      {ID_FILE_OPEN, "Open an existing document\nOpen"},
      {ID_FILE_SAVE, "Save the active document\nSave"},
      {ID_FILE_SAVE_AS, "Save the active document with a new name\nSave As"},
      {ID_FILE_PRINT, "Print the active document\nPrint"},
      {ID_FILE_PRINT_PREVIEW, "Display full pages\nPrint Preview"},
      {ID_FILE_PRINT_SETUP, "Change the printer and printing options\nPrint Setup"},
      {ID_FILE_MRU_FILE1, kOpenRecentFile},
      {ID_FILE_MRU_FILE2, kOpenRecentFile},
      {ID_FILE_MRU_FILE3, kOpenRecentFile},
      {ID_FILE_MRU_FILE4, kOpenRecentFile},
      {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
      {ID_EDIT_UNDO, "Undo the last action\nUndo"},
      {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut"},
      {ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy"},
      {ID_EDIT_PASTE, "Insert Clipboard contents\nPaste"},
      {ID_EDIT_SELECT_ALL, "Select the entire document\nSelect All"},
      {ID_EDIT_FIND, "Find the specified text\nFind"},
      {ID_GOTO_LINE, "Go to line\nGo to line"},
      {ID_TOGGLE_BOOKMARK, "Inserts or removes a Bookmark\nToggle Bookmark"},
      {ID_NEXT_BOOKMARK, "Go to the next temporary bookmark\nNext Bookmark"},
      {ID_PREV_BOOKMARK, "Go to the previous temporary bookmark\nPrevious Bookmark"},
      {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar"},
      {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},
      {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},

      {AFX_IDS_SCSIZE, "Change the window size"},
      {AFX_IDS_SCMOVE, "Change the window position"},
      {AFX_IDS_SCMINIMIZE, "Reduce the window to an icon"},
      {AFX_IDS_SCMAXIMIZE, "Enlarge the window to full size"},
      {AFX_IDS_SCCLOSE, "Close the active window and prompts to save the documents"},
      {AFX_IDS_SCRESTORE, "Restore the window to normal size"},

      {AFX_IDS_OPENFILE, "Open"},
      {AFX_IDS_SAVEFILE, "Save As"},
      {AFX_IDS_ALLFILTER, "All Files (*.*)"},
      {AFX_IDS_UNTITLED, "Untitled"},
      {AFX_IDS_UNNAMED_FILE, "an unnamed file"},
  };
}
