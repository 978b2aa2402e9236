#pragma once
// Walking a path one component at a time, from a descriptor of the root or the working folder,
// so that what the walk ends on is held by descriptors and never looked up by name again: a
// name that somebody exchanges for a link meanwhile cannot send a later step elsewhere, and a
// path of any length can be walked (no call takes more than one component).
//
// Symbolic links are followed as the kernel follows them with its link protection on
// (fs.protected_symlinks = 1), whatever this machine's own setting: a link that stands in a
// world-writable sticky folder (such as /tmp) is followed only by the user who owns the link or
// when the link belongs to the folder's owner. Otherwise anyone who may make files in /tmp could
// point a name that another user is about to save at a file of that user's choice.

#include <sys/stat.h>

#include <cerrno>

#include <QByteArray>

#include "FileDescriptor.h"

namespace platform {

struct WalkedPath {
  int error = 0;  // else the errno that the kernel would give: EACCES, ELOOP, ENOENT, ENOTDIR...
  // The folder that the last component stands in (O_PATH), and that component. The name is
  // empty where the path ends on a folder by "/", "." or "..": `file` is then that folder.
  FileDescriptor folder;
  QByteArray name;
  // What the path leads to (O_PATH, nothing opened for reading or writing, so a pipe or device
  // neither acts nor waits), with its status; not open where the name is free.
  FileDescriptor file;
  struct stat info {};
  // The path as walked, absolute and with its links resolved: for messages and names of copies,
  // never to be opened again.
  QByteArray path;
};

WalkedPath WalkPath(const QByteArray& path);

// Whether the walk found nothing at the path: a name missing on the way or at its end.
inline bool LeadsNowhere(const WalkedPath& walked) {
  return walked.error == ENOENT || (walked.error == 0 && !walked.file.IsOpen());
}

// Opens the walked file (which must be there) for reading or writing (`flags`), reaching the
// very file the walk reached; an open that never waits. The descriptor, or none with the errno
// in `error` (ESTALE where something else stands there by now).
FileDescriptor OpenWalkedFile(const WalkedPath& walked, int flags, int& error);

}  // namespace platform
