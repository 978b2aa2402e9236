#pragma once
// A copy of a file's old bytes, made before the file is written in place and removed once the
// new bytes are on the disk: should the program or the machine stop part-way, the old text is
// still there. It stands beside the file as "NAME.gravik-old-XXXX"; where the folder takes no
// new file, has no room for it or would keep it for ever (append-only), in the user's cache
// folder (CacheFolder.h) as the file's whole path with each "/" written as "%", followed by the
// same ending. It is written under that name with ".partial" added and takes its own name only
// once all of it is synced, so a copy cut short never looks complete. It is made fresh (never
// through a name that is already there) and only its owner, who could read the file, may read
// it.

#include <sys/stat.h>

#include <QByteArray>

#include "FileDescriptor.h"
#include "ScratchFiles.h"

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
  // the errno of what failed with the file or beside it. Where the copy must go to the cache
  // folder and cannot, throws FileException naming the cache folder. Nothing is left behind
  // on failure, short of a removal that fails (Strays()).
  int Make(int folder, const QByteArray& name, const QByteArray& fullPath, const struct stat& info);
  // Removes the copy, once the file's new bytes are synced.
  void Remove();

  const QByteArray& Path() const { return path_; }
  // What this copy left that could not be removed.
  const StrayFiles& Strays() const { return strays_; }

 private:
  // Writes the copy of `size` bytes of `source` into a new file in `into` (a descriptor of the
  // folder at `intoPath`) named after `stem`. 0 or the errno; `fromSource` tells whether it
  // was the reading of the file that failed.
  int CopyInto(int source, off_t size, FileDescriptor into, const QByteArray& intoPath,
               const QByteArray& stem, bool& fromSource);
  // Renames the synced copy from `partial` to `complete`, or to another number when that is
  // taken; 0 or the errno. `prefix` is the folder's path with its "/", for the messages.
  int NameComplete(int folder, const QByteArray& partial, const QByteArray& stem,
                   QByteArray& complete, const QByteArray& prefix);

  FileDescriptor folder_;  // where the copy is
  QByteArray name_;        // its name there
  QByteArray path_;        // for the person who looks for it
  StrayFiles strays_;
};

}  // namespace platform
