#pragma once
// Where a path leads when its symbolic links are followed as the kernel follows them with its
// link protection on (fs.protected_symlinks = 1), whatever this machine's own setting: a link
// that stands in a world-writable sticky folder (such as /tmp) is followed only by the user who
// owns the link or when the link belongs to the folder's owner. Otherwise anyone who may make
// files in /tmp could point a name that another user is about to save at a file of that
// user's choice.

#include <QByteArray>

namespace platform {

struct ResolvedPath {
  // An absolute path with no symbolic link in it: the file the path leads to, or, where the
  // path (or the last link on the way) names nothing yet, the name a new file would take.
  QByteArray path;
  int error = 0;  // else the errno that the kernel would give: EACCES, ELOOP, ENOENT, ENOTDIR...
};

ResolvedPath ResolveLinksAsProtected(const QByteArray& path);

}  // namespace platform
