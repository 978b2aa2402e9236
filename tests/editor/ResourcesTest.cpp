// The editor's resource tables: every command reaches its menu item, keys, toolbar button
// and prompt; the menus, dialogs, strings and images are as the program shows them; the
// example grammar travels with the program and reads without a syntax error.

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QKeyCombination>
#include <QKeySequence>
#include <QPixmap>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <iostream>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Parser.h"
#include "Scanner.h"
#include "res/EmbeddedFiles.h"
#include "res/GravikResources.h"
#include "res/ProgramIcon.h"
#include "res/Prompts.h"
#include "res/Version.h"
#include "resource.h"

namespace {
using platform::DialogControl;
using platform::DialogControlKind;
using platform::Menu;
using platform::MenuItem;

// The function-local static builds the resources on the first call only, and every test then
// shares that one object.
const platform::Resources& Resources() {
  static const platform::Resources resources = GravikResources();
  return resources;
}

constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto Shift = Qt::ShiftModifier;
constexpr auto Alt = Qt::AltModifier;
using Keys = QKeyCombination;

// Keys as the user reads them ("Ctrl+Ins"), so that a failure names them.
std::string KeyText(QKeyCombination keys) {
  // PortableText gives the same spelling on every platform, e.g. "Ctrl+Ins".
  return QKeySequence(keys).toString(QKeySequence::PortableText).toStdString();
}

std::vector<std::string> KeyTexts(const std::vector<QKeyCombination>& keys) {
  std::vector<std::string> texts;
  for (QKeyCombination k : keys) texts.push_back(KeyText(k));
  return texts;
}

// The command items of a menu, depth first; pop-ups and separators are left out.
void CollectCommands(const std::vector<MenuItem>& items, std::vector<const MenuItem*>& out) {
  for (const MenuItem& item : items) {
    // A pop-up is entered, not listed. Items with id 0 are separators and are skipped, and the
    // rest keep their depth-first order.
    if (!item.children.empty()) {
      CollectCommands(item.children, out);
    } else if (item.id != 0) {
      out.push_back(&item);
    }
  }
}

std::vector<const MenuItem*> CommandItems(const Menu& menu) {
  std::vector<const MenuItem*> items;
  CollectCommands(menu.items, items);
  return items;
}

// One menu level as lines "caption|id"; a separator is "|0", a pop-up "caption>".
std::vector<std::string> Describe(const std::vector<MenuItem>& items) {
  std::vector<std::string> lines;
  for (const MenuItem& item : items) {
    // Only this level is listed: a pop-up appears as "caption>" with its children left out, e.g.
    // "&File>".
    lines.push_back(item.text.toStdString() +
                    (item.children.empty() ? "|" + std::to_string(item.id) : ">"));
  }
  return lines;
}

std::string Line(const char* caption, unsigned id) {
  // Gives the same form as Describe, e.g. "E&xit|57665" for ID_APP_EXIT.
  return std::string(caption) + "|" + std::to_string(id);
}
// A separator has an empty caption and id 0.
const std::string kSeparator = "|0";

// The buttons of the main toolbar without the separators, in order.
std::vector<platform::CommandId> ToolbarButtons() {
  std::vector<platform::CommandId> buttons;
  for (platform::CommandId id : Resources().toolbars.at(IDR_MAINFRAME).buttons) {
    // Separators are dropped so that places count buttons only: ID_FILE_NEW is place 1 and
    // ID_APP_ABOUT place 8.
    if (id != ID_SEPARATOR) buttons.push_back(id);
  }
  return buttons;
}

// ---------------------------------------------------------------------------------------
// The command table: each command's number, main-menu caption, keys (in accelerator-table
// order), place among the 8 toolbar buttons (the order of the toolbar and of its images:
// new, open, save, cut, copy, paste, print, about) and prompt string.

struct CommandCase {
  const char* name;
  unsigned id;
  // number is the fixed value that id must have.
  unsigned number;
  const char* caption;  // nullptr: no item in the main menu
  // keys are listed in accelerator-table order, since the comparison is positional.
  std::vector<QKeyCombination> keys;
  int toolbarPlace;    // 0: no button
  const char* prompt;  // nullptr: no string
};

// Lets GoogleTest print a case by its name when a test fails.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const CommandCase kCommands[] = {
    {"FileNew", ID_FILE_NEW, 57600, "&New\tCtrl+N", {Keys(Ctrl, Qt::Key_N)}, 1,
     "Create a new document\nNew"},
    {"FileOpen", ID_FILE_OPEN, 57601, "&Open...\tCtrl+O", {Keys(Ctrl, Qt::Key_O)}, 2,
     "Open an existing document\nOpen"},
    {"FileSave", ID_FILE_SAVE, 57603, "&Save\tCtrl+S", {Keys(Ctrl, Qt::Key_S)}, 3,
     "Save the active document\nSave"},
    {"FileSaveAs", ID_FILE_SAVE_AS, 57604, "Save &As...", {}, 0,
     "Save the active document with a new name\nSave As"},
    {"FilePrint", ID_FILE_PRINT, 57607, "&Print...\tCtrl+P", {Keys(Ctrl, Qt::Key_P)}, 7,
     "Print the active document\nPrint"},
    {"FilePrintPreview", ID_FILE_PRINT_PREVIEW, 57609, "Print Pre&view", {}, 0,
     "Display full pages\nPrint Preview"},
    {"FilePrintSetup", ID_FILE_PRINT_SETUP, 57606, "P&rint Setup...", {}, 0,
     "Change the printer and printing options\nPrint Setup"},
    {"RecentFile1", ID_FILE_MRU_FILE1, 57616, "Recent File", {}, 0, "Open this document"},
    {"RecentFile2", ID_FILE_MRU_FILE2, 57617, nullptr, {}, 0, "Open this document"},
    {"RecentFile3", ID_FILE_MRU_FILE3, 57618, nullptr, {}, 0, "Open this document"},
    {"RecentFile4", ID_FILE_MRU_FILE4, 57619, nullptr, {}, 0, "Open this document"},
    {"AppExit", ID_APP_EXIT, 57665, "E&xit", {}, 0,
     "Quit the application; prompts to save documents\nExit"},
    {"EditUndo", ID_EDIT_UNDO, 57643, "&Undo\tCtrl+Z",
     {Keys(Alt, Qt::Key_Backspace), Keys(Ctrl, Qt::Key_Z)}, 0, "Undo the last action\nUndo"},
    {"EditRedo", ID_EDIT_REDO, 57644, nullptr, {Keys(Ctrl, Qt::Key_Y)}, 0, nullptr},
    {"EditCut", ID_EDIT_CUT, 57635, "Cu&t\tCtrl+X",
     {Keys(Shift, Qt::Key_Delete), Keys(Ctrl, Qt::Key_X)}, 4,
     "Cut the selection and put it on the Clipboard\nCut"},
    {"EditCopy", ID_EDIT_COPY, 57634, "&Copy\tCtrl+C",
     {Keys(Ctrl, Qt::Key_C), Keys(Ctrl, Qt::Key_Insert)}, 5,
     "Copy the selection and put it on the Clipboard\nCopy"},
    {"EditPaste", ID_EDIT_PASTE, 57637, "&Paste\tCtrl+V",
     {Keys(Ctrl, Qt::Key_V), Keys(Shift, Qt::Key_Insert)}, 6,
     "Insert Clipboard contents\nPaste"},
    {"EditSelectAll", ID_EDIT_SELECT_ALL, 57642, "Select &All\tCtrl+A",
     {Keys(Ctrl, Qt::Key_A)}, 0, "Select the entire document\nSelect All"},
    {"EditFind", ID_EDIT_FIND, 57636, "&Find...\tCtrl+F", {Keys(Ctrl, Qt::Key_F)}, 0,
     "Find the specified text\nFind"},
    {"FindNext", ID_FIND_NEXT, 32776, nullptr, {Keys(Qt::Key_F3)}, 0, nullptr},
    {"FindPrev", ID_FIND_PREV, 32777, nullptr, {Keys(Shift, Qt::Key_F3)}, 0, nullptr},
    {"GotoLine", ID_GOTO_LINE, 32779, "Go to &Line...\tCtrl+G", {Keys(Ctrl, Qt::Key_G)}, 0,
     "Go to line\nGo to line"},
    {"ToggleBookmark", ID_TOGGLE_BOOKMARK, 32773, "Toggle &Bookmark\tCtrl+F2",
     {Keys(Ctrl, Qt::Key_F2)}, 0, "Inserts or removes a Bookmark\nToggle Bookmark"},
    {"NextBookmark", ID_NEXT_BOOKMARK, 32774, "&Next Bookmark\tF2", {Keys(Qt::Key_F2)}, 0,
     "Go to the next temporary bookmark\nNext Bookmark"},
    {"PrevBookmark", ID_PREV_BOOKMARK, 32775, "Pre&vious Bookmark\tShft+F2",
     {Keys(Shift, Qt::Key_F2)}, 0, "Go to the previous temporary bookmark\nPrevious Bookmark"},
    {"NextPane", ID_NEXT_PANE, 57680, nullptr, {Keys(Qt::Key_F6)}, 0, nullptr},
    {"PrevPane", ID_PREV_PANE, 57681, nullptr, {Keys(Shift, Qt::Key_F6)}, 0, nullptr},
    {"ViewToolbar", ID_VIEW_TOOLBAR, 59392, "&Toolbar", {}, 0,
     "Show or hide the toolbar\nToggle ToolBar"},
    {"ViewStatusBar", ID_VIEW_STATUS_BAR, 59393, "&Status Bar", {}, 0,
     "Show or hide the status bar\nToggle StatusBar"},
    {"AppAbout", ID_APP_ABOUT, 57664, "&About Gravik...", {}, 8,
     "Display program information, version number and copyright\nAbout"},
};
// clang-format on

