/*
 * Opens a document's file for reading. It walks the path, refuses anything but a regular file,
 * then opens the file the walk found. Each failure is thrown as a FileException.
 */
#include "RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "FileError.h"
#include "FileName.h"
#include "PathWalk.h"

namespace platform {
namespace {

[[noreturn]] void FailToOpen(int error, const QString& path) {
  throw FileException(error == ENOENT ? FileErrorCause::FileNotFound : CauseOfErrno(error), path);
}

}  // namespace

FileDescriptor OpenRegularFileForReading(const QString& path) {
  const WalkedPath walked = WalkPath(FileNameBytes(path));
  if (walked.error != 0) FailToOpen(walked.error, path);
  // The walk succeeded but opened nothing, so the last name does not exist.
  if (!walked.file.IsOpen()) FailToOpen(ENOENT, path);
  if (!S_ISREG(walked.info.st_mode)) throw FileException(FileErrorCause::NotRegularFile, path);
  int error = 0;
  FileDescriptor file = OpenWalkedFile(walked, O_RDONLY, error);
  if (!file.IsOpen()) FailToOpen(error, path);
  return file;
}

}  // namespace platform
