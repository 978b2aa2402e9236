#include "ScratchFiles.h"

#include <fcntl.h>
#include <linux/fs.h>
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

}  // namespace platform
