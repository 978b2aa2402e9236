#pragma once
// File errors as the document machinery reports them: a cause, and the standard message for
// it. Causes without a text of their own leave the choice of message to the caller
// ("Failed to open document.", "Failed to save document.", "Incorrect filename.").

#include <QFileDevice>
#include <QString>
#include <stdexcept>

namespace platform {

enum class FileErrorCause { None, Generic, FileNotFound, AccessDenied, DiskFull, HardIO };

struct FileException : std::runtime_error {
  FileException(FileErrorCause cause, QString path)
      : std::runtime_error("file error"), cause(cause), path(std::move(path)) {}
  FileErrorCause cause;
  QString path;
};

// The cause behind a failed read, write or commit on the device.
FileErrorCause CauseOf(const QFileDevice& device);
// The cause behind a failure to open the file at the path for reading or for writing.
FileErrorCause CauseOfOpenFailure(const QFileDevice& device, const QString& path, bool forWriting);

// The cause's own message with the path in it, or an empty string for a cause that has none
// (None, Generic).
QString FileErrorMessage(FileErrorCause cause, const QString& path);

}  // namespace platform
