#pragma once
// Everything a program test must not take from the machine: the profile, the user's data
// folder (where the file association goes), the user's cache folder (where copies of old bytes
// go while a file is saved in place; open to every user, who each make their own folder in it)
// and the files in temporary folders that a second user can reach (SharedTemporaryFolder.h);
// message boxes answered from a queue and recorded; file dialogs answered with a set path; the
// desktop's cache tools not started, since they would outlive the test and write into its
// data folder after it is gone.

#include <QByteArray>
#include <QMessageBox>
#include <QString>
#include <QTemporaryDir>
#include <vector>

#include "SharedTemporaryFolder.h"

namespace test_support {

class Sandbox {
 public:
  Sandbox();
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  QString Path(const QString& name) const { return files_.filePath(name); }
  QString CachePath(const QString& name) const { return cache_.filePath(name); }
  void WriteFile(const QString& name, const QByteArray& bytes) const;
  // The file's bytes, or "<missing>".
  QByteArray ReadFile(const QString& name) const;
  // Makes the next reader of the profile read its files, as a new start of the program does:
  // QSettings keeps in memory what this process last wrote or read of a file and uses it as
  // long as the file's size and time are unchanged, so each file's time is moved back a second.
  void MakeProfileBeReadAgain() const;

  std::vector<QString> messages;
  std::vector<QMessageBox::StandardButton> answers;  // taken front first; Ok when empty
  QString fileDialogPath;                            // empty: Cancel
  int fileDialogs = 0;

 private:
  QTemporaryDir files_{SharedTemporaryTemplate()};
  QTemporaryDir profile_{SharedTemporaryTemplate()};
  QTemporaryDir data_{SharedTemporaryTemplate()};
  QTemporaryDir cache_{SharedTemporaryTemplate()};
  QByteArray oldDataHome_;
  QByteArray oldCacheHome_;
};

}  // namespace test_support
