#pragma once
// The editor's resource and command ids. Menus, accelerators, the toolbar, status panes and
// command handlers all meet on these numbers. The standard ids (from 57344 up) and the dialog
// buttons that the framework itself answers or knows are defined in framework/StandardIds.h and
// only named here by their usual names; the resources, the other dialog controls, 32773..32779
// and the strings that the framework never asks for are the editor's own.

#include "framework/StandardIds.h"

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
constexpr int IDOK = platform::ids::Ok;
constexpr int IDCANCEL = platform::ids::Cancel;
constexpr int IDC_STATIC = -1;  // a static control nobody addresses
constexpr int IDC_LINE_NUMBER = 1000;
constexpr int IDC_LINE_LABEL = 1001;

// Child-window ids of the two bars; they equal the View commands that show and hide them.
constexpr unsigned AFX_IDW_TOOLBAR = platform::ids::ViewToolbar;
constexpr unsigned AFX_IDW_STATUS_BAR = platform::ids::ViewStatusBar;

// Commands: File.
constexpr unsigned ID_FILE_NEW = platform::ids::FileNew;
constexpr unsigned ID_FILE_OPEN = platform::ids::FileOpen;
constexpr unsigned ID_FILE_SAVE = platform::ids::FileSave;
constexpr unsigned ID_FILE_SAVE_AS = platform::ids::FileSaveAs;
constexpr unsigned ID_FILE_PRINT_SETUP = platform::ids::FilePrintSetup;
constexpr unsigned ID_FILE_PRINT = platform::ids::FilePrint;
constexpr unsigned ID_FILE_PRINT_DIRECT = platform::ids::FilePrintDirect;
constexpr unsigned ID_FILE_PRINT_PREVIEW = platform::ids::FilePrintPreview;
// The recent-file list, FILE1..FILE4.
constexpr unsigned ID_FILE_MRU_FILE1 = platform::ids::FileMruFirst;
constexpr unsigned ID_FILE_MRU_FILE2 = platform::ids::FileMruFirst + 1;
constexpr unsigned ID_FILE_MRU_FILE3 = platform::ids::FileMruFirst + 2;
constexpr unsigned ID_FILE_MRU_FILE4 = platform::ids::FileMruLast;
constexpr unsigned ID_APP_EXIT = platform::ids::AppExit;

// Commands: Edit.
constexpr unsigned ID_EDIT_COPY = platform::ids::EditCopy;
constexpr unsigned ID_EDIT_CUT = platform::ids::EditCut;
constexpr unsigned ID_EDIT_FIND = platform::ids::EditFind;
constexpr unsigned ID_EDIT_PASTE = platform::ids::EditPaste;
constexpr unsigned ID_EDIT_SELECT_ALL = platform::ids::EditSelectAll;
constexpr unsigned ID_EDIT_UNDO = platform::ids::EditUndo;
constexpr unsigned ID_EDIT_REDO = platform::ids::EditRedo;

// Commands: the editor's own.
constexpr unsigned ID_TOGGLE_BOOKMARK = 32773;
constexpr unsigned ID_NEXT_BOOKMARK = 32774;
constexpr unsigned ID_PREV_BOOKMARK = 32775;
constexpr unsigned ID_FIND_NEXT = 32776;
constexpr unsigned ID_FIND_PREV = 32777;
constexpr unsigned ID_GOTO_LINE = 32779;

// Commands: window, View and Help.
constexpr unsigned ID_NEXT_PANE = platform::ids::NextPane;
constexpr unsigned ID_PREV_PANE = platform::ids::PrevPane;
constexpr unsigned ID_VIEW_TOOLBAR = platform::ids::ViewToolbar;
constexpr unsigned ID_VIEW_STATUS_BAR = platform::ids::ViewStatusBar;
constexpr unsigned ID_APP_ABOUT = platform::ids::AppAbout;

// Status-bar panes; each pane's string sizes it.
// The message pane, and a separator in menus and toolbars.
constexpr unsigned ID_SEPARATOR = platform::ids::Separator;
constexpr unsigned ID_INDICATOR_CAPS = platform::ids::IndicatorCaps;
constexpr unsigned ID_INDICATOR_NUM = platform::ids::IndicatorNum;
// The line and column pane takes the id of the framework's kana pane, which the editor does
// not show; the view answers its update before the frame would.
constexpr unsigned ID_INDICATOR_LINECOL = platform::ids::IndicatorKana;

// Strings.
constexpr unsigned IDP_OLE_INIT_FAILED = 100;  // no table entry: see res/Prompts.h
constexpr unsigned AFX_IDS_APP_TITLE = platform::ids::AppTitleString;
constexpr unsigned AFX_IDS_IDLEMESSAGE = platform::ids::IdleMessageString;
// Prompts of the window menu's commands.
constexpr unsigned AFX_IDS_SCSIZE = 61184;
constexpr unsigned AFX_IDS_SCMOVE = 61185;
constexpr unsigned AFX_IDS_SCMINIMIZE = 61186;
constexpr unsigned AFX_IDS_SCMAXIMIZE = 61187;
constexpr unsigned AFX_IDS_SCCLOSE = 61190;
constexpr unsigned AFX_IDS_SCRESTORE = 61202;
// Texts of the document machinery.
constexpr unsigned AFX_IDS_OPENFILE = platform::ids::OpenFileTitleString;
constexpr unsigned AFX_IDS_SAVEFILE = platform::ids::SaveFileTitleString;
constexpr unsigned AFX_IDS_ALLFILTER = platform::ids::AllFilterString;  // second file filter
constexpr unsigned AFX_IDS_UNTITLED = platform::ids::UntitledString;    // name of a new document
constexpr unsigned AFX_IDS_UNNAMED_FILE = 61446;  // a document without a file, in messages