class CommandTable : public testing::TestWithParam<CommandCase> {};

TEST_P(CommandTable, ReachesItsMenuItemKeysButtonAndPrompt) {
  const CommandCase& c = GetParam();
  // The id must keep its fixed number.
  EXPECT_EQ(c.id, c.number);

  std::vector<std::string> captions;
  // Every main-menu item with this id is collected. Exactly one caption is expected, so a
  // duplicate item fails as well as a missing one.
  for (const MenuItem* item : CommandItems(Resources().menus.at(IDR_MAINFRAME))) {
    if (item->id == c.id) captions.push_back(item->text.toStdString());
  }
  if (c.caption != nullptr) {
    EXPECT_EQ(captions, std::vector<std::string>{c.caption});
  } else {
    EXPECT_TRUE(captions.empty());
  }

  std::vector<QKeyCombination> keys;
  for (const platform::Accelerator& accelerator : Resources().accelerators.at(IDR_MAINFRAME)) {
    if (accelerator.command == c.id) keys.push_back(accelerator.keys);
  }
  // Keys are compared as readable text and in table order, so a failure names them.
  EXPECT_EQ(KeyTexts(keys), KeyTexts(c.keys));

  const std::vector<platform::CommandId> buttons = ToolbarButtons();
  const auto button = std::find(buttons.begin(), buttons.end(), c.id);
  // The place is 1-based among the buttons and 0 when there is no button; ID_EDIT_CUT, the fourth
  // button, has place 4.
  const int place = button == buttons.end() ? 0 : static_cast<int>(button - buttons.begin()) + 1;
  EXPECT_EQ(place, c.toolbarPlace);

  // A command with no prompt must have no string entry at all, not an empty one.
  const auto prompt = Resources().strings.find(c.id);
  if (c.prompt != nullptr) {
    ASSERT_NE(prompt, Resources().strings.end());
    EXPECT_EQ(prompt->second.toStdString(), c.prompt);
  } else {
    EXPECT_EQ(prompt, Resources().strings.end());
  }
}

