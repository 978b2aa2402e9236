/*
 * The application object, which owns the main frame, the single document template, the printer and
 * the recent-file list. App-level commands go through its message map before the base target. Run
 * creates the Qt application when none exists; Initialize then stores the arguments and calls
 * InitInstance, and the event loop runs only if that succeeds. ExitInstance writes the recent list
 * and releases the owned objects whether or not the loop ran. Command-line words are parsed into a
 * CommandLineInfo, which ProcessShellCommand turns into a new, open, print or registration action.
 */
#include "App.h"

#include <QApplication>
#include <QPrinter>
#include <algorithm>
#include <cerrno>
#include <csignal>

#include "DocTemplate.h"
#include "Document.h"
#include "FileDialog.h"
#include "FileName.h"
#include "FrameWnd.h"
#include "PathWalk.h"
#include "PrintSetupDialog.h"
#include "RecentFileList.h"
#include "StandardIds.h"
#include "Testing.h"

namespace platform {
namespace {

// Set by the constructor and cleared only by the destructor of that same instance, so a later App
// replaces an earlier one.
App* currentApp = nullptr;

// The text of the menu item that stands for the recent-file list while it is empty.
QString FindMenuText(const std::vector<MenuItem>& items, CommandId id) {
  // The search is depth-first: a leaf item with the id wins, an item with the id but with children
  // is passed over, and a submenu is searched before the items after it.
  for (const MenuItem& item : items) {
    if (item.id == id && item.children.empty()) return item.text;
    const QString inner = FindMenuText(item.children, id);
    if (!inner.isEmpty()) return inner;
  }
  return {};
}

}  // namespace

const MessageMap<App> App::messageMap_ = {
    .commands =
        {
            {ids::FileNew, &App::OnFileNew},
            {ids::FileOpen, &App::OnFileOpen},
            {ids::FilePrintSetup, &App::OnFilePrintSetup},
            {ids::AppExit, &App::OnAppExit},
            {ids::FileMruFirst, ids::FileMruLast, &App::OnOpenRecentFile},
        },
    .updates =
        {
            {ids::FileMruFirst, ids::FileMruLast, &App::OnUpdateRecentFileMenu},
        },
};

App::App(const Resources& resources)
    : resources_(resources), appName_(resources.String(ids::AppTitleString)) {
  currentApp = this;
}

App::~App() {
  // The frame is released before the template, in the same order as in ExitInstance.
  mainWnd_.reset();
  template_.reset();
  if (currentApp == this) currentApp = nullptr;
}

App* App::Instance() { return currentApp; }

bool App::DispatchToMap(CommandId id, CmdCode code, CmdUI* ui) {
  return messageMap_.Dispatch(this, id, code, ui) || CmdTarget::DispatchToMap(id, code, ui);
}

int App::Run(int& argc, char** argv) {
  std::unique_ptr<QApplication> qtApp;
  // A QApplication that already exists is reused and not owned here.
  if (!QCoreApplication::instance()) qtApp = std::make_unique<QApplication>(argc, argv);
  // QApplication has taken its own options out of argv by now.
  int code = 0;
  if (Initialize(CommandLineWords(argc, argv))) code = QApplication::exec();
  const int exitCode = ExitInstance();
  // A non-zero code from the event loop wins over the result of ExitInstance, which runs even when
  // Initialize failed.
  return code != 0 ? code : exitCode;
}

QStringList App::CommandLineWords(int argc, char** argv) {
  QStringList words;
  // Every argument, argv[0] included, is converted as a file name from bytes; ParseCommandLine
  // skips index 0.
  for (int i = 0; i < argc; ++i) words.append(FileNameFromBytes(QByteArray(argv[i])));
  return words;
}

bool App::Initialize(const QStringList& arguments) {
  arguments_ = arguments;
  QCoreApplication::setApplicationName(appName_);
  // A write past the file-size limit (ulimit -f) must fail like any other write, with EFBIG,
  // not end the program and the unsaved text with it.
  std::signal(SIGXFSZ, SIG_IGN);
  return InitInstance();
}

int App::ExitInstance() {
  // The list is saved before the objects are released.
  if (recentFiles_) recentFiles_->WriteList();
  mainWnd_.reset();
  template_.reset();
  printer_.reset();
  return 0;
}

void App::SetMainWnd(std::unique_ptr<FrameWnd> frame) { mainWnd_ = std::move(frame); }

QPrinter& App::Printer() {
  // The printer is made on first use, so a run that never prints never creates one.
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

void App::SetRegistryKey(const QString& key) {
  QCoreApplication::setOrganizationName(key);
  profile_ = Profile(key, appName_);
}

void App::LoadStdProfileSettings(int recentFileCount) {
  recentFiles_ = std::make_unique<RecentFileList>(profile_, recentFileCount);
  recentFiles_->ReadList();
  for (const auto& [id, menu] : resources_.menus) {
    // The first menu holding a leaf FileMruFirst item supplies the placeholder text, in the
    // iteration order of resources_.menus.
    recentFilePlaceholder_ = FindMenuText(menu.items, ids::FileMruFirst);
    if (!recentFilePlaceholder_.isEmpty()) break;
  }
}

void App::AddDocTemplate(std::unique_ptr<SingleDocTemplate> docTemplate) {
  template_ = std::move(docTemplate);
}

bool CommandLineInfo::IsSwitch(const QString& word) {
  // Every dash word counts as a switch, so an unknown one such as "-x" is consumed and changes
  // nothing.
  if (word.startsWith(QLatin1Char('-'))) return true;
  // Here a word starting with "/" is a path, unless it is one of the standard switches.
  static const char* const standard[] = {"p",         "pt",         "dde",
                                         "Embedding", "Automation", "Register",
                                         "Regserver", "Unregister", "Unregserver"};
  return word.startsWith(QLatin1Char('/')) &&
         std::any_of(std::begin(standard), std::end(standard), [&word](const char* name) {
           // Example: "/P" is accepted as a switch here, but ParseParam compares the print
           // switches exactly, so it sets no command.
           return word.mid(1).compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
         });
}

void CommandLineInfo::ParseParam(const QString& word) {
  if (IsSwitch(word)) {
    // The print switches are matched exactly, the registration switches in any case.
    const QString flag = word.mid(1);
    const auto is = [&flag](const char* name) {
      return flag.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (flag == QLatin1String("pt"))
      shellCommand = ShellCommand::FilePrintTo;
    else if (flag == QLatin1String("p"))
      shellCommand = ShellCommand::FilePrint;
    else if (is("Register") || is("Regserver"))
      shellCommand = ShellCommand::AppRegister;
    else if (is("Unregister") || is("Unregserver"))
      shellCommand = ShellCommand::AppUnregister;
    return;
  }
  const bool printTo = shellCommand == ShellCommand::FilePrintTo;
  // Example: "/pt a.txt P1 D1 PORT" fills the file, printer, driver and port in that order.
  // Without /pt only the first non-switch word is kept and the rest are dropped. A /pt placed
  // after the file still collects the later words.
  if (fileName.isEmpty())
    fileName = word;
  else if (printTo && printerName.isEmpty())
    printerName = word;
  else if (printTo && driverName.isEmpty())
    driverName = word;
  else if (printTo && portName.isEmpty())
    portName = word;
}

void CommandLineInfo::ParseLast() {
  // A file name turns FileNew into FileOpen; every other command is left as parsed.
  if (shellCommand == ShellCommand::FileNew && !fileName.isEmpty())
    shellCommand = ShellCommand::FileOpen;
}

CommandLineInfo App::ParseCommandLine() const {
  CommandLineInfo info;
  // Index 0 is the program itself.
  for (qsizetype i = 1; i < arguments_.size(); ++i) info.ParseParam(arguments_[i]);
  info.ParseLast();
  return info;
}

bool App::ProcessShellCommand(const CommandLineInfo& info) {
  using ShellCommand = CommandLineInfo::ShellCommand;
  switch (info.shellCommand) {
    // An empty path asks the template for a new document; the result is false when there is no
    // template.
    case ShellCommand::FileNew: return template_ && template_->OpenDocumentFile({}) != nullptr;
    case ShellCommand::FileOpen: return OpenDocumentFile(info.fileName) != nullptr;
    case ShellCommand::FilePrint:
    case ShellCommand::FilePrintTo:
      // The document is opened in a frame that is never shown, printed, and the start ends.
      if (template_ && template_->OpenDocumentFile(info.fileName, false)) {
        // The pointer to info is set only for the duration of the synchronous command and cleared
        // right after it, since info belongs to the caller.
        shellCommandInfo_ = &info;
        mainWnd_->SendCommand(ids::FilePrintDirect);
        shellCommandInfo_ = nullptr;
      }
      // The result is false whether or not the document opened.
      return false;
    case ShellCommand::AppRegister: Register(); return false;
    case ShellCommand::AppUnregister: Unregister(); return false;
  }
  return false;
}

Document* App::OpenDocumentFile(const QString& path) {
  return template_ ? template_->OpenDocumentFile(path) : nullptr;
}

void App::AddToRecentFileList(const QString& path) {
  if (!recentFiles_) return;
  recentFiles_->Add(path);
  // The list is written at once, not only at exit.
  recentFiles_->WriteList();
}

void App::OnFileNew() {
  if (template_) template_->OpenDocumentFile({});
}

void App::OnFileOpen() {
  if (!template_) return;
  const QString path = PromptFileName(true, LoadString(ids::OpenFileTitleString),
                                      template_->Filter(), LoadString(ids::AllFilterString));
  // A cancelled dialog gives an empty path and opens nothing.
  if (!path.isEmpty()) OpenDocumentFile(path);
}

void App::OnFilePrintSetup() {
  // When a test answer is set, it replaces the dialog and acts on the printer directly.
  if (const auto& answer = testing::CurrentPrintDialogAnswer()) {
    answer(Printer());
    return;
  }
  PrintSetupDialog dialog(Printer(), mainWnd_.get());
  dialog.exec();
}

void App::OnAppExit() {
  if (mainWnd_) mainWnd_->close();
}

void App::OnOpenRecentFile(CommandId id) {
  // Example: the third recent entry's id is FileMruFirst + 2, which gives index 2.
  const int index = static_cast<int>(id - ids::FileMruFirst);
  if (!recentFiles_ || index >= recentFiles_->Paths().size()) return;
  const QString path = recentFiles_->Paths()[index];
  // A file that is gone leaves the list; one that failed for another reason stays. Asked by
  // the same walk as the open, so that a path of any length is told right.
  if (!OpenDocumentFile(path) && LeadsNowhere(WalkPath(FileNameBytes(path)))) {
    // Removing an entry shifts the later entries down, and the menu shows the new order at its
    // next update.
    recentFiles_->Remove(index);
    recentFiles_->WriteList();
  }
}

void App::OnUpdateRecentFileMenu(CmdUI& ui) {
  const int index = static_cast<int>(ui.Id() - ids::FileMruFirst);
  // A missing list counts as empty.
  const int count = recentFiles_ ? static_cast<int>(recentFiles_->Paths().size()) : 0;
  if (count == 0) {
    // An empty list shows its grayed placeholder in the first entry's place.
    ui.SetVisible(index == 0);
    ui.SetText(recentFilePlaceholder_);
    ui.Enable(false);
    return;
  }
  // Entries beyond the list are hidden, and their text and enabled state are left as they were.
  ui.SetVisible(index < count);
  if (index < count) {
    ui.SetText(recentFiles_->MenuText(index));
    ui.Enable(true);
  }
}

}  // namespace platform
