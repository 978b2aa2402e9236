#pragma once
// Writing and syncing with every result checked: the few calls that saving a file is made of.

#include <sys/types.h>

#include <QByteArray>
#include <QtGlobal>
#include <functional>

#include "FileDescriptor.h"

namespace platform {

// Writes all of `size` bytes at `offset`; 0, or the errno of the write that failed.
int WriteAllAt(int fd, const char* bytes, qint64 size, off_t offset);

// A random four-digit hexadecimal number ("1A2F") for the name of a new file.
QByteArray RandomFileNumber();

// A new file in the folder (a descriptor), opened for writing, named by `nameFor` from a
// RandomFileNumber(); never a file or link that is already there. On
// failure none, with `error` the errno (the folder takes no new file, say).
FileDescriptor CreateUniqueFile(int folder, mode_t mode,
                                const std::function<QByteArray(const QByteArray&)>& nameFor,
                                QByteArray& name, int& error);

// Makes the names in the folder (`folder` a descriptor of it, of any kind) last a crash: a
// rename or a new file is on the disk once its folder is. 0, or the errno of a failed sync. A
// folder that the user may write but not read cannot be opened to sync; its names stand as the
// file system keeps them.
int SyncFolder(int folder);

}  // namespace platform
