#pragma once
// The application object: the program's one root. It holds the resources, the profile with
// the recent-file list, the document template and the main window, parses and carries out the
// standard command line (a file to open, or a file to print, or registration), runs the event
// loop, and answers New, Open, Print Setup, Exit and the recent-file entries.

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

// The standard command line. Words starting with "-" are switches, and so are the standard
// switches written with "/" (any other word starting with "/" is a path): "p" prints the file
// on the default printer, "pt" prints it on the printer named by the next plain word (then a
// driver and a port, which a printer name alone selects here), "Register" or "Regserver"
// writes the program's registration and "Unregister" or "Unregserver" removes it (these two
// in any case); every other switch is passed over. The first plain word names the file: it is
// opened when no switch asks for more; none makes a new document.
struct CommandLineInfo {
  enum class ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, AppRegister, AppUnregister };
  ShellCommand shellCommand = ShellCommand::FileNew;
  QString fileName;
  QString printerName;
  QString driverName;
  QString portName;

  static bool IsSwitch(const QString& word);
  void ParseParam(const QString& word);
  // After the last word: a file with no switch is opened.
  void ParseLast();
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
  // The command line's words as the bytes they are (FileName.h): Qt's own list decodes them
  // as UTF-8, which loses a file name in any other encoding.
  static QStringList CommandLineWords(int argc, char** argv);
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
  // Opens or makes the document; a print or registration switch is carried out without
  // showing a window and then gives false, so that the program ends.
  bool ProcessShellCommand(const CommandLineInfo& info);
  // The command line being carried out while it prints its file, else nullptr.
  const CommandLineInfo* ShellCommandInfo() const { return shellCommandInfo_; }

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
  // The command line's registration switches: write or remove what the program registers.
  virtual void Register() {}
  virtual void Unregister() {}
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
  const CommandLineInfo* shellCommandInfo_ = nullptr;
};

}  // namespace platform
