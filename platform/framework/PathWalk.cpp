#include "PathWalk.h"

#include <fcntl.h>
#include <unistd.h>

#include <QByteArrayList>
#include <algorithm>
#include <cerrno>
#include <deque>

#include "FileName.h"

namespace platform {
namespace {

// As many links on one path as the kernel follows before it gives up with ELOOP.
constexpr int kMaxLinkHops = 40;
// A link's text is at most this long (the kernel's own bound).
constexpr ssize_t kMaxLinkText = 4096;

// The components still to walk, a link's target in front of the rest. A path that ends in "/"
// or "/." ends on a folder: a "." stays last to say so.
void PushFront(std::deque<QByteArray>& pending, const QByteArray& path) {
  const QByteArrayList parts = path.split('/');
  const bool endsOnFolder = pending.empty() && (parts.back().isEmpty() || parts.back() == ".");
  if (endsOnFolder && path != "/") pending.push_front(".");
  for (auto part = parts.crbegin(); part != parts.crend(); ++part)
    if (!part->isEmpty() && *part != ".") pending.push_front(*part);
}

// "" stands for the root folder while walking.
QByteArray ParentOf(const QByteArray& folder) { return folder.left(folder.lastIndexOf('/')); }

// The text of the link that `link` (O_PATH, O_NOFOLLOW) holds; empty with `error` set when it
// cannot be read.
QByteArray ReadLink(int link, int& error) {
  QByteArray target(kMaxLinkText + 1, Qt::Uninitialized);
  const ssize_t length = ::readlinkat(link, "", target.data(), target.size());
  if (length < 0)
    error = errno;
  else if (length == 0)
    error = ENOENT;
  else if (length > kMaxLinkText)
    error = ENAMETOOLONG;
  return error == 0 ? target.left(length) : QByteArray();
}

// The rule of the kernel's link protection for the link `link` in the folder `folder`.
bool MayFollow(const struct stat& link, int folder) {
  struct stat info {};
  if (::fstat(folder, &info) != 0) return false;
  const bool stickyAndOpen = (info.st_mode & S_ISVTX) && (info.st_mode & S_IWOTH);
  return !stickyAndOpen || link.st_uid == ::geteuid() || link.st_uid == info.st_uid;
}

FileDescriptor OpenFolder(int at, const char* name) {
  return FileDescriptor(::openat(at, name, O_PATH | O_DIRECTORY | O_CLOEXEC));
}

WalkedPath Failed(int error) {
  WalkedPath failed;
  failed.error = error;
  return failed;
}

// The walk's end on the folder itself ("/", "." or ".." last).
WalkedPath EndOnFolder(FileDescriptor folder, const QByteArray& text) {
  WalkedPath walked;
  walked.file = FileDescriptor(::fcntl(folder.Get(), F_DUPFD_CLOEXEC, 0));
  if (!walked.file.IsOpen() || ::fstat(walked.file.Get(), &walked.info) != 0) return Failed(errno);
  walked.folder = std::move(folder);
  walked.path = text.isEmpty() ? QByteArray("/") : text;
  return walked;
}

}  // namespace

WalkedPath WalkPath(const QByteArray& path) {
  if (path.isEmpty()) return Failed(ENOENT);
  QByteArray text;  // the folder reached: absolute, no links, no trailing "/" ("" the root)
  FileDescriptor folder;
  if (path.startsWith('/')) {
    folder = OpenFolder(AT_FDCWD, "/");
  } else {
    folder = OpenFolder(AT_FDCWD, ".");
    text = WorkingFolder();
    if (text.isEmpty()) return Failed(errno);
    if (text == "/") text.clear();
  }
  if (!folder.IsOpen()) return Failed(errno);

  std::deque<QByteArray> pending;
  PushFront(pending, path);
  int hops = 0;
  while (!pending.empty()) {
    const QByteArray part = pending.front();
    pending.pop_front();
    if (part == "." || part == "..") {
      if (part == "..") {
        folder = OpenFolder(folder.Get(), "..");
        if (!folder.IsOpen()) return Failed(errno);
        text = ParentOf(text);
      }
      if (pending.empty()) return EndOnFolder(std::move(folder), text);
      continue;
    }
    FileDescriptor reached(
        ::openat(folder.Get(), part.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!reached.IsOpen()) {
      // A missing last component is the name that a new file takes.
      if (errno != ENOENT || !pending.empty()) return Failed(errno);
      WalkedPath walked;
      walked.folder = std::move(folder);
      walked.name = part;
      walked.path = text + '/' + part;
      return walked;
    }
    struct stat info {};
    if (::fstat(reached.Get(), &info) != 0) return Failed(errno);
    if (S_ISLNK(info.st_mode)) {
      if (++hops > kMaxLinkHops) return Failed(ELOOP);
      if (!MayFollow(info, folder.Get())) return Failed(EACCES);
      int error = 0;
      const QByteArray target = ReadLink(reached.Get(), error);
      if (error != 0) return Failed(error);
      if (target.startsWith('/')) {
        folder = OpenFolder(AT_FDCWD, "/");
        if (!folder.IsOpen()) return Failed(errno);
        text.clear();
      }
      PushFront(pending, target);
      continue;
    }
    if (pending.empty()) {
      WalkedPath walked;
      walked.folder = std::move(folder);
      walked.name = part;
      walked.file = std::move(reached);
      walked.info = info;
      walked.path = text + '/' + part;
      return walked;
    }
    if (!S_ISDIR(info.st_mode)) return Failed(ENOTDIR);
    folder = std::move(reached);
    text += '/' + part;
  }
  return EndOnFolder(std::move(folder), text);  // the path was "/" alone
}

FileDescriptor OpenWalkedFile(const WalkedPath& walked, int flags, int& error) {
  flags |= O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  // Through the descriptor's own name in /proc the open reaches the walked file itself,
  // whatever stands at its name now. Without /proc, the name is opened in the walked folder
  // and must turn out to be the same file.
  FileDescriptor file(
      ::open(("/proc/self/fd/" + QByteArray::number(walked.file.Get())).constData(), flags));
  if (!file.IsOpen() && errno == ENOENT)
    file =
        FileDescriptor(::openat(walked.folder.Get(), walked.name.constData(), flags | O_NOFOLLOW));
  struct stat info {};
  if (!file.IsOpen() || ::fstat(file.Get(), &info) != 0) {
    error = errno;
    return {};
  }
  if (info.st_dev != walked.info.st_dev || info.st_ino != walked.info.st_ino) {
    error = ESTALE;
    return {};
  }
  return file;
}

}  // namespace platform
