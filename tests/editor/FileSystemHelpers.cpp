/*
 * Test helpers that act on the real Linux file system through raw system calls. PipeGuard runs a
 * watcher thread that opens a pipe only if Released() is not called within five seconds.
 * AppendOnlyFolder switches a folder's append-only inode flag on through Set() and off again in
 * its destructor. The free functions fill a disk, stat a file, list left-over temporary files and
 * build a sticky folder and a root-only folder.
 */
#include "FileSystemHelpers.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <chrono>

namespace gravik_test {

// The watcher sleeps on done_ for up to five seconds; it opens the pipe only if finished_ is still
// false by then, and the non-blocking read-write open does not wait for a peer.
PipeGuard::PipeGuard(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  watcher_ = std::thread([this, native] {
    std::unique_lock lock(mutex_);
    // wait_for with a predicate returns true as soon as Released() has set finished_, so a step
    // that ends in time leaves the pipe unopened.
    if (done_.wait_for(lock, std::chrono::seconds(5), [this] { return finished_; })) return;
    fd_ = ::open(native.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    released_ = true;
  });
}

// Released() joins the watcher first, so fd_ is not read while that thread may still be writing
// it.
PipeGuard::~PipeGuard() {
  Released();
  if (fd_ >= 0) ::close(fd_);
}

// finished_ is set under the mutex so the watcher's predicate cannot miss it; on a second call the
// thread is no longer joinable and the same result comes back.
bool PipeGuard::Released() {
  {
    std::lock_guard lock(mutex_);
    finished_ = true;
  }
  done_.notify_all();
  if (watcher_.joinable()) watcher_.join();
  // released_ is read only after the join, so it holds the watcher's final value.
  return released_;
}

AppendOnlyFolder::~AppendOnlyFolder() {
  // The folder's files can go, and with them the folder, only once it is no longer append-only.
  if (set_) {
    // A failure to clear the flag is reported as a test failure naming the folder, since its files
    // cannot be removed while the flag is set.
    EXPECT_EQ(Change(false), 0) << folder_.toStdString();
  }
}

int AppendOnlyFolder::Set() {
  const int error = Change(true);
  // Once any Set() has succeeded, set_ stays true even if a later call fails, so the destructor
  // still clears the flag.
  set_ = set_ || error == 0;
  return error;
}

// Reads the inode flags, adds or removes FS_APPEND_FL and writes them back; it returns the errno
// of the first failing step, and skips the write if the read failed.
int AppendOnlyFolder::Change(bool on) const {
  const int fd = ::open(QFile::encodeName(folder_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int flags = 0;
  int error = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 ? 0 : errno;
  flags = on ? flags | FS_APPEND_FL : flags & ~FS_APPEND_FL;
  if (error == 0 && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0) error = errno;
  ::close(fd);
  return error;
}

bool FillFileSystem(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const std::vector<char> block(4096, '\0');
  bool full = false;
  // Whole blocks first, then single bytes for whatever a block leaves.
  for (size_t size : {block.size(), size_t{1}}) {
    while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
    }
    full = errno == ENOSPC;
  }
  ::close(fd);
  return full;
}

struct stat StatOf(const QString& path) {
  struct stat info {};
  EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
  return info;
}

std::vector<QString> TemporaryFilesIn(const QString& folder) {
  std::vector<QString> names;
  for (const QString& name : QDir(folder).entryList({"MFC*.TMP"}, QDir::Files | QDir::Hidden))
    names.push_back(name);
  return names;
}

// The root gets mode 0755 so other users can reach both subfolders; 01777 lets everyone create
// files in "sticky", and 0700 keeps non-root users out of "rootonly".
void MakeStickyAndRootOnlyFolders(const QString& root) {
  ASSERT_EQ(::chmod(QFile::encodeName(root).constData(), 0755), 0);
  ASSERT_TRUE(QDir(root).mkdir("sticky"));
  ASSERT_EQ(::chmod(QFile::encodeName(root + "/sticky").constData(), 01777), 0);
  ASSERT_TRUE(QDir(root).mkdir("rootonly"));
  ASSERT_EQ(::chmod(QFile::encodeName(root + "/rootonly").constData(), 0700), 0);
}

}  // namespace gravik_test
