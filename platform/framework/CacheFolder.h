#pragma once
// The user's cache folder for the editor's own files, as the XDG base directory rules place it:
// $XDG_CACHE_HOME/gravik, else ~/.cache/gravik.

#include <QByteArray>

#include "FileDescriptor.h"

namespace platform {

// The folder's absolute path; empty when the user has no home folder to put it in.
QByteArray CacheFolderPath();

// A descriptor (O_PATH) of the folder at `path`, an absolute path, with every missing folder of
// the path made, mode 0700, one at a time from a descriptor of the one above it. The folders
// above that exist are taken as they stand, links included: they are the user's own setup. The
// last one must be a folder of the user's own, not a link, that keeps no file for ever (no
// append-only attribute): anyone else could read or remove what goes there. On failure none,
// with `error` the errno (EACCES for a folder of somebody else's, EPERM for an append-only one).
FileDescriptor OpenCacheFolder(const QByteArray& path, int& error);

}  // namespace platform
