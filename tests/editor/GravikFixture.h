#pragma once
// A started editor for the application tests: the profile, the data folder (where the file
// association goes) and the files in temporary folders; message boxes answered from a queue
// and recorded; file dialogs answered with a set path.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <ostream>
#include <vector>

#include "CGravikApp.h"
#include "CGravikDoc.h"
#include "CGravikView.h"
#include "CMainFrame.h"
#include "CVeskEditCtrl.h"

namespace gravik_test {

// Profile, data folder, files and the answers to the program's questions for one test.
class Sandbox {
 public:
  Sandbox();
  ~Sandbox();

  QString Path(const QString& name) const { return files_.filePath(name); }
  void WriteFile(const QString& name, const QByteArray& bytes) const;
  QByteArray ReadFile(const QString& name) const;

  std::vector<QString> messages;
  std::vector<QMessageBox::StandardButton> answers;  // taken front first; Ok when empty
  QString fileDialogPath;                            // empty: Cancel
  int fileDialogs = 0;

 private:
  QTemporaryDir files_;
  QTemporaryDir profile_;
  QTemporaryDir data_;
  QByteArray oldDataHome_;
};

class GravikTest : public ::testing::Test {
 protected:
  ~GravikTest() override;

  // Starts the editor with the command line's words after the program name.
  bool Start(const QStringList& words = {});
  // Ends the running editor as the program does when its loop ends.
  void Stop();

  CMainFrame* Frame() const { return static_cast<CMainFrame*>(app->MainWnd()); }
  CGravikDoc* Doc() const;
  CGravikView* View() const;
  CVeskEditCtrl* Edit() const { return View()->GetEditCtrl(); }
  std::string Text() const { return Edit()->GetText(); }

  // Lets the event loop fall idle once, so the idle updates run.
  static void RunIdle();
  // Activates the main window and puts the focus into the text.
  void FocusText();

  Sandbox sandbox;
  std::unique_ptr<CGravikApp> app;
};

}  // namespace gravik_test

inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
