#include "ProtectedLinks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArrayList>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <deque>

#include "FileName.h"

namespace platform {
namespace {

// As many links on one path as the kernel follows before it gives up with ELOOP.
constexpr int kMaxLinkHops = 40;

// The components still to walk, the link's target in front of the rest.
void PushFront(std::deque<QByteArray>& pending, const QByteArray& path) {
  const QByteArrayList parts = path.split('/');
  for (auto part = parts.crbegin(); part != parts.crend(); ++part)
    if (!part->isEmpty() && *part != ".") pending.push_front(*part);
}

// "" stands for the root folder while walking.
QByteArray ParentOf(const QByteArray& folder) { return folder.left(folder.lastIndexOf('/')); }

QByteArray ReadLink(const QByteArray& path, off_t sizeHint, int& error) {
  QByteArray target(std::max<off_t>(sizeHint, 64) + 1, Qt::Uninitialized);
  for (;;) {
    const ssize_t length = ::readlink(path.constData(), target.data(), target.size());
    if (length < 0) {
      error = errno;
      return {};
    }
    if (length < target.size()) return target.left(length);
    if (target.size() > PATH_MAX) {
      error = ENAMETOOLONG;
      return {};
    }
    target.resize(target.size() * 2);  // the link was changed since it was looked at
  }
}

// The rule of the kernel's link protection for a link in `folder`.
bool MayFollow(const struct stat& link, const QByteArray& folder) {
  struct stat info {};
  if (::stat(folder.isEmpty() ? "/" : folder.constData(), &info) != 0) return false;
  const bool stickyAndOpen = (info.st_mode & S_ISVTX) && (info.st_mode & S_IWOTH);
  return !stickyAndOpen || link.st_uid == ::geteuid() || link.st_uid == info.st_uid;
}

}  // namespace

ResolvedPath ResolveLinksAsProtected(const QByteArray& path) {
  if (path.isEmpty()) return {{}, ENOENT};
  QByteArray done;  // the walked part: absolute, no links, no trailing "/"
  if (!path.startsWith('/')) {
    done = WorkingFolder();
    if (done.isEmpty()) return {{}, errno};
    if (done == "/") done.clear();
  }
  std::deque<QByteArray> pending;
  PushFront(pending, path);
  int hops = 0;
  while (!pending.empty()) {
    const QByteArray part = pending.front();
    pending.pop_front();
    if (part == "..") {
      done = ParentOf(done);
      continue;
    }
    const QByteArray candidate = done + '/' + part;
    struct stat info {};
    if (::lstat(candidate.constData(), &info) != 0) {
      // A missing last component is the name that a new file takes.
      if (errno == ENOENT && pending.empty()) return {candidate, 0};
      return {{}, errno};
    }
    if (!S_ISLNK(info.st_mode)) {
      if (!pending.empty() && !S_ISDIR(info.st_mode)) return {{}, ENOTDIR};
      done = candidate;
      continue;
    }
    if (++hops > kMaxLinkHops) return {{}, ELOOP};
    if (!MayFollow(info, done)) return {{}, EACCES};
    int error = 0;
    const QByteArray target = ReadLink(candidate, info.st_size, error);
    if (error != 0) return {{}, error};
    if (target.isEmpty()) return {{}, ENOENT};
    if (target.startsWith('/')) done.clear();
    PushFront(pending, target);
  }
  return {done.isEmpty() ? QByteArray("/") : done, 0};
}

}  // namespace platform
