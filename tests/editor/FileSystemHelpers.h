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
#include <vector>

namespace gravik_test {

// The rest of the scope runs with another user's effective user and group and no
// supplementary groups, as that user's own program would; root's ids come back at the end.
// Only root can do it (see IsRoot).
class AsUser {
 public:
  AsUser(uid_t uid, gid_t gid);
  ~AsUser();
  AsUser(const AsUser&) = delete;
  AsUser& operator=(const AsUser&) = delete;

 private:
  gid_t gid_;
  std::vector<gid_t> groups_;
};

bool IsRoot();

// Someone else: the user and group ids that the tests give away files to and act as.
inline constexpr uid_t kOtherUser = 65534;
inline constexpr gid_t kOtherGroup = 100;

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

// Writes a file of zeros at `path` until the file system is full; false when it never filled.
bool FillFileSystem(const QString& path);

struct stat StatOf(const QString& path);

// The names in the folder that start with "MFC" and end in ".TMP": left-over temporary files.
std::vector<QString> TemporaryFilesIn(const QString& folder);

}  // namespace gravik_test
