#include "FileMetadata.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <QByteArrayList>
#include <cerrno>

namespace platform {
namespace {

// The names in a list of extended attributes as the system hands it out: each ends in a NUL.
QByteArrayList SplitNames(const QByteArray& list) {
  QByteArrayList names = list.split('\0');
  names.removeAll(QByteArray());
  return names;
}

// Fills `list` with the attribute names that `query` reports; false when they cannot be read.
// A file system without extended attributes has none.
template <typename Query>
bool ReadNames(Query query, QByteArray& list) {
  for (;;) {
    const ssize_t size = query(nullptr, 0);
    if (size < 0) return errno == ENOTSUP;
    list.resize(size);
    const ssize_t got = query(list.data(), list.size());
    if (got >= 0) {
      list.truncate(got);
      return true;
    }
    if (errno != ERANGE) return false;  // ERANGE: the list grew in between; ask again
  }
}

bool CopyAttribute(int originalFd, const QByteArray& name, int fd) {
  for (;;) {
    const ssize_t size = ::fgetxattr(originalFd, name.constData(), nullptr, 0);
    if (size < 0) return false;
    QByteArray value(size, Qt::Uninitialized);
    const ssize_t got = ::fgetxattr(originalFd, name.constData(), value.data(), value.size());
    if (got >= 0) return ::fsetxattr(fd, name.constData(), value.constData(), got, 0) == 0;
    if (errno != ERANGE) return false;
  }
}

bool CopyExtendedAttributes(int originalFd, int fd) {
  QByteArray originalList;
  QByteArray ownList;
  if (!ReadNames([&](char* list, size_t size) { return ::flistxattr(originalFd, list, size); },
                 originalList) ||
      !ReadNames([&](char* list, size_t size) { return ::flistxattr(fd, list, size); }, ownList))
    return false;
  const QByteArrayList originalNames = SplitNames(originalList);
  // A new file may have been given attributes of its own, such as the folder's default ACL.
  for (const QByteArray& name : SplitNames(ownList))
    if (!originalNames.contains(name) && ::fremovexattr(fd, name.constData()) != 0) return false;
  for (const QByteArray& name : originalNames)
    if (!CopyAttribute(originalFd, name, fd)) return false;
  return true;
}

}  // namespace

bool CarryFileMetadata(const struct stat& original, int originalFd, int fd) {
  // In this order: a change of owner drops file capabilities, and a change of mode after the
  // access-control list keeps the two consistent, as they were on the original.
  if (::fchown(fd, original.st_uid, original.st_gid) != 0) return false;
  if (!CopyExtendedAttributes(originalFd, fd)) return false;
  if (::fchmod(fd, original.st_mode & 07777) != 0) return false;
  // The system quietly drops a setgid bit that the user may not set.
  struct stat now {};
  return ::fstat(fd, &now) == 0 && now.st_uid == original.st_uid && now.st_gid == original.st_gid &&
         (now.st_mode & 07777) == (original.st_mode & 07777);
}

}  // namespace platform
