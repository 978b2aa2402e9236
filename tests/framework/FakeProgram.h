#pragma once
// A tiny program on the framework for its tests: resources with a menu, accelerators, a
// toolbar and the standard strings; a document whose data is a byte string; a view with a
// line edit; a frame with a toolbar and a status bar; and an application that starts them.
// Every handler writes into a log, so tests can see who answered a command.

#include <QByteArray>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Sandbox.h"
#include "framework/App.h"
#include "framework/ControlBars.h"
#include "framework/Document.h"
#include "framework/FrameWnd.h"
#include "framework/View.h"

namespace fake {

using platform::CmdUI;
using platform::CommandId;

// Commands that several targets answer, to show the routing order.
inline constexpr CommandId AllHandle = 40001;  // view, document, frame, application
inline constexpr CommandId DocUp = 40002;      // document, frame, application
inline constexpr CommandId FrameUp = 40003;    // frame, application
inline constexpr CommandId AppOnly = 40004;    // application
inline constexpr CommandId Unhandled = 40005;  // nobody
inline constexpr CommandId Toggled = 40006;    // the view; its update follows a flag
inline constexpr int MainId = 128;
inline constexpr CommandId Indicator = 59200;  // a status pane the view fills in
inline constexpr int NumberDialogId = 300;     // a text box and OK, Cancel
inline constexpr int NumberEditId = 1000;

const platform::Resources& Resources();

struct Log {
  std::vector<std::string> entries;
  void Add(std::string entry) { entries.push_back(std::move(entry)); }
};
Log& TheLog();

class Document : public platform::Document {
 public:
  QByteArray data;
  // Serialize throws a write error after this many bytes when set.
  bool failWrite = false;

  void Serialize(platform::Archive& archive) override;
  void OnAllHandle() { TheLog().Add("document"); }
  void OnDocUp() { TheLog().Add("document"); }

 protected:
  bool DispatchToMap(CommandId id, platform::CmdCode code, CmdUI* ui) override;

 private:
  static const platform::MessageMap<Document> messageMap_;
};

class View : public platform::View {
 public:
  QLineEdit* edit = nullptr;
  bool toggledEnabled = false;
  int initialUpdates = 0;
  int pagesToPrint = 3;
  std::vector<int> printedPages;

  Document* GetDocument() const { return static_cast<Document*>(platform::View::GetDocument()); }
  void OnInitialUpdate() override { ++initialUpdates; }
  void OnPrint(platform::PaintDC& dc, platform::PrintInfo& info) override;

  void OnAllHandle() { TheLog().Add("view"); }
  void OnToggled() { TheLog().Add("toggled"); }
  void OnUpdateToggled(CmdUI& ui) { ui.Enable(toggledEnabled); }
  void OnUpdateIndicator(CmdUI& ui) { ui.SetText(QStringLiteral("pane %1").arg(edit->text())); }

 protected:
  int OnCreate() override;
  bool DispatchToMap(CommandId id, platform::CmdCode code, CmdUI* ui) override;

 private:
  static const platform::MessageMap<View> messageMap_;
};

class Frame : public platform::FrameWnd {
 public:
  platform::StatusBar statusBar;
  platform::ToolBar toolBar;

  void OnAllHandle() { TheLog().Add("frame"); }
  void OnFrameUp() { TheLog().Add("frame"); }

 protected:
  int OnCreate() override;
  bool DispatchToMap(CommandId id, platform::CmdCode code, CmdUI* ui) override;

 private:
  static const platform::MessageMap<Frame> messageMap_;
};

class App : public platform::App {
 public:
  App() : platform::App(Resources()) {}

  fake::Frame* GetFrame() const { return static_cast<fake::Frame*>(MainWnd()); }
  Document* Doc() const;
  View* GetView() const;

  void OnAllHandle() { TheLog().Add("app"); }
  void OnAppOnly() { TheLog().Add("app"); }

 protected:
  bool InitInstance() override;
  bool DispatchToMap(CommandId id, platform::CmdCode code, CmdUI* ui) override;

 private:
  static const platform::MessageMap<App> messageMap_;
};

// Lets the event loop fall idle once, so the idle updates run as they do for a person.
void RunIdle();

// The profile, data folder, files and dialog answers of one test; it also empties the log.
class Sandbox : public test_support::Sandbox {
 public:
  Sandbox();
};

}  // namespace fake

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
