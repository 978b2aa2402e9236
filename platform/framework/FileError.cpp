#include "FileError.h"

#include <QDir>
#include <cerrno>

namespace platform {

FileErrorCause CauseOfErrno(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS: return FileErrorCause::AccessDenied;
    case ENOSPC:
    case EDQUOT: return FileErrorCause::DiskFull;
    case EIO: return FileErrorCause::HardIO;
    case EISDIR:
    case ENXIO:  // a pipe without a reader, a device without its hardware
      return FileErrorCause::NotRegularFile;
    default: return FileErrorCause::Generic;
  }
}

QString FileErrorMessage(FileErrorCause cause, const QString& path) {
  const QString name = QDir::toNativeSeparators(path);
  switch (cause) {
    case FileErrorCause::FileNotFound: return QStringLiteral("%1 was not found.").arg(name);
    case FileErrorCause::AccessDenied: return QStringLiteral("Access to %1 was denied.").arg(name);
    case FileErrorCause::DiskFull: return QStringLiteral("Disk full while accessing %1.").arg(name);
    case FileErrorCause::HardIO:
      return QStringLiteral("Encountered a hardware I/O error while accessing %1.").arg(name);
    case FileErrorCause::NotRegularFile:
      return QStringLiteral("%1 is a folder, pipe or device, not a file.").arg(name);
    case FileErrorCause::TooLarge: return QStringLiteral("%1 is too large to open.").arg(name);
    case FileErrorCause::None:
    case FileErrorCause::Generic: break;
  }
  return {};
}

}  // namespace platform
