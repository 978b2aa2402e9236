#include "App.h"

#include <QApplication>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrinter>

#include "DocTemplate.h"
#include "Document.h"
#include "FileDialog.h"
#include "FrameWnd.h"
#include "RecentFileList.h"
#include "StandardIds.h"
#include "Testing.h"

namespace platform {
namespace {

App* currentApp = nullptr;

// The text of the menu item that stands for the recent-file list while it is empty.
QString FindMenuText(const std::vector<MenuItem>& items, CommandId id) {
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
  if (!QCoreApplication::instance()) qtApp = std::make_unique<QApplication>(argc, argv);
  int code = 0;
  if (Initialize(QCoreApplication::arguments())) code = QApplication::exec();
  const int exitCode = ExitInstance();
  return code != 0 ? code : exitCode;
}

bool App::Initialize(const QStringList& arguments) {
  arguments_ = arguments;
  QCoreApplication::setApplicationName(appName_);
  return InitInstance();
}

int App::ExitInstance() {
  if (recentFiles_) recentFiles_->WriteList();
  mainWnd_.reset();
  template_.reset();
  printer_.reset();
  return 0;
}

void App::SetMainWnd(std::unique_ptr<FrameWnd> frame) { mainWnd_ = std::move(frame); }

QPrinter& App::Printer() {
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
    recentFilePlaceholder_ = FindMenuText(menu.items, ids::FileMruFirst);
    if (!recentFilePlaceholder_.isEmpty()) break;
  }
}

void App::AddDocTemplate(std::unique_ptr<SingleDocTemplate> docTemplate) {
  template_ = std::move(docTemplate);
}

CommandLineInfo App::ParseCommandLine() const {
  CommandLineInfo info;
  // The first word that is not a switch names the file; switches are not ours to act on.
  for (qsizetype i = 1; i < arguments_.size(); ++i) {
    const QString& word = arguments_[i];
    if (word.startsWith(QLatin1Char('-'))) continue;
    if (info.fileName.isEmpty()) {
      info.fileName = word;
      info.action = CommandLineInfo::Action::FileOpen;
    }
  }
  return info;
}

bool App::ProcessShellCommand(const CommandLineInfo& info) {
  if (!template_) return false;
  if (info.action == CommandLineInfo::Action::FileOpen)
    return OpenDocumentFile(info.fileName) != nullptr;
  return template_->OpenDocumentFile({}) != nullptr;
}

Document* App::OpenDocumentFile(const QString& path) {
  return template_ ? template_->OpenDocumentFile(path) : nullptr;
}

void App::AddToRecentFileList(const QString& path) {
  if (!recentFiles_) return;
  recentFiles_->Add(path);
  recentFiles_->WriteList();
}

void App::OnFileNew() {
  if (template_) template_->OpenDocumentFile({});
}

void App::OnFileOpen() {
  if (!template_) return;
  const QString path = PromptFileName(true, LoadString(ids::OpenFileTitleString),
                                      template_->Filter(), LoadString(ids::AllFilterString));
  if (!path.isEmpty()) OpenDocumentFile(path);
}

void App::OnFilePrintSetup() {
  if (const auto& answer = testing::CurrentPrintDialogAnswer()) {
    answer(Printer());
    return;
  }
  QPageSetupDialog dialog(&Printer(), mainWnd_.get());
  dialog.exec();
}

void App::OnAppExit() {
  if (mainWnd_) mainWnd_->close();
}

void App::OnOpenRecentFile(CommandId id) {
  const int index = static_cast<int>(id - ids::FileMruFirst);
  if (!recentFiles_ || index >= recentFiles_->Paths().size()) return;
  const QString path = recentFiles_->Paths()[index];
  // A file that is gone leaves the list; one that failed for another reason stays.
  if (!OpenDocumentFile(path) && !QFileInfo::exists(path)) {
    recentFiles_->Remove(index);
    recentFiles_->WriteList();
  }
}

void App::OnUpdateRecentFileMenu(CmdUI& ui) {
  const int index = static_cast<int>(ui.Id() - ids::FileMruFirst);
  const int count = recentFiles_ ? static_cast<int>(recentFiles_->Paths().size()) : 0;
  if (count == 0) {
    // An empty list shows its grayed placeholder in the first entry's place.
    ui.SetVisible(index == 0);
    ui.SetText(recentFilePlaceholder_);
    ui.Enable(false);
    return;
  }
  ui.SetVisible(index < count);
  if (index < count) {
    ui.SetText(recentFiles_->MenuText(index));
    ui.Enable(true);
  }
}

}  // namespace platform