INSTANTIATE_TEST_SUITE_P(Resources, CommandTable, testing::ValuesIn(kCommands),
                         [](const testing::TestParamInfo<CommandCase>& info) {
                           // Each instance is named after the case's name field, e.g. FileNew.
                           return std::string(info.param.name);
                         });

// Every command that a menu item or a button offers is in the command table above, so the
// table's checks cover everything the user can reach.
TEST(Resources, EveryOfferedCommandIsInTheCommandTable) {
  std::set<unsigned> known;
  for (const CommandCase& c : kCommands) known.insert(c.id);
  // Every menu is walked, context menus included, as well as every toolbar button and every
  // accelerator.
  for (const auto& [menuId, menu] : Resources().menus) {
    for (const MenuItem* item : CommandItems(menu)) {
      EXPECT_TRUE(known.count(item->id)) << item->text.toStdString();
    }
  }
  for (platform::CommandId id : ToolbarButtons()) EXPECT_TRUE(known.count(id)) << id;
  for (const platform::Accelerator& accelerator : Resources().accelerators.at(IDR_MAINFRAME)) {
    EXPECT_TRUE(known.count(accelerator.command)) << accelerator.command;
  }
}

// ---------------------------------------------------------------------------------------
// Prompts: the status bar shows the text before the line feed, a button's tooltip the
// text after it.

TEST(Resources, PromptsOfMenuItemsAndButtonsSplitIntoStatusTextAndTooltip) {
  std::set<unsigned> offered;
  for (const MenuItem* item : CommandItems(Resources().menus.at(IDR_MAINFRAME))) {
    // ID_FILE_MRU_FILE1 is left out because its prompt has no tooltip half, which is checked
    // separately below.
    if (item->id != ID_FILE_MRU_FILE1) offered.insert(item->id);
  }
  for (platform::CommandId id : ToolbarButtons()) offered.insert(id);
  for (unsigned id : offered) {
    // Splitting on '\n' must give exactly two non-empty halves.
    const QStringList parts = Resources().String(id).split('\n');
    ASSERT_EQ(parts.size(), 2) << id;
    EXPECT_FALSE(parts[0].isEmpty()) << id;
    EXPECT_FALSE(parts[1].isEmpty()) << id;
  }

  const QStringList fileNew = Resources().String(ID_FILE_NEW).split('\n');
  EXPECT_EQ(fileNew[0].toStdString(), "Create a new document");
  // The first button's tooltip is the second half of its prompt.
  const QStringList firstButton = Resources().String(ToolbarButtons().front()).split('\n');
  EXPECT_EQ(firstButton[1].toStdString(), "New");
  EXPECT_EQ(Resources().String(AFX_IDS_IDLEMESSAGE).toStdString(), "Ready");
}

// A recent file's prompt has no tooltip part: the recent files have no buttons.
TEST(Resources, RecentFilePromptHasNoTooltip) {
  // The four recent-file ids are consecutive, and each has the same single-part prompt.
  for (unsigned id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_FILE4; ++id) {
    EXPECT_EQ(Resources().String(id).toStdString(), "Open this document") << id;
  }
  // The id after the last recent file has no string, and String gives an empty text for it.
  EXPECT_TRUE(Resources().String(ID_FILE_MRU_FILE4 + 1).isEmpty());
}

// ---------------------------------------------------------------------------------------
// Accelerators

