#pragma once
// The application object: the program's one root. It holds the resources, the profile with
// the recent-file list, the document template and the main window, parses the standard
// command line (an optional file to open), runs the event loop, and answers New, Open,
// Print Setup, Exit and the recent-file entries.

#include <QString>
#include <QStringList>
#include <memory>

#include "CmdTarget.h"
#include "Profile.h"

class QApplication;
class QPrinter;

namespace platform {

class Document;
class FrameWnd;
class RecentFileList;
class SingleDocTemplate;

// The standard command line: a file name opens that file, none makes a new document.
struct CommandLineInfo {
  enum class Action { FileNew, FileOpen };
  Action action = Action::FileNew;
  QString fileName;
};

class App : public CmdTarget {
 public:
  // Takes the application name from the string AppTitleString of the resources. The
  // resources must outlive the object.
  explicit App(const Resources& resources);
  ~App() override;

  // The application object that exists now, or nullptr.
  static App* Instance();

  // The program's main: makes the Qt application when there is none, runs InitInstance,
  // the event loop and ExitInstance; returns the exit code.
  int Run(int& argc, char** argv);
  // InitInstance with the given command line (program name first), without the event loop.
  bool Initialize(const QStringList& arguments);
  // Writes the profile and closes down the window, the document and the template.
  virtual int ExitInstance();

  const Resources& GetResources() const { return resources_; }
  QString LoadString(unsigned id) const { return resources_.String(id); }
  const QString& AppName() const { return appName_; }
  FrameWnd* MainWnd() const { return mainWnd_.get(); }
  void SetMainWnd(std::unique_ptr<FrameWnd> frame);
  const Profile& GetProfile() const { return profile_; }
  RecentFileList* GetRecentFileList() const { return recentFiles_.get(); }
  SingleDocTemplate* GetDocTemplate() const { return template_.get(); }
  // The printer that printing, the preview and Print Setup share.
  QPrinter& Printer();

  // ---- Start-up steps
  void SetRegistryKey(const QString& key);
  void LoadStdProfileSettings(int recentFileCount = 4);
  void AddDocTemplate(std::unique_ptr<SingleDocTemplate> docTemplate);
  CommandLineInfo ParseCommandLine() const;
  bool ProcessShellCommand(const CommandLineInfo& info);

  Document* OpenDocumentFile(const QString& path);
  void AddToRecentFileList(const QString& path);

  // ---- Commands
  void OnFileNew();
  void OnFileOpen();
  void OnFilePrintSetup();
  void OnAppExit();
  void OnOpenRecentFile(CommandId id);
  void OnUpdateRecentFileMenu(CmdUI& ui);

 protected:
  virtual bool InitInstance() { return true; }
  bool DispatchToMap(CommandId id, CmdCode code, CmdUI* ui) override;

 private:
  static const MessageMap<App> messageMap_;

  const Resources& resources_;
  QString appName_;
  QStringList arguments_;
  Profile profile_;
  std::unique_ptr<RecentFileList> recentFiles_;
  QString recentFilePlaceholder_;
  std::unique_ptr<SingleDocTemplate> template_;
  std::unique_ptr<FrameWnd> mainWnd_;
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace platform
