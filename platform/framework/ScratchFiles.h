#pragma once
// The files a save makes for its own use beside its real work: the temporary file of a
// replacement ("MFCxxxx.TMP") and the copy of the old bytes. None is made in a folder that
// would keep it for ever, and one whose removal still fails is told to the user, never left
// without a word.

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace platform {

// Whether the folder (a descriptor of any kind) has the append-only attribute: a file can be
// made there but never removed or renamed. False when it cannot be told.
bool IsAppendOnlyFolder(int folder);

// The scratch files that stayed, each with why its removal failed.
class StrayFiles {
 public:
  // Removes `name` from the folder (a descriptor); when that fails the file is noted under
  // `path`, the name the user is told. 0, or the errno of the failed removal.
  int Remove(int folder, const QByteArray& name, const QByteArray& path);

  bool IsEmpty() const { return stayed_.empty(); }
  // One line per file that stayed: the standard text of its cause, naming it.
  QString Message() const;

 private:
  std::vector<std::pair<QByteArray, int>> stayed_;  // path, errno
};

// Gives the scratch file `from` in the folder (a descriptor) the name `to`, which must still be
// free; 0 or the errno (EEXIST when a file has that name). On a file system that cannot rename
// without replacing, it is linked under the new name and the old one is removed (noted in
// `strays` under `fromPath` where that fails).
int RenameToFreeName(int folder, const QByteArray& from, const QByteArray& to,
                     const QByteArray& fromPath, StrayFiles& strays);

}  // namespace platform
