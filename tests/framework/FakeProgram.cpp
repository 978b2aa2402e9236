/*
 * Builds the test program's resource table once and gives the bodies of its fake document, view,
 * frame and application. Each class's DispatchToMap looks in its own static message map first and
 * falls back to its base class only when that map does not answer. Every handler writes its name
 * into the shared log, so tests can see who took a command. App::InitInstance registers a
 * single-document template whose factories make these fake classes. Sandbox empties the log for
 * each test, and RunIdle lets events run briefly.
 */
#include "FakeProgram.h"

#include <QEventLoop>
#include <QFile>
#include <QPainter>
#include <QSettings>
#include <QTimer>

#include "draw/PaintDC.h"
#include "framework/Archive.h"
#include "framework/DocTemplate.h"
#include "framework/FileError.h"
#include "framework/StandardIds.h"
#include "framework/Testing.h"

namespace fake {

namespace ids = platform::ids;
using platform::MenuItem;

MenuItem Item(const char* text, CommandId id, bool grayed = false) {
  return {text, id, grayed, {}};
}
MenuItem Separator() { return {}; }
MenuItem Popup(const char* text, std::vector<MenuItem> items) {
  return {text, 0, false, std::move(items)};
}
platform::DialogControl Control(platform::DialogControlKind kind, int id, const char* text,
                                QRect rect) {
  return {kind, id, text, rect, true, false, false, false};
}

const platform::Resources& Resources() {
  // Built once on the first call by an immediately run lambda, then kept for the whole run, so
  // every App the tests create shares one table.
  static const platform::Resources resources = [] {
    platform::Resources r;
    r.strings = {
        {MainId, "Fake\n\nfake\nFake Files (*.fk)\n.fk\nFake.Document\nFake.Document"},
        {ids::AppTitleString, "FakeApp"},
        {ids::IdleMessageString, "Ready"},
        {ids::UntitledString, "Untitled"},
        {ids::AllFilterString, "All Files (*.*)"},
        {ids::OpenFileTitleString, "Open"},
        {ids::SaveFileTitleString, "Save As"},
        {ids::FileNew, "Create a new document\nNew"},
        {ids::FileSave, "Save the active document\nSave"},
        {AllHandle, "Everybody answers\nAll"},
        {ids::IndicatorCaps, "CAP"},
        {ids::IndicatorNum, "NUM"},
        {Indicator, "pane 00000"},
    };
    r.menus[MainId].items = {
        Popup("&File", {Item("&New\tCtrl+N", ids::FileNew), Item("&Open...\tCtrl+O", ids::FileOpen),
                        Item("&Save\tCtrl+S", ids::FileSave), Item("Save &As...", ids::FileSaveAs),
                        Separator(), Item("Print Pre&view", ids::FilePrintPreview), Separator(),
                        Item("Recent File", ids::FileMruFirst, true), Separator(),
                        Item("E&xit", ids::AppExit)}),
        Popup("&Test", {Item("&All", AllHandle), Item("&Doc", DocUp), Item("&Frame", FrameUp),
                        Item("A&pp", AppOnly), Item("&Unhandled", Unhandled),
                        Item("&Toggled\tCtrl+T", Toggled)}),
        Popup("&View",
              {Item("&Toolbar", ids::ViewToolbar), Item("&Status Bar", ids::ViewStatusBar)}),
    };
    // Ctrl+T repeats the Toggled item's menu shortcut, while Ctrl+C and Alt+Backspace reach
    // AllHandle and FrameUp without any menu label naming them.
    r.accelerators[MainId] = {
        {QKeyCombination(Qt::CTRL, Qt::Key_T), Toggled},
        {QKeyCombination(Qt::CTRL, Qt::Key_C), AllHandle},
        {QKeyCombination(Qt::ALT, Qt::Key_Backspace), FrameUp},
        {QKeyCombination(Qt::CTRL, Qt::Key_N), ids::FileNew},
    };
    // The strip is 48 pixels wide, which at 16 pixels per button holds three images, one for each
    // nonzero id in the button list.
    r.toolbars[MainId] = {QSize(16, 15), {ids::FileNew, ids::FileSave, 0, AllHandle}, [] {
                            QPixmap strip(48, 15);
                            strip.fill(Qt::red);
                            return strip;
                          }};
    r.dialogs[NumberDialogId] = {
        "Number",
        QRect(0, 0, 180, 58),
        "MS Shell Dlg",
        8,
        0,
        {Control(platform::DialogControlKind::Edit, NumberEditId, "", QRect(7, 16, 166, 14)),
         Control(platform::DialogControlKind::DefPushButton, ids::Ok, "OK", QRect(69, 37, 50, 14)),
         Control(platform::DialogControlKind::PushButton, ids::Cancel, "Cancel",
                 QRect(123, 37, 50, 14))}};
    return r;
  }();
  return resources;
}

// Function-local static, so the log outlives each App and keeps its entries until a Sandbox clears
// them.
Log& TheLog() {
  static Log log;
  return log;
}

// ---- Document

const platform::MessageMap<Document> Document::messageMap_ = {
    .commands = {{AllHandle, &Document::OnAllHandle}, {DocUp, &Document::OnDocUp}},
    .updates = {},
};

// The fake map is searched first, and the base document sees the command only when that map has no
// handler, so AllHandle and DocUp stop here.
bool Document::DispatchToMap(CommandId id, platform::CmdCode code, CmdUI* ui) {
  return messageMap_.Dispatch(this, id, code, ui) ||
         platform::Document::DispatchToMap(id, code, ui);
}

void Document::Serialize(platform::Archive& archive) {
  if (archive.IsLoading()) {
    data = archive.ReadAll();
    return;
  }
  // With failWrite set, the first half reaches the archive before the DiskFull exception, so the
  // file is partly written. For 5 bytes, left(2) is written and the 3 bytes of mid(2) never are.
  archive.Write(data.left(data.size() / 2));
  if (failWrite) throw platform::FileException(platform::FileErrorCause::DiskFull, archive.Path());
  archive.Write(data.mid(data.size() / 2));
}

// ---- View

const platform::MessageMap<View> View::messageMap_ = {
    .commands = {{AllHandle, &View::OnAllHandle}, {Toggled, &View::OnToggled}},
    .updates = {{Toggled, &View::OnUpdateToggled}, {Indicator, &View::OnUpdateIndicator}},
};

bool View::DispatchToMap(CommandId id, platform::CmdCode code, CmdUI* ui) {
  return messageMap_.Dispatch(this, id, code, ui) || platform::View::DispatchToMap(id, code, ui);
}

int View::OnCreate() {
  edit = new QLineEdit;
  SetChild(edit);
  return 0;
}

void View::OnPrint(platform::PaintDC& dc, platform::PrintInfo& info) {
  printedPages.push_back(info.currentPage);
  dc.Painter().drawText(info.pageRect, Qt::AlignCenter, QString::number(info.currentPage));
  // Printing stops after the page whose number reaches pagesToPrint; with the default 3, page 3
  // sets continuePrinting to false.
  info.continuePrinting = info.currentPage < pagesToPrint;
}

// ---- Frame

const platform::MessageMap<Frame> Frame::messageMap_ = {
    .commands = {{AllHandle, &Frame::OnAllHandle},
                 {DocUp, &Frame::OnAllHandle},
                 {FrameUp, &Frame::OnFrameUp}},
    .updates = {},
};

bool Frame::DispatchToMap(CommandId id, platform::CmdCode code, CmdUI* ui) {
  return messageMap_.Dispatch(this, id, code, ui) ||
         platform::FrameWnd::DispatchToMap(id, code, ui);
}

// Any failing step returns -1, and the base frame is created before the bars that attach to it.
int Frame::OnCreate() {
  // The status bar's panes in order. Indicator's text comes from View::OnUpdateIndicator, which
  // writes "pane " followed by the edit's text.
  static const CommandId indicators[] = {ids::Separator, Indicator, ids::IndicatorCaps,
                                         ids::IndicatorNum};
  if (platform::FrameWnd::OnCreate() == -1) return -1;
  if (!toolBar.CreateEx(this, ids::ViewToolbar) || !toolBar.LoadToolBar(MainId)) return -1;
  if (!statusBar.Create(this, ids::ViewStatusBar) ||
      !statusBar.SetIndicators(indicators, std::size(indicators)))
    return -1;
  // The bar and the frame both allow every dock area before DockControlBar places the bar.
  toolBar.EnableDocking(Qt::AllToolBarAreas);
  EnableDocking(Qt::AllToolBarAreas);
  DockControlBar(&toolBar);
  return 0;
}

// ---- App

const platform::MessageMap<App> App::messageMap_ = {
    .commands = {{AllHandle, &App::OnAllHandle},
                 {DocUp, &App::OnAllHandle},
                 {FrameUp, &App::OnAllHandle},
                 {AppOnly, &App::OnAppOnly}},
    .updates = {},
};

bool App::DispatchToMap(CommandId id, platform::CmdCode code, CmdUI* ui) {
  return messageMap_.Dispatch(this, id, code, ui) || platform::App::DispatchToMap(id, code, ui);
}

// The template's factories create the fake document and view, which are the types Doc and GetView
// cast to.
bool App::InitInstance() {
  SetRegistryKey(QStringLiteral("Fake Org"));
  LoadStdProfileSettings(4);
  AddDocTemplate(std::make_unique<platform::SingleDocTemplate>(
      MainId, [] { return std::make_unique<Document>(); },
      [] { return std::make_unique<fake::Frame>(); }, [] { return new View; }));
  // A failed shell command ends start-up with false before the main window is shown.
  if (!ProcessShellCommand(ParseCommandLine())) return false;
  MainWnd()->show();
  return true;
}

Document* App::Doc() const { return static_cast<Document*>(GetDocTemplate()->GetDocument()); }

View* App::GetView() const { return static_cast<View*>(MainWnd()->GetActiveView()); }

// Runs a nested event loop that a single-shot timer quits after 30 ms, so posted events and idle
// work run before the test checks anything.
void RunIdle() {
  QEventLoop loop;
  QTimer::singleShot(30, &loop, &QEventLoop::quit);
  loop.exec();
}

// ---- Sandbox

Sandbox::Sandbox() { TheLog().entries.clear(); }

}  // namespace fake