TEST(Resources, AcceleratorTableKeepsItsOrder) {
  const std::vector<std::pair<QKeyCombination, unsigned>> table = {
      {Keys(Ctrl, Qt::Key_C), ID_EDIT_COPY},
      {Keys(Ctrl, Qt::Key_Insert), ID_EDIT_COPY},
      {Keys(Shift, Qt::Key_Delete), ID_EDIT_CUT},
      {Keys(Ctrl, Qt::Key_X), ID_EDIT_CUT},
      {Keys(Ctrl, Qt::Key_F), ID_EDIT_FIND},
      {Keys(Qt::Key_F3), ID_FIND_NEXT},
      {Keys(Shift, Qt::Key_F3), ID_FIND_PREV},
      {Keys(Qt::Key_F2), ID_NEXT_BOOKMARK},
      {Keys(Ctrl, Qt::Key_V), ID_EDIT_PASTE},
      {Keys(Shift, Qt::Key_Insert), ID_EDIT_PASTE},
      {Keys(Shift, Qt::Key_F2), ID_PREV_BOOKMARK},
      {Keys(Ctrl, Qt::Key_Y), ID_EDIT_REDO},
      {Keys(Ctrl, Qt::Key_A), ID_EDIT_SELECT_ALL},
      {Keys(Ctrl, Qt::Key_F2), ID_TOGGLE_BOOKMARK},
      {Keys(Alt, Qt::Key_Backspace), ID_EDIT_UNDO},
      {Keys(Ctrl, Qt::Key_Z), ID_EDIT_UNDO},
      {Keys(Ctrl, Qt::Key_N), ID_FILE_NEW},
      {Keys(Ctrl, Qt::Key_O), ID_FILE_OPEN},
      {Keys(Ctrl, Qt::Key_P), ID_FILE_PRINT},
      {Keys(Ctrl, Qt::Key_S), ID_FILE_SAVE},
      {Keys(Qt::Key_F6), ID_NEXT_PANE},
      {Keys(Shift, Qt::Key_F6), ID_PREV_PANE},
      {Keys(Ctrl, Qt::Key_G), ID_GOTO_LINE},
  };
  std::vector<std::pair<std::string, unsigned>> expected;
  for (const auto& [keys, command] : table) expected.emplace_back(KeyText(keys), command);
  std::vector<std::pair<std::string, unsigned>> actual;
  for (const platform::Accelerator& accelerator : Resources().accelerators.at(IDR_MAINFRAME)) {
    actual.emplace_back(KeyText(accelerator.keys), accelerator.command);
  }
  // Compared as text pairs, so a failure shows which keys moved and in what order.
  EXPECT_EQ(actual, expected);
  // There is exactly one accelerator table.
  EXPECT_EQ(Resources().accelerators.size(), 1u);
}

// Two entries on the same keys would leave one of them dead.
TEST(Resources, NoTwoAcceleratorsShareKeys) {
  std::set<int> seen;
  for (const platform::Accelerator& accelerator : Resources().accelerators.at(IDR_MAINFRAME)) {
    // toCombined packs the key and its modifiers into one int. insert reports false on a repeat,
    // which flags the keys used twice.
    EXPECT_TRUE(seen.insert(accelerator.keys.toCombined()).second) << KeyText(accelerator.keys);
  }
}

// ---------------------------------------------------------------------------------------
// Menus

TEST(Resources, MainMenuHasFourPopupsWithTheirItemsInOrder) {
  const Menu& menu = Resources().menus.at(IDR_MAINFRAME);
  // The main menu holds exactly four pop-ups, which the checks below index 0 to 3.
  ASSERT_EQ(Describe(menu.items),
            (std::vector<std::string>{"&File>", "&Edit>", "&View>", "&Help>"}));

  EXPECT_EQ(
      Describe(menu.items[0].children),
      (std::vector<std::string>{
          Line("&New\tCtrl+N", ID_FILE_NEW), Line("&Open...\tCtrl+O", ID_FILE_OPEN),
          Line("&Save\tCtrl+S", ID_FILE_SAVE), Line("Save &As...", ID_FILE_SAVE_AS), kSeparator,
          Line("&Print...\tCtrl+P", ID_FILE_PRINT), Line("Print Pre&view", ID_FILE_PRINT_PREVIEW),
          Line("P&rint Setup...", ID_FILE_PRINT_SETUP), kSeparator,
          Line("Recent File", ID_FILE_MRU_FILE1), kSeparator, Line("E&xit", ID_APP_EXIT)}));
  EXPECT_EQ(
      Describe(menu.items[1].children),
      (std::vector<std::string>{
          Line("&Undo\tCtrl+Z", ID_EDIT_UNDO), kSeparator, Line("Cu&t\tCtrl+X", ID_EDIT_CUT),
          Line("&Copy\tCtrl+C", ID_EDIT_COPY), Line("&Paste\tCtrl+V", ID_EDIT_PASTE), kSeparator,
          Line("Select &All\tCtrl+A", ID_EDIT_SELECT_ALL), kSeparator,
          Line("&Find...\tCtrl+F", ID_EDIT_FIND), Line("Go to &Line...\tCtrl+G", ID_GOTO_LINE),
          kSeparator, Line("Toggle &Bookmark\tCtrl+F2", ID_TOGGLE_BOOKMARK),
          Line("&Next Bookmark\tF2", ID_NEXT_BOOKMARK),
          Line("Pre&vious Bookmark\tShft+F2", ID_PREV_BOOKMARK)}));
  EXPECT_EQ(Describe(menu.items[2].children),
            (std::vector<std::string>{Line("&Toolbar", ID_VIEW_TOOLBAR),
                                      Line("&Status Bar", ID_VIEW_STATUS_BAR)}));
  EXPECT_EQ(Describe(menu.items[3].children),
            (std::vector<std::string>{Line("&About Gravik...", ID_APP_ABOUT)}));

  // No deeper pop-ups: every item of the four menus is a command or a separator.
  for (const MenuItem& popup : menu.items) {
    for (const MenuItem& item : popup.children) EXPECT_TRUE(item.children.empty());
  }
}

