#pragma once
// Carrying a file's owner, group, mode and extended attributes over to the new file that is to
// take its place.

#include <sys/stat.h>

namespace platform {

// Gives the open file `fd` the owner, group, mode (setuid, setgid and sticky bits included)
// and extended attributes (the access-control list among them) of the original, open as
// `originalFd` (for reading or writing) with the status `original`; attributes the new file
// has and the original lacks are removed. Call it after the new file's bytes are written:
// writing may clear the setuid and setgid bits and file capabilities. False when any of it
// could not be carried over exactly.
bool CarryFileMetadata(const struct stat& original, int originalFd, int fd);

}  // namespace platform
