#pragma once
// Opening a document's file for reading without ever waiting for anyone.

#include <QString>

#include "FileDescriptor.h"

namespace platform {

// Opens the file at the path for reading, found by a walk of the path (PathWalk.h: symbolic
// links followed as the kernel's link protection allows, a path of any length). Only a regular
// file is opened: a folder, pipe, socket or device is refused before it is opened (opening some
// devices acts on them, opening a pipe would wait for a writer), and the open reaches the very
// file the walk found. Throws FileException.
FileDescriptor OpenRegularFileForReading(const QString& path);

}  // namespace platform
