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
#include "Sandbox.h"

namespace gravik_test {

using Sandbox = test_support::Sandbox;

class GravikTest : public ::testing::Test {
 protected:
  ~GravikTest() override;

  // Starts the editor with the command line's words after the program name; it reads the
  // profile from its file, as a new process would.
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