// The placeholder is the only grayed item: the framework puts the recent files in its place.
TEST(Resources, OnlyTheRecentFilePlaceholderIsGrayed) {
  for (const auto& [id, menu] : Resources().menus) {
    for (const MenuItem* item : CommandItems(menu)) {
      // grayed must be true for the placeholder and false for every other command item in every
      // menu.
      EXPECT_EQ(item->grayed, item->id == ID_FILE_MRU_FILE1) << item->text.toStdString();
    }
  }
}

// Each context menu holds one pop-up whose items are those of the Edit menu, with the same
// captions and ids.
TEST(Resources, ContextMenusRepeatEditMenuItems) {
  const struct {
    int menuId;
    std::vector<std::string> items;
  } cases[] = {
      {IDR_EDIT_POPUP,
       {Line("Cu&t\tCtrl+X", ID_EDIT_CUT), Line("&Copy\tCtrl+C", ID_EDIT_COPY),
        Line("&Paste\tCtrl+V", ID_EDIT_PASTE)}},
      {IDR_BOOKMARK_POPUP,
       {Line("Toggle &Bookmark\tCtrl+F2", ID_TOGGLE_BOOKMARK),
        Line("&Next Bookmark\tF2", ID_NEXT_BOOKMARK),
        Line("Pre&vious Bookmark\tShft+F2", ID_PREV_BOOKMARK)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.menuId);
    const Menu& menu = Resources().menus.at(c.menuId);
    // Each context menu is one pop-up captioned "_POPUP_", whose children are compared with the
    // edit menu's items.
    ASSERT_EQ(Describe(menu.items), std::vector<std::string>{"_POPUP_>"});
    EXPECT_EQ(Describe(menu.items[0].children), c.items);
  }
  // The main menu and the two context menus are the only menus.
  EXPECT_EQ(Resources().menus.size(), 3u);
}

// ---------------------------------------------------------------------------------------
// Strings besides the prompts

TEST(Resources, StringTableCarriesTitlesPanesAndFrameworkTexts) {
  const struct {
    unsigned id;
    unsigned number;
    const char* text;
  } cases[] = {
      {IDR_MAINFRAME, 128, "Gravik\n\nlang\nVeskw Files (*.atg)\n.atg\nATG.Document\nATG.Document"},
      {AFX_IDS_APP_TITLE, 57344, "Gravik"},
      {AFX_IDS_IDLEMESSAGE, 57345, "Ready"},
      {ID_INDICATOR_CAPS, 59137, "CAP"},
      {ID_INDICATOR_NUM, 59138, "NUM"},
      {ID_INDICATOR_LINECOL, 59142, "Ln 0000, Col 000"},
      {AFX_IDS_SCSIZE, 61184, "Change the window size"},
      {AFX_IDS_SCMOVE, 61185, "Change the window position"},
      {AFX_IDS_SCMINIMIZE, 61186, "Reduce the window to an icon"},
      {AFX_IDS_SCMAXIMIZE, 61187, "Enlarge the window to full size"},
      {AFX_IDS_SCCLOSE, 61190, "Close the active window and prompts to save the documents"},
      {AFX_IDS_SCRESTORE, 61202, "Restore the window to normal size"},
      {AFX_IDS_OPENFILE, 61440, "Open"},
      {AFX_IDS_SAVEFILE, 61441, "Save As"},
      {AFX_IDS_ALLFILTER, 61442, "All Files (*.*)"},
      {AFX_IDS_UNTITLED, 61443, "Untitled"},
      {AFX_IDS_UNNAMED_FILE, 61446, "an unnamed file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    // The id must keep its fixed number before its text is compared.
    EXPECT_EQ(c.id, c.number);
    EXPECT_EQ(Resources().String(c.id).toStdString(), c.text);
  }
}

// The template string's seven fields: the second (the name of new documents) is empty, so
// new documents take the framework's "Untitled".
TEST(Resources, TemplateStringHasSevenFields) {
  const QStringList fields = Resources().String(IDR_MAINFRAME).split('\n');
  // Splitting on '\n' gives the seven fields. The first must equal the application title, the
  // fourth is the file filter and the fifth the extension.
  ASSERT_EQ(fields.size(), 7);
  EXPECT_EQ(fields[0], Resources().String(AFX_IDS_APP_TITLE));
  EXPECT_TRUE(fields[1].isEmpty());
  EXPECT_EQ(fields[3].toStdString(), "Veskw Files (*.atg)");
  EXPECT_EQ(fields[4].toStdString(), ".atg");
}

// The start-up's failure message has its own text and no table entry under its id.
TEST(Resources, OleFailureMessageLivesOutsideTheStringTable) {
  // IDP_OLE_INIT_FAILED has number 100, the same as IDD_ABOUTBOX. Its text lives in a constant
  // rather than in the string table.
  EXPECT_EQ(IDP_OLE_INIT_FAILED, 100u);
  EXPECT_EQ(Resources().strings.count(IDP_OLE_INIT_FAILED), 0u);
  EXPECT_STREQ(kOleInitFailedPrompt, "OLE initialization failed.");
}

TEST(Resources, ResourceAndControlIdsKeepTheirNumbers) {
  const struct {
    const char* name;
    // long long holds ids of any integer type, so signed and unsigned ids compare without
    // conversion warnings.
    long long id;
    long long number;
  } cases[] = {
      {"IDR_MAINFRAME", IDR_MAINFRAME, 128},
      {"IDI_DOCUMENT", IDI_DOCUMENT, 129},
      {"IDR_EDIT_POPUP", IDR_EDIT_POPUP, 132},
      {"IDR_BOOKMARK_POPUP", IDR_BOOKMARK_POPUP, 133},
      {"IDD_ABOUTBOX", IDD_ABOUTBOX, 100},
      {"IDD_GOTOLINE", IDD_GOTOLINE, 134},
      {"IDC_LINE_NUMBER", IDC_LINE_NUMBER, 1000},
      {"IDC_LINE_LABEL", IDC_LINE_LABEL, 1001},
      {"IDOK", IDOK, 1},
      {"IDCANCEL", IDCANCEL, 2},
      {"ID_SEPARATOR", ID_SEPARATOR, 0},
      {"ID_FILE_PRINT_DIRECT", ID_FILE_PRINT_DIRECT, 57608},
      {"AFX_IDW_TOOLBAR", AFX_IDW_TOOLBAR, 59392},
      {"AFX_IDW_STATUS_BAR", AFX_IDW_STATUS_BAR, 59393},
      {"AFX_IDR_PREVIEW_ACCEL", AFX_IDR_PREVIEW_ACCEL, 30997},
  };
  for (const auto& c : cases) EXPECT_EQ(c.id, c.number) << c.name;
}

// ---------------------------------------------------------------------------------------
// Dialog templates

// A dialog control as plain values, so that a failure prints it readably.
struct Control {
  DialogControlKind kind;
  int id;
  std::string text;
  std::array<int, 4> rect;  // x, y, width, height in dialog units
  // The flags default to false, so the expected lists name only the flags that are set, and the
  // defaulted == compares every field.
  bool tabStop = false;
  bool group = false;
  bool noPrefix = false;
  bool autoHScroll = false;
  bool border = false;
  bool operator==(const Control&) const = default;
};

// Prints the kind as its number and names only the flags that are set.
void PrintTo(const Control& c, std::ostream* os) {
  *os << "{kind " << static_cast<int>(c.kind) << ", id " << c.id << ", \"" << c.text << "\", "
      << c.rect[0] << "," << c.rect[1] << " " << c.rect[2] << "x" << c.rect[3]
      << (c.tabStop ? ", tab stop" : "") << (c.group ? ", group" : "")
      << (c.noPrefix ? ", no prefix" : "") << (c.autoHScroll ? ", auto scroll" : "")
      << (c.border ? ", border" : "") << "}";
}

std::vector<Control> Controls(const platform::DialogTemplate& dialog) {
  std::vector<Control> controls;
  for (const DialogControl& c : dialog.controls) {
    controls.push_back({c.kind,
                        c.id,
                        c.text.toStdString(),
                        {c.rect.x(), c.rect.y(), c.rect.width(), c.rect.height()},
                        c.tabStop,
                        c.group,
                        c.noPrefix,
                        c.autoHScroll,
                        c.border});
  }
  return controls;
}

TEST(Resources, AboutBoxTemplate) {
  const platform::DialogTemplate& about = Resources().dialogs.at(IDD_ABOUTBOX);
  EXPECT_EQ(about.caption.toStdString(), "About Gravik");
  EXPECT_EQ(about.rect, QRect(0, 0, 235, 55));
  EXPECT_EQ(about.fontName.toStdString(), "MS Sans Serif");
  EXPECT_EQ(about.pointSize, 8);
  EXPECT_EQ(about.icon, IDR_MAINFRAME);
  ASSERT_EQ(about.controls.size(), 4u);
  // The second text line is free; it must only be non-empty, so the expected list takes it from
  // the template.
  const std::string secondLine = about.controls[2].text.toStdString();  // ours to choose
  EXPECT_FALSE(secondLine.empty());
  using enum DialogControlKind;
  // Controls are compared in template order.
  const std::vector<Control> expected = {
      {.kind = StaticIcon, .id = -1, .text = "", .rect = {11, 17, 20, 20}},
      {.kind = StaticText,
       .id = -1,
       .text = "Gravik Version 1.0",
       .rect = {40, 10, 119, 8},
       .group = true,
       .noPrefix = true},
      {.kind = StaticText, .id = -1, .text = secondLine, .rect = {40, 25, 119, 8}, .group = true},
      {.kind = DefPushButton,
       .id = IDOK,
       .text = "OK",
       .rect = {178, 7, 50, 14},
       .tabStop = true,
       .group = true},
  };
  EXPECT_EQ(Controls(about), expected);
}

// The edit box comes first and is the first control with a tab stop, so it has the focus
// when the dialog opens.
TEST(Resources, GoToLineTemplate) {
  const platform::DialogTemplate& goToLine = Resources().dialogs.at(IDD_GOTOLINE);
  EXPECT_EQ(goToLine.caption.toStdString(), "Go to line");
  EXPECT_EQ(goToLine.rect, QRect(0, 0, 180, 58));
  EXPECT_EQ(goToLine.fontName.toStdString(), "MS Shell Dlg");
  EXPECT_EQ(goToLine.pointSize, 8);
  using enum DialogControlKind;
  const std::vector<Control> expected = {
      {.kind = Edit,
       .id = IDC_LINE_NUMBER,
       .text = "",
       .rect = {7, 16, 166, 14},
       .tabStop = true,
       .autoHScroll = true,
       .border = true},
      {.kind = DefPushButton, .id = IDOK, .text = "OK", .rect = {69, 37, 50, 14}, .tabStop = true},
      {.kind = PushButton,
       .id = IDCANCEL,
       .text = "Cancel",
       .rect = {123, 37, 50, 14},
       .tabStop = true},
      {.kind = StaticText,
       .id = IDC_LINE_LABEL,
       .text = "Line number",
       .rect = {7, 4, 166, 8},
       .group = true},
  };
  EXPECT_EQ(Controls(goToLine), expected);
  // The about box and Go to line are the only dialogs.
  EXPECT_EQ(Resources().dialogs.size(), 2u);
}

// ---------------------------------------------------------------------------------------
// Toolbar images

const QImage& ToolbarStrip() {
  // Converted once and kept for every later call.
  static const QImage strip = Resources().toolbars.at(IDR_MAINFRAME).bitmap().toImage();
  return strip;
}

// Image i is the 16x15 cell starting at x = 16*i; image 7 spans x 112 to 127.
QImage ToolbarImage(int index) { return ToolbarStrip().copy(index * 16, 0, 16, 15); }

TEST(Resources, ToolbarHasElevenEntriesAndOneImagePerButton) {
  const platform::Toolbar& toolbar = Resources().toolbars.at(IDR_MAINFRAME);
  EXPECT_EQ(toolbar.buttonSize, QSize(16, 15));
  EXPECT_EQ(toolbar.buttons, (std::vector<platform::CommandId>{
                                 ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_EDIT_CUT,
                                 ID_EDIT_COPY, ID_EDIT_PASTE, 0, ID_FILE_PRINT, 0, ID_APP_ABOUT}));
  // The strip's width is the button width times the 8 buttons, 16*8 = 128, at the button height of
  // 15.
  EXPECT_EQ(ToolbarStrip().size(),
            QSize(toolbar.buttonSize.width() * static_cast<int>(ToolbarButtons().size()),
                  toolbar.buttonSize.height()));
  EXPECT_EQ(ToolbarStrip().size(), QSize(128, 15));
}

TEST(Resources, ToolbarImagesAreEightDistinctPicturesOnLightGray) {
  const QColor lightGray(192, 192, 192);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const QImage image = ToolbarImage(i);
    EXPECT_EQ(image.pixelColor(0, 0), lightGray);  // the ground shows at the corners
    EXPECT_EQ(image.pixelColor(15, 14), lightGray);
    int drawn = 0;
    for (int y = 0; y < 15; ++y) {
      // Counts the pixels that differ from the ground, and at least 20 are required.
      for (int x = 0; x < 16; ++x) drawn += image.pixelColor(x, y) != lightGray;
    }
    EXPECT_GE(drawn, 20);  // a picture, not a stray pixel
    // Comparing each image with all earlier ones makes the eight pairwise different.
    for (int j = 0; j < i; ++j) EXPECT_NE(image, ToolbarImage(j)) << "same as image " << j;
  }
}

// The classic look: every pixel is one of the 16 standard colours, none blended.
TEST(Resources, ToolbarImagesUseOnlyTheSixteenColourPalette) {
  const std::set<QRgb> palette = {
      qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
      qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
      qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
      qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
  // RGB32 makes pixel() return opaque values that match the qRgb entries in the set.
  const QImage strip = ToolbarStrip().convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < strip.height(); ++y) {
    for (int x = 0; x < strip.width(); ++x) {
      // ASSERT stops at the first stray pixel, so one off-palette image does not flood the output.
      ASSERT_TRUE(palette.count(strip.pixel(x, y))) << x << "," << y;
    }
  }
}

// ---------------------------------------------------------------------------------------
// Program icon

TEST(Resources, ProgramIconCarriesSixSizes) {
  for (int id : {IDR_MAINFRAME, IDI_DOCUMENT}) {
    SCOPED_TRACE(id);
    // The icon map holds a factory, and calling it builds the QIcon.
    const QIcon icon = Resources().icons.at(id)();
    std::vector<int> sizes;
    for (const QSize& size : icon.availableSizes()) {
      EXPECT_EQ(size.width(), size.height());
      sizes.push_back(size.width());
    }
    // Sorted in descending order so the check does not depend on the order availableSizes reports.
    std::sort(sizes.begin(), sizes.end(), std::greater<>());
    EXPECT_EQ(sizes, (std::vector<int>{256, 128, 64, 48, 32, 16}));
  }
  const QIcon main = Resources().icons.at(IDR_MAINFRAME)();
  const QIcon document = Resources().icons.at(IDI_DOCUMENT)();
  // At 48x48 the main icon and the document icon render identically.
  EXPECT_EQ(main.pixmap(QSize(48, 48)).toImage(), document.pixmap(QSize(48, 48)).toImage());
}

// A round badge: clear corners, an opaque middle, and a white and red train on it.
TEST(Resources, ProgramIconIsARoundBadgeWithAWhiteAndRedTrain) {
  for (int size : kProgramIconSizes) {
    SCOPED_TRACE(size);
    const QImage image = DrawProgramIcon(size);
    ASSERT_EQ(image.size(), QSize(size, size));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(size - 1, size - 1)), 0);
    // The corners are fully transparent and the centre fully opaque.
    EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255);

    int white = 0, red = 0;
    // The scan covers the middle half of the rows and the middle three quarters of the columns;
    // for size 64 that is y 16 to 47 and x 8 to 55.
    for (int y = size / 4; y < size * 3 / 4; ++y) {
      for (int x = size / 8; x < size * 7 / 8; ++x) {
        const QColor c = image.pixelColor(x, y);
        white += c.red() > 235 && c.green() > 235 && c.blue() > 235;
        red += c.red() > 180 && c.green() < 80 && c.blue() < 80;
      }
    }
    // The thresholds scale with the area: at size 64, more than 64 white pixels and more than 16
    // red ones.
    EXPECT_GT(white, size * size / 64);
    EXPECT_GT(red, size * size / 256);
  }
}

