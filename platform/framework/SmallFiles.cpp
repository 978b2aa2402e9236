#include "SmallFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

#include "FileDescriptor.h"

namespace platform {

SmallFileRead ReadSmallFile(const QString& path, qint64 maxSize) {
  // O_NONBLOCK: opening a FIFO then returns at once instead of waiting for a writer; the file
  // is looked at through the descriptor, so what is checked is what is read.
  const FileDescriptor file(
      ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.Get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {SmallFileRead::Missing, {}};
    return {errno == EISDIR ? SmallFileRead::NotRegular : SmallFileRead::Unreadable, {}};
  }
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) return {SmallFileRead::Unreadable, {}};
  if (!S_ISREG(info.st_mode)) return {SmallFileRead::NotRegular, {}};
  if (info.st_size > maxSize) return {SmallFileRead::TooLarge, {}};

  // One byte more than fstat gave shows a file that grew meanwhile.
  QByteArray bytes(qsizetype(info.st_size) + 1, Qt::Uninitialized);
  qsizetype filled = 0;
  while (filled < bytes.size()) {
    const ssize_t count = ::read(file.Get(), bytes.data() + filled, size_t(bytes.size() - filled));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return {SmallFileRead::Unreadable, {}};
    if (count == 0) break;
    filled += count;
  }
  if (filled > info.st_size) return {SmallFileRead::Unreadable, {}};
  bytes.truncate(filled);
  return {SmallFileRead::Read, bytes};
}

FileUpdate WriteFileIfChanged(const QString& path, const QByteArray& contents) {
  const SmallFileRead existing = ReadSmallFile(path, contents.size());
  if (existing.status == SmallFileRead::Read && existing.bytes == contents)
    return FileUpdate::Unchanged;
  if (existing.status == SmallFileRead::NotRegular) return FileUpdate::Failed;
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return FileUpdate::Failed;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return FileUpdate::Failed;
  if (file.write(contents) != contents.size() || !file.flush()) {
    file.cancelWriting();
    return FileUpdate::Failed;
  }
  return file.commit() ? FileUpdate::Written : FileUpdate::Failed;
}

}  // namespace platform
