/*
 * Holds the low-level steps of saving: WriteAllAt retries pwrite until every byte is written,
 * CreateUniqueFile makes a fresh file under a random name, and SyncFolder flushes a folder's
 * entries.
 */
#include "FileWriting.h"

#include <fcntl.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <cerrno>

#include "FileDescriptor.h"

namespace platform {

int WriteAllAt(int fd, const char* bytes, qint64 size, off_t offset) {
  while (size > 0) {
    const ssize_t done = ::pwrite(fd, bytes, size, offset);
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) return errno;
    // A write that makes no progress would loop forever, so it is reported as EIO.
    if (done == 0) return EIO;
    bytes += done;
    size -= done;
    offset += done;
  }
  return 0;
}

QByteArray RandomFileNumber() {
  const QByteArray number =
      QByteArray::number(QRandomGenerator::global()->bounded(0x10000), 16).toUpper();
  // bounded gives 0 to 65535; 26 prints as "1A" and is padded to "001A".
  return number.rightJustified(4, '0');
}

FileDescriptor CreateUniqueFile(int folder, mode_t mode,
                                const std::function<QByteArray(const QByteArray&)>& nameFor,
                                QByteArray& name, int& error) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = nameFor(RandomFileNumber());
    FileDescriptor file(::openat(folder, name.constData(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (file.IsOpen()) return file;
    // Only a name collision is retried; after 100 collisions the error is EEXIST.
    if (errno != EEXIST) break;
  }
  error = errno;
  name.clear();
  return {};
}

int SyncFolder(int folder) {
  FileDescriptor handle(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!handle.IsOpen() || ::fsync(handle.Get()) == 0) return 0;
  return errno == EINVAL ? 0 : errno;  // EINVAL: the file system does not sync folders
}

}  // namespace platform
