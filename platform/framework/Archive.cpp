/*
 * Reads a loading archive's whole file: fstat's size sets the buffer, and positional reads fill it
 * until it is full or the file ends sooner, in which case the buffer is cut to what was read.
 */
#include "Archive.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "FileError.h"

namespace platform {

QByteArray Archive::ReadAll(qint64 maxSize) const {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) throw FileException(CauseOfErrno(errno), path_);
  if (info.st_size > maxSize) throw FileException(FileErrorCause::TooLarge, path_);
  QByteArray bytes(info.st_size, Qt::Uninitialized);
  qint64 done = 0;
  while (done < bytes.size()) {
    // pread reads at an explicit offset, so the descriptor's own file position neither matters nor
    // moves.
    const ssize_t got = ::pread(fd_, bytes.data() + done, bytes.size() - done, done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw FileException(CauseOfErrno(errno), path_);
    if (got == 0) break;  // the file has shrunk since
    done += got;
  }
  bytes.truncate(done);
  return bytes;
}

}  // namespace platform
