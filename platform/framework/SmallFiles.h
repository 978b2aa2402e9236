#pragma once
// The program's own small files under the user's data folder (the classes-root store, the
// desktop entry, the MIME package, the icons). Whatever sits at their paths may be anything a
// user or another program put there, so they are read only when they are regular files, with
// an open that never waits for a peer (a FIFO without a writer) and a bound on their size, and
// they are replaced whole, through a new file renamed into place, only when their bytes change.

#include <QByteArray>
#include <QString>

namespace platform {

struct SmallFileRead {
  enum Status {
    Read,        // bytes holds the whole file
    Missing,     // nothing at the path, or a folder on the way is missing
    TooLarge,    // a regular file larger than the bound
    NotRegular,  // a FIFO, socket, device, folder, ...: never read nor replaced
    Unreadable,  // a regular file that cannot be opened or read, or grew while it was read
  };
  Status status = Missing;
  QByteArray bytes;
};

// Reads the file at path (symbolic links followed) when it is a regular file of at most
// maxSize bytes.
SmallFileRead ReadSmallFile(const QString& path, qint64 maxSize);

enum class FileUpdate { Unchanged, Written, Failed };

// Leaves a file that already holds exactly these bytes alone, so that the desktop's watchers
// see no change; otherwise creates the missing folders and replaces the file (or the regular
// file a symbolic link names) through a temporary file, checking every write and the commit.
// Fails, writing nothing, when the path holds anything but a regular file.
FileUpdate WriteFileIfChanged(const QString& path, const QByteArray& contents);

}  // namespace platform
