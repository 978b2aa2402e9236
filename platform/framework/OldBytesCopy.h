#pragma once
// A copy of a file's old bytes, made before the file is written in place and removed once the
// new bytes are on the disk: should the program or the machine stop part-way, the old text is
// still there. It stands beside the file as "NAME.gravik-old-XXXX"; where the folder takes no
// new file or has no room for it, in the user's cache folder ($XDG_CACHE_HOME/gravik, else
// ~/.cache/gravik) as the file's whole path with each "/" written as "%", followed by the same
// ending. It is made fresh (never through a name that is already there) and only its owner, who
// could read the file, may read it.

#include <sys/stat.h>

#include <QByteArray>

#include "FileDescriptor.h"

namespace platform {

class OldBytesCopy {
 public:
  OldBytesCopy() = default;
  // A copy that was not removed stays: once the file has been written into, it may be all that
  // is left of the old text.
  ~OldBytesCopy() = default;
  OldBytesCopy(const OldBytesCopy&) = delete;
  OldBytesCopy& operator=(const OldBytesCopy&) = delete;

  // Copies the file `name` in the folder `folder` (a descriptor), whose whole path is
  // `fullPath` and which must still be the file `info` describes, and syncs the copy. 0, or
  // the errno of what failed; nothing is left behind then.
  int Make(int folder, const QByteArray& name, const QByteArray& fullPath, const struct stat& info);
  // Removes the copy, once the file's new bytes are synced.
  void Remove();

  const QByteArray& Path() const { return path_; }

 private:
  // Writes the copy into `into`, in its folder `intoFolder`; 0 or the errno.
  int CopyInto(int source, off_t size, FileDescriptor into, int intoFolder);

  FileDescriptor folder_;  // where the copy is
  QByteArray name_;        // its name there
  QByteArray path_;        // for the person who looks for it
};

}  // namespace platform
