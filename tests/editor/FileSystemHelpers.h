#pragma once
// Real-file-system helpers for the file tests: acting as another user, a guard that releases
// an open blocked on a pipe, a disk filled to the last block, and what a file looks like on disk.

#include <sys/stat.h>
#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "AsUser.h"

namespace gravik_test {

using test_support::AsUser;
using test_support::IsRoot;
using test_support::kOtherGroup;
using test_support::kOtherUser;

// Guards a test step that must not wait on the pipe at `path`: should the step still be
// running after a few seconds, the guard opens the pipe's other end (for reading and writing,
// which never waits), so the step can go on and the test fails instead of hanging. The end
// stays open until the guard goes, so a writer gets no SIGPIPE.
class PipeGuard {
 public:
  explicit PipeGuard(const QString& path);
  ~PipeGuard();
  PipeGuard(const PipeGuard&) = delete;
  PipeGuard& operator=(const PipeGuard&) = delete;

  // Ends the watch; true when the guarded step had to be released.
  bool Released();

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  bool released_ = false;
  int fd_ = -1;
  std::thread watcher_;
};

// Keeps a folder append-only (chattr +a) from Set() until the guard goes, so that files can be
// made there but never removed or renamed.
class AppendOnlyFolder {
 public:
  explicit AppendOnlyFolder(QString folder) : folder_(std::move(folder)) {}
  ~AppendOnlyFolder();
  AppendOnlyFolder(const AppendOnlyFolder&) = delete;
  AppendOnlyFolder& operator=(const AppendOnlyFolder&) = delete;

  // 0, or the errno that says why the attribute cannot be set here (EPERM without the right to
  // set it, ENOTTY or EOPNOTSUPP on a file system without it).
  int Set();

 private:
  int Change(bool on) const;

  QString folder_;
  bool set_ = false;
};

// Writes a file of zeros at `path` until the file system is full; false when it never filled.
bool FillFileSystem(const QString& path);

struct stat StatOf(const QString& path);

// The names in the folder that start with "MFC" and end in ".TMP": left-over temporary files.
std::vector<QString> TemporaryFilesIn(const QString& folder);

// In the folder `root`, opened to everyone: "sticky", a folder everyone may write (mode 1777, as
// /tmp), and "rootonly", which only root may enter.
void MakeStickyAndRootOnlyFolders(const QString& root);

}  // namespace gravik_test
