#include "FileWriting.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "FileDescriptor.h"

namespace platform {

int WriteAllAt(int fd, const char* bytes, qint64 size, off_t offset) {
  while (size > 0) {
    const ssize_t done = ::pwrite(fd, bytes, size, offset);
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) return errno;
    if (done == 0) return EIO;
    bytes += done;
    size -= done;
    offset += done;
  }
  return 0;
}

int SyncFolder(int folder) {
  FileDescriptor handle(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!handle.IsOpen() || ::fsync(handle.Get()) == 0) return 0;
  return errno == EINVAL ? 0 : errno;  // EINVAL: the file system does not sync folders
}

}  // namespace platform
