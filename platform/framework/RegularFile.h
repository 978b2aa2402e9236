#pragma once
// Opening a document's file for reading without ever waiting for anyone.

#include <QString>

#include "FileDescriptor.h"

namespace platform {

// Opens the file at the path for reading. Only a regular file is opened: a folder, pipe, socket
// or device is refused before it is opened (opening some devices acts on them, opening a pipe
// would wait for a writer) and again after (something else may have taken the name in
// between). Throws FileException.
FileDescriptor OpenRegularFileForReading(const QString& path);

}  // namespace platform
