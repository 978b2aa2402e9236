/*
 * Translates a failed call's errno into a cause, and a cause into its message. CauseOfErrno never
 * yields None, FileNotFound or TooLarge, so those come only from callers that set them.
 */
#include "FileError.h"

#include <cerrno>

#include "FileName.h"

namespace platform {

FileErrorCause CauseOfErrno(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    // ENOENT lands here with the other errors of a name that leads nowhere; FileNotFound has to be
    // chosen by the caller.
    case EINVAL: return FileErrorCause::BadPath;
    case EMFILE:
    case ENFILE: return FileErrorCause::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS: return FileErrorCause::AccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // past the file-size limit
      return FileErrorCause::DiskFull;
    case EIO: return FileErrorCause::HardIO;
    case ETXTBSY:  // a program that is running
    case EBUSY: return FileErrorCause::SharingViolation;
    // These are the errno values that lock calls give for a lock that cannot be had.
    case EAGAIN:
    case EDEADLK:
    case ENOLCK: return FileErrorCause::LockViolation;
    case ENODATA: return FileErrorCause::EndOfFile;
    case EISDIR:
    case ENXIO:  // a pipe without a reader, a device without its hardware
      return FileErrorCause::NotRegularFile;
    // Any errno not listed, EEXIST for one, becomes Generic, whose message names no cause.
    default: return FileErrorCause::Generic;
  }
}

QString FileErrorMessage(FileErrorCause cause, const QString& path) {
  // The name goes through DisplayFileName, so bytes that are not UTF-8 show as readable characters
  // rather than escapes.
  const QString name = DisplayFileName(path);
  switch (cause) {
    case FileErrorCause::Generic:
      return QStringLiteral("An unknown error occurred while accessing %1.").arg(name);
    case FileErrorCause::FileNotFound: return QStringLiteral("%1 was not found.").arg(name);
    case FileErrorCause::BadPath: return QStringLiteral("%1 contains an invalid path.").arg(name);
    case FileErrorCause::TooManyOpenFiles:
      return QStringLiteral("%1 could not be opened because there are too many open files.")
          .arg(name);
    case FileErrorCause::AccessDenied: return QStringLiteral("Access to %1 was denied.").arg(name);
    case FileErrorCause::DiskFull: return QStringLiteral("Disk full while accessing %1.").arg(name);
    case FileErrorCause::HardIO:
      return QStringLiteral("Encountered a hardware I/O error while accessing %1.").arg(name);
    case FileErrorCause::SharingViolation:
      return QStringLiteral("Encountered a sharing violation while accessing %1.").arg(name);
    case FileErrorCause::LockViolation:
      return QStringLiteral("Encountered a locking violation while accessing %1.").arg(name);
    case FileErrorCause::EndOfFile:
      return QStringLiteral("Attempted to access %1 past its end.").arg(name);
    case FileErrorCause::NotRegularFile:
      return QStringLiteral("%1 is a folder, pipe or device, not a file.").arg(name);
    case FileErrorCause::TooLarge: return QStringLiteral("%1 is too large to open.").arg(name);
    case FileErrorCause::None: break;
  }
  // Reached only for None, which breaks out of the switch; the caller then picks its own message.
  return {};
}

}  // namespace platform
