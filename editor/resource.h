#pragma once
// The editor's resource and command ids. Menus, accelerators, the toolbar, status panes and
// command handlers all meet on these numbers. The command ids from 57344 up are the standard
// ones that the framework itself answers or knows; 32773..32779 are the editor's own.

// Resources.
constexpr int IDR_MAINFRAME = 128;       // main menu, accelerators, toolbar, icon, template string
constexpr int IDI_DOCUMENT = 129;        // icon of grammar files
constexpr int IDR_EDIT_POPUP = 132;      // context menu of the text
constexpr int IDR_BOOKMARK_POPUP = 133;  // context menu of the side bar
constexpr int IDD_ABOUTBOX = 100;
constexpr int IDD_GOTOLINE = 134;
constexpr int IDR_EXAMPLES = 131;  // the example grammar, embedded as res/examples.atg

// The print preview's own accelerator table, used in place of IDR_MAINFRAME while the
// preview is shown; the framework supplies it.
constexpr int AFX_IDR_PREVIEW_ACCEL = 30997;

// Dialog controls.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDC_STATIC = -1;  // a static control nobody addresses
constexpr int IDC_LINE_NUMBER = 1000;
constexpr int IDC_LINE_LABEL = 1001;

// Child-window ids of the two bars; they equal the View commands that show and hide them.
constexpr unsigned AFX_IDW_TOOLBAR = 59392;
constexpr unsigned AFX_IDW_STATUS_BAR = 59393;

// Commands: File.
constexpr unsigned ID_FILE_NEW = 57600;
constexpr unsigned ID_FILE_OPEN = 57601;
constexpr unsigned ID_FILE_SAVE = 57603;
constexpr unsigned ID_FILE_SAVE_AS = 57604;
constexpr unsigned ID_FILE_PRINT_SETUP = 57606;
constexpr unsigned ID_FILE_PRINT = 57607;
constexpr unsigned ID_FILE_PRINT_DIRECT = 57608;
constexpr unsigned ID_FILE_PRINT_PREVIEW = 57609;
constexpr unsigned ID_FILE_MRU_FILE1 = 57616;  // the recent-file list, FILE1..FILE4
constexpr unsigned ID_FILE_MRU_FILE2 = 57617;
constexpr unsigned ID_FILE_MRU_FILE3 = 57618;
constexpr unsigned ID_FILE_MRU_FILE4 = 57619;
constexpr unsigned ID_APP_EXIT = 57665;

// Commands: Edit.
constexpr unsigned ID_EDIT_COPY = 57634;
constexpr unsigned ID_EDIT_CUT = 57635;
constexpr unsigned ID_EDIT_FIND = 57636;
constexpr unsigned ID_EDIT_PASTE = 57637;
constexpr unsigned ID_EDIT_SELECT_ALL = 57642;
constexpr unsigned ID_EDIT_UNDO = 57643;
constexpr unsigned ID_EDIT_REDO = 57644;

// Commands: the editor's own.
constexpr unsigned ID_TOGGLE_BOOKMARK = 32773;
constexpr unsigned ID_NEXT_BOOKMARK = 32774;
constexpr unsigned ID_PREV_BOOKMARK = 32775;
constexpr unsigned ID_FIND_NEXT = 32776;
constexpr unsigned ID_FIND_PREV = 32777;
constexpr unsigned ID_GOTO_LINE = 32779;

// Commands: window, View and Help.
constexpr unsigned ID_NEXT_PANE = 57680;
constexpr unsigned ID_PREV_PANE = 57681;
constexpr unsigned ID_VIEW_TOOLBAR = 59392;
constexpr unsigned ID_VIEW_STATUS_BAR = 59393;
constexpr unsigned ID_APP_ABOUT = 57664;

// Status-bar panes; each pane's string sizes it.
constexpr unsigned ID_SEPARATOR = 0;  // the message pane, and a separator in menus and toolbars
constexpr unsigned ID_INDICATOR_CAPS = 59137;
constexpr unsigned ID_INDICATOR_NUM = 59138;
constexpr unsigned ID_INDICATOR_LINECOL = 59142;

// Strings.
constexpr unsigned IDP_OLE_INIT_FAILED = 100;  // no table entry: see res/Prompts.h
constexpr unsigned AFX_IDS_APP_TITLE = 57344;
constexpr unsigned AFX_IDS_IDLEMESSAGE = 57345;
// Prompts of the window menu's commands.
constexpr unsigned AFX_IDS_SCSIZE = 61184;
constexpr unsigned AFX_IDS_SCMOVE = 61185;
constexpr unsigned AFX_IDS_SCMINIMIZE = 61186;
constexpr unsigned AFX_IDS_SCMAXIMIZE = 61187;
constexpr unsigned AFX_IDS_SCCLOSE = 61190;
constexpr unsigned AFX_IDS_SCRESTORE = 61202;
// Texts of the document machinery.
constexpr unsigned AFX_IDS_OPENFILE = 61440;      // title of the open-file dialog
constexpr unsigned AFX_IDS_SAVEFILE = 61441;      // title of the save-as dialog
constexpr unsigned AFX_IDS_ALLFILTER = 61442;     // the file dialogs' second filter
constexpr unsigned AFX_IDS_UNTITLED = 61443;      // name of a new document
constexpr unsigned AFX_IDS_UNNAMED_FILE = 61446;  // a document without a file, in messages
