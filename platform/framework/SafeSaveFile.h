#pragma once
// Saving a file so that it is never lost or cut, and never taken for saved when it was not.
//
// The new bytes go to a new temporary file in the target's folder ("MFCxxxx.TMP"), which takes
// the old file's owner, group, mode and extended attributes and, once all of it is written,
// synced and closed, takes the old file's place. Where that cannot be done faithfully (the file
// has more than one name, the folder takes no new file, the old file's owner, group, mode or
// attributes cannot be carried over, no room for a second copy, the rename fails) the file is
// written in place, but only after room for all of the new bytes has been made. A symbolic
// link stays a link and its target is written. A folder, pipe, socket or device is refused at
// once, before anything is opened.

#include <sys/stat.h>

#include <QByteArray>
#include <QString>

#include "FileDescriptor.h"

namespace platform {

class SafeSaveFile {
 public:
  explicit SafeSaveFile(QString path);
  // A save that was not committed leaves nothing behind: no temporary file, no new file.
  ~SafeSaveFile();
  SafeSaveFile(const SafeSaveFile&) = delete;
  SafeSaveFile& operator=(const SafeSaveFile&) = delete;

  // Finds the file to write and gets ready to write it. Throws FileException.
  void Open();
  // Puts the bytes in the file's place. Throws FileException; the file then keeps its old
  // bytes, short of a hardware error while it was being written in place.
  void Commit(const QByteArray& bytes);

 private:
  // False when writing in place should be tried instead.
  bool CommitThroughTemporary(const QByteArray& bytes);
  void OpenInPlace();
  void WriteInPlace(const QByteArray& bytes);
  void DropTemporary();
  [[noreturn]] void Fail(int error) const;

  QString path_;       // as the user named it, for the messages
  QByteArray target_;  // the file to write, symbolic links followed
  bool exists_ = false;
  struct stat old_ {};
  FileDescriptor temporary_;
  QByteArray temporaryPath_;
  FileDescriptor inPlace_;
  bool createdInPlace_ = false;
  bool committed_ = false;
};

}  // namespace platform
