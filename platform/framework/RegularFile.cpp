#include "RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "FileError.h"
#include "FileName.h"

namespace platform {
namespace {

[[noreturn]] void FailToOpen(int error, const QString& path) {
  throw FileException(error == ENOENT ? FileErrorCause::FileNotFound : CauseOfErrno(error), path);
}

}  // namespace

FileDescriptor OpenRegularFileForReading(const QString& path) {
  const QByteArray native = FileNameBytes(path);
  struct stat info {};
  if (::stat(native.constData(), &info) != 0) FailToOpen(errno, path);
  if (!S_ISREG(info.st_mode)) throw FileException(FileErrorCause::NotRegularFile, path);

  // O_NONBLOCK: should a pipe or device have taken the name since, the open still returns at once.
  FileDescriptor file(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.IsOpen()) FailToOpen(errno, path);
  if (::fstat(file.Get(), &info) != 0) FailToOpen(errno, path);
  if (!S_ISREG(info.st_mode)) throw FileException(FileErrorCause::NotRegularFile, path);
  return file;
}

}  // namespace platform
