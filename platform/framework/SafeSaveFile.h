#pragma once
// Saving a file so that it is never lost or cut, and never taken for saved when it was not.
//
// The file is the one that a walk of its path reaches, symbolic links followed only as the
// kernel's link protection allows (PathWalk.h); from then on the save works on descriptors of
// that file and its folder, never on the path. While a save runs, no other save of the file can
// (an open-file-description lock on the old file, from this or another program). The new bytes
// go to a new temporary file in that file's folder ("MFCxxxx.TMP"), which takes the old file's
// owner, group, mode and extended attributes and, once all of it is written, synced and closed,
// takes the old file's place. Where that cannot be done faithfully (the file has more than one
// name, the folder takes no new file or is append-only, the old file's owner, group, mode or
// attributes cannot be carried over, no room for a second copy, the rename fails) the file is
// written in place: first a copy of its old bytes is made (OldBytesCopy.h), then room for every new
// byte is made, holes and the file-size limit counted, and only then is any old byte overwritten;
// the copy goes once the new bytes are synced. A symbolic link stays a link and its target is
// written. A folder, pipe, socket or device is refused at once, before anything is opened.

#include <sys/stat.h>

#include <QByteArray>
#include <QString>

#include "FileDescriptor.h"
#include "OldBytesCopy.h"

namespace platform {

class SafeSaveFile {
 public:
  explicit SafeSaveFile(QString path);
  // Discard()s whatever was not committed.
  ~SafeSaveFile();
  SafeSaveFile(const SafeSaveFile&) = delete;
  SafeSaveFile& operator=(const SafeSaveFile&) = delete;

  // Finds the file to write and gets ready to write it. Throws FileException, with the cause
  // SharingViolation while another save of the file runs.
  void Open();
  // Puts the bytes in the file's place. Throws FileException; the file then keeps its old
  // bytes, short of a hardware error while it was being written in place, after which the
  // copy of the old bytes stays.
  void Commit(const QByteArray& bytes);
  // Removes what a save that was not committed made: no temporary file, no new file, no copy of
  // the old bytes stays, unless old bytes were already overwritten.
  void Discard();
  // The scratch files (a temporary file, a copy of the old bytes, a new file) that this save
  // could not remove, one line each naming it with why: what the user must be told, the save
  // done or not. Empty when nothing stayed.
  QString LeftBehindMessage() const;

 private:
  // False when writing in place should be tried instead.
  bool CommitThroughTemporary(const QByteArray& bytes);
  bool PutTemporaryInPlace();
  void CreateInPlace();
  void WriteInPlace(const QByteArray& bytes);
  // Makes sure that every new byte has room before an old one is overwritten; 0 or the errno.
  // headSize: how many of the new bytes, from the start, are still to be written.
  int MakeRoom(const QByteArray& bytes, off_t& headSize);
  void DropTemporary();
  // The path of `name` in the target's folder, for the messages.
  QByteArray InFolder(const QByteArray& name) const;
  [[noreturn]] void Fail(int error) const;

  QString path_;           // as the user named it, for the messages
  QByteArray target_;      // the path as walked, for the copy of the old bytes
  FileDescriptor folder_;  // the target's folder
  QByteArray name_;        // the target's name in it
  bool exists_ = false;
  struct stat old_ {};
  FileDescriptor temporary_;
  QByteArray temporaryName_;
  // The old file opened for writing, which holds the lock until the new bytes have taken its
  // place, and through which they are written in place; or the new file created in place.
  FileDescriptor file_;
  OldBytesCopy oldBytes_;
  StrayFiles strays_;  // of the temporary file and a new file
  bool createdInPlace_ = false;
  bool overwriting_ = false;
  bool committed_ = false;
};

}  // namespace platform
