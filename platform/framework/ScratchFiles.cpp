#include "ScratchFiles.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QStringList>
#include <cerrno>

#include "FileDescriptor.h"
#include "FileError.h"
#include "FileName.h"

namespace platform {

bool IsAppendOnlyFolder(int folder) {
  // The attributes are read by an ioctl, which a descriptor opened only as a path (O_PATH)
  // does not take: the folder is opened once more, for reading, through the descriptor.
  const FileDescriptor readable(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  int flags = 0;
  return readable.IsOpen() && ::ioctl(readable.Get(), FS_IOC_GETFLAGS, &flags) == 0 &&
         (flags & FS_APPEND_FL) != 0;
}

int StrayFiles::Remove(int folder, const QByteArray& name, const QByteArray& path) {
  if (::unlinkat(folder, name.constData(), 0) == 0 || errno == ENOENT) return 0;
  const int error = errno;
  stayed_.emplace_back(path, error);
  return error;
}

QString StrayFiles::Message() const {
  QStringList lines;
  for (const auto& [path, error] : stayed_)
    lines << FileErrorMessage(CauseOfErrno(error), FileNameFromBytes(path));
  return lines.join('\n');
}

int RenameToFreeName(int folder, const QByteArray& from, const QByteArray& to,
                     const QByteArray& fromPath, StrayFiles& strays) {
  if (::renameat2(folder, from.constData(), folder, to.constData(), RENAME_NOREPLACE) == 0)
    return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A link fails on a taken name too.
  if (::linkat(folder, from.constData(), folder, to.constData(), 0) != 0) return errno;
  strays.Remove(folder, from, fromPath);
  return 0;
}

}  // namespace platform
