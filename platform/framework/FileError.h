#pragma once
// File errors as the document machinery reports them: a cause, and the standard message for
// it, which names the file. Only None has no text of its own; it leaves the choice of message
// to the caller ("Failed to open document.", "Failed to save document.").

#include <QString>
#include <stdexcept>

namespace platform {

enum class FileErrorCause {
  None,
  Generic,
  FileNotFound,
  BadPath,
  TooManyOpenFiles,
  AccessDenied,
  DiskFull,
  HardIO,
  SharingViolation,
  LockViolation,
  EndOfFile,
  NotRegularFile,  // a folder, pipe, socket or device where a file should be
  TooLarge,        // more than a document can hold
};

struct FileException : std::runtime_error {
  FileException(FileErrorCause cause, QString path)
      : std::runtime_error("file error"), cause(cause), path(std::move(path)) {}
  FileErrorCause cause;
  QString path;
};

// The cause behind a failed system call's errno; Generic for any errno without a cause of its
// own. A missing file (ENOENT) counts as a bad path, since that is what it means for a file
// to be written; reading makes it FileNotFound.
FileErrorCause CauseOfErrno(int error);

// The cause's own message with the file's name in it, or an empty string for None.
QString FileErrorMessage(FileErrorCause cause, const QString& path);

}  // namespace platform
