#pragma once
// File errors as the document machinery reports them: a cause, and the standard message for
// it. Causes without a text of their own leave the choice of message to the caller
// ("Failed to open document.", "Failed to save document.", "Incorrect filename.").

#include <QString>
#include <stdexcept>

namespace platform {

enum class FileErrorCause {
  None,
  Generic,
  FileNotFound,
  AccessDenied,
  DiskFull,
  HardIO,
  NotRegularFile,  // a folder, pipe, socket or device where a file should be
  TooLarge,        // more than a document can hold
};

struct FileException : std::runtime_error {
  FileException(FileErrorCause cause, QString path)
      : std::runtime_error("file error"), cause(cause), path(std::move(path)) {}
  FileErrorCause cause;
  QString path;
};

// The cause behind a failed system call's errno. A missing file is left to the caller, for
// whom it means different things when reading and when writing.
FileErrorCause CauseOfErrno(int error);

// The cause's own message with the path in it, or an empty string for a cause that has none
// (None, Generic).
QString FileErrorMessage(FileErrorCause cause, const QString& path);

}  // namespace platform
