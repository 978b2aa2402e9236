#include "FileSystemHelpers.h"

#include <fcntl.h>
#include <grp.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <chrono>

namespace gravik_test {

bool IsRoot() { return ::geteuid() == 0; }

AsUser::AsUser(uid_t uid, gid_t gid) : gid_(::getegid()) {
  groups_.resize(::getgroups(0, nullptr));
  groups_.resize(::getgroups(static_cast<int>(groups_.size()), groups_.data()));
  // The group first: once the user is someone else, changing it is no longer allowed.
  EXPECT_EQ(::setgroups(0, nullptr), 0);
  EXPECT_EQ(::setegid(gid), 0);
  EXPECT_EQ(::seteuid(uid), 0);
}

AsUser::~AsUser() {
  EXPECT_EQ(::seteuid(0), 0);
  EXPECT_EQ(::setegid(gid_), 0);
  EXPECT_EQ(::setgroups(groups_.size(), groups_.data()), 0);
}

PipeGuard::PipeGuard(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  watcher_ = std::thread([this, native] {
    std::unique_lock lock(mutex_);
    if (done_.wait_for(lock, std::chrono::seconds(5), [this] { return finished_; })) return;
    fd_ = ::open(native.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    released_ = true;
  });
}

PipeGuard::~PipeGuard() {
  Released();
  if (fd_ >= 0) ::close(fd_);
}

bool PipeGuard::Released() {
  {
    std::lock_guard lock(mutex_);
    finished_ = true;
  }
  done_.notify_all();
  if (watcher_.joinable()) watcher_.join();
  return released_;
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

}  // namespace gravik_test
