#pragma once
// Carrying a file's owner, group, mode and extended attributes over to the new file that is to
// take its place.

#include <sys/stat.h>

#include <QByteArray>

namespace platform {

// Gives the open file `fd` the owner, group, mode (setuid, setgid and sticky bits included)
// and extended attributes (the access-control list among them) of the file `original` at
// `originalPath`; attributes the new file has and the original lacks are removed. Call it
// after the new file's bytes are written: writing may clear the setuid and setgid bits and
// file capabilities. False when any of it could not be carried over exactly.
bool CarryFileMetadata(const struct stat& original, const QByteArray& originalPath, int fd);

}  // namespace platform
