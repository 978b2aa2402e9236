#include "FileError.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

FileErrorCause CauseOf(const QFileDevice& device) {
  switch (device.error()) {
    case QFileDevice::NoError:
      return FileErrorCause::None;
    case QFileDevice::ResourceError:  // ENOSPC and its kind
      return FileErrorCause::DiskFull;
    case QFileDevice::PermissionsError:
      return FileErrorCause::AccessDenied;
    case QFileDevice::ReadError:
    case QFileDevice::WriteError:
      return FileErrorCause::HardIO;
    default:
      return FileErrorCause::Generic;
  }
}

FileErrorCause CauseOfOpenFailure(const QFileDevice& device, const QString& path,
                                  bool forWriting) {
  // A file to read that is not there, a refusal and a full disk get their precise messages;
  // every other refusal (a folder, a bad name) keeps the caller's general one.
  if (!forWriting && !QFileInfo::exists(path)) return FileErrorCause::FileNotFound;
  switch (device.error()) {
    case QFileDevice::PermissionsError:
      return FileErrorCause::AccessDenied;
    case QFileDevice::ResourceError:
      return FileErrorCause::DiskFull;
    default:
      return FileErrorCause::Generic;
  }
}

QString FileErrorMessage(FileErrorCause cause, const QString& path) {
  const QString name = QDir::toNativeSeparators(path);
  switch (cause) {
    case FileErrorCause::FileNotFound:
      return QStringLiteral("%1 was not found.").arg(name);
    case FileErrorCause::AccessDenied:
      return QStringLiteral("Access to %1 was denied.").arg(name);
    case FileErrorCause::DiskFull:
      return QStringLiteral("Disk full while accessing %1.").arg(name);
    case FileErrorCause::HardIO:
      return QStringLiteral("Encountered a hardware I/O error while accessing %1.").arg(name);
    case FileErrorCause::None:
    case FileErrorCause::Generic:
      break;
  }
  return {};
}

}  // namespace platform