TEST(Resources, ProgramIconPngIsTheDrawnPicture) {
  for (int size : kProgramIconSizes) {
    SCOPED_TRACE(size);
    const QImage decoded = QImage::fromData(ProgramIconPng(size), "PNG");
    // Both images are converted to ARGB32 so that only their pixels are compared, not their
    // formats.
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_ARGB32),
              DrawProgramIcon(size).convertToFormat(QImage::Format_ARGB32));
  }
  // Size 0 gives no PNG data.
  EXPECT_TRUE(ProgramIconPng(0).isEmpty());
}

// ---------------------------------------------------------------------------------------
// Version block

TEST(Resources, VersionTextsMatchTheNumbers) {
  const VersionInfo& version = GravikVersion();
  // Joins the four numbers with ", ", e.g. "1, 1, 2, 0".
  const auto text = [](const std::array<int, 4>& numbers) {
    return std::to_string(numbers[0]) + ", " + std::to_string(numbers[1]) + ", " +
           std::to_string(numbers[2]) + ", " + std::to_string(numbers[3]);
  };
  EXPECT_EQ(text(version.fileVersion), "1, 1, 2, 0");
  EXPECT_EQ(version.fileVersionText, text(version.fileVersion));
  EXPECT_EQ(version.productVersionText, text(version.productVersion));
  EXPECT_STREQ(version.fileDescription, "Gravik - editof for ATG files");
  EXPECT_STREQ(version.productName, "Gravik Application");
  EXPECT_STRNE(version.legalCopyright, "");
}

// ---------------------------------------------------------------------------------------
// The example grammar

QByteArray ExampleGrammar() {
  // Called only for its side effect, so the returned resources are dropped.
  GravikResources();  // registers the embedded files
  QFile file(kExampleGrammarPath);
  // A file that cannot be opened gives an empty array, which the tests' size checks then reject.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

TEST(Resources, ExampleGrammarIsEmbeddedAsAsciiWithCrLfLines) {
  const QByteArray text = ExampleGrammar();
  // The size must be over 20000 bytes and under 24 KiB.
  ASSERT_GT(text.size(), 20000);
  EXPECT_LT(text.size(), 24 * 1024);
  EXPECT_TRUE(text.endsWith("\r\n"));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    // Each byte must be printable ASCII or part of a "\r\n" pair, and both neighbours of each pair
    // are checked.
    ASSERT_TRUE(byte == '\r' || byte == '\n' || (byte >= 0x20 && byte < 0x7F))
        << "byte " << int(byte) << " at " << i;
    if (byte == '\n') {
      ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at " << i;
    }
    if (byte == '\r') {
      ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "bare CR at " << i;
    }
  }
}

// The grammar reads without a single error line and shows every kind of colour span.
TEST(Resources, ExampleGrammarParsesWithoutErrors) {
  const QByteArray text = ExampleGrammar();
  ASSERT_FALSE(text.isEmpty());
  Scanner scanner(reinterpret_cast<const unsigned char*>(text.constData()),
                  static_cast<int32_t>(text.size()), std::cout);
  Parser parser(&scanner, std::cout);
  // The capture starts after the scanner and parser are built, so only what Parse writes to
  // std::cout is caught.
  testing::internal::CaptureStdout();
  parser.Parse();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(parser.errors->count, 0);

  std::set<uint32_t> colours;
  // Collects each span's text colour. The set must equal the ten listed values: every kind must
  // appear and no other may.
  for (const SYNTOBJ& span : parser.spans) colours.insert(span.clrText);
  const std::set<uint32_t> everyKind = {0x0032C8, 0x3200C8, 0x960096, 0x960032, 0x0000FF,
                                        0x640064, 0xFF0000, 0x829600, 0x006EAA, 0x009696};
  EXPECT_EQ(colours, everyKind);
}

}  // namespace
