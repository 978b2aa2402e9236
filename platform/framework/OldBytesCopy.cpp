#include "OldBytesCopy.h"

#include <fcntl.h>
#include <unistd.h>

#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "CacheFolder.h"
#include "FileError.h"
#include "FileName.h"
#include "FileWriting.h"
#include "Testing.h"

namespace platform {
namespace {

constexpr qsizetype kNameMax = 255;
constexpr off_t kChunk = 1 << 20;
// The ending of a copy that is still being written.
constexpr char kPartial[] = ".partial";
constexpr qsizetype kPartialSize = sizeof kPartial - 1;

// Errors of the folder beside the file after which the copy goes to the cache folder instead:
// the folder takes no new file, or has no room for one.
bool GoesToTheCache(int error) {
  return error == EACCES || error == EPERM || error == EROFS || error == ENOSPC ||
         error == EDQUOT || error == ENAMETOOLONG || error == EMLINK;
}

// The copy's complete name: `stem`, cut at its start so that the name with ".partial" added
// still fits, and the ending with `number`.
QByteArray CopyName(const QByteArray& stem, const QByteArray& number) {
  const QByteArray ending = ".gravik-old-" + number;
  return stem.right(kNameMax - ending.size() - kPartialSize) + ending;
}

// Copies the first `size` bytes; holes stay holes. 0 or the errno; `fromSource` says whether it
// was a read of the file that failed.
int CopyBytes(int from, int to, off_t size, bool& fromSource) {
  std::vector<char> buffer(kChunk);
  fromSource = false;
  for (off_t at = 0; at < size;) {
    off_t dataStart = ::lseek(from, at, SEEK_DATA);
    if (dataStart < 0 && errno == ENXIO) break;  // nothing but a hole up to the end
    if (dataStart < 0) dataStart = at;           // the file system tells no holes
    off_t dataEnd = ::lseek(from, dataStart, SEEK_HOLE);
    if (dataEnd < 0 || dataEnd > size) dataEnd = size;
    for (off_t position = dataStart; position < dataEnd;) {
      const ssize_t got =
          ::pread(from, buffer.data(), std::min(kChunk, dataEnd - position), position);
      if (got < 0 && errno == EINTR) continue;
      fromSource = got <= 0;
      if (got < 0) return errno;
      if (got == 0) return EIO;  // the file shrank under the copy
      if (const int error = WriteAllAt(to, buffer.data(), got, position)) return error;
      position += got;
      testing::NoteOldBytesCopied(position);
    }
    at = dataEnd;
  }
  if (::ftruncate(to, size) != 0) return errno;
  return ::fsync(to) == 0 ? 0 : errno;
}

}  // namespace

int OldBytesCopy::Make(int folder, const QByteArray& name, const QByteArray& fullPath,
                       const struct stat& info) {
  FileDescriptor source(::openat(folder, name.constData(),
                                 O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat now {};
  if (!source.IsOpen() || ::fstat(source.Get(), &now) != 0) return errno;
  if (now.st_dev != info.st_dev || now.st_ino != info.st_ino) return ESTALE;

  int error = EPERM;  // an append-only folder would keep the copy for ever
  bool fromSource = false;
  if (!IsAppendOnlyFolder(folder)) {
    FileDescriptor beside(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    if (!beside.IsOpen()) return errno;
    error = CopyInto(source.Get(), now.st_size, std::move(beside),
                     fullPath.left(fullPath.lastIndexOf('/')), name, fromSource);
    if (error == 0 || fromSource || !GoesToTheCache(error)) return error;
  }

  // From here on a failure is the cache folder's, and the message names it (as the user would
  // look for it, where there is no home folder to put it in).
  const QByteArray cachePath = CacheFolderPath();
  const auto cacheFault = [&cachePath](int error) {
    return FileException(CauseOfErrno(error),
                         FileNameFromBytes(cachePath.isEmpty() ? "~/.cache/gravik" : cachePath));
  };
  FileDescriptor cache = OpenCacheFolder(cachePath, error);
  if (!cache.IsOpen()) throw cacheFault(error);
  QByteArray stem = fullPath;
  stem.replace('/', '%');
  error = CopyInto(source.Get(), now.st_size, std::move(cache), cachePath, stem, fromSource);
  if (error != 0 && !fromSource) throw cacheFault(error);
  return error;
}

int OldBytesCopy::CopyInto(int source, off_t size, FileDescriptor into, const QByteArray& intoPath,
                           const QByteArray& stem, bool& fromSource) {
  const int folder = into.Get();
  const QByteArray prefix = intoPath + '/';
  QByteArray partial;
  int error = 0;
  FileDescriptor copy = CreateUniqueFile(
      folder, 0600, [&stem](const QByteArray& number) { return CopyName(stem, number) + kPartial; },
      partial, error);
  if (!copy.IsOpen()) return error;
  error = CopyBytes(source, copy.Get(), size, fromSource);
  if (error == 0) error = copy.Close();
  QByteArray complete = partial.chopped(kPartialSize);
  if (error == 0) error = NameComplete(folder, partial, stem, complete, prefix);
  if (error != 0) {
    strays_.Remove(folder, partial, prefix + partial);
    return error;
  }
  if (const int syncError = SyncFolder(folder)) {
    strays_.Remove(folder, complete, prefix + complete);
    return syncError;
  }
  folder_ = std::move(into);
  name_ = complete;
  path_ = prefix + complete;
  return 0;
}

int OldBytesCopy::NameComplete(int folder, const QByteArray& partial, const QByteArray& stem,
                               QByteArray& complete, const QByteArray& prefix) {
  // Never over a file that is there, such as a copy that an earlier save left: another number
  // is tried then.
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (attempt > 0) complete = CopyName(stem, RandomFileNumber());
    const int error = RenameToFreeName(folder, partial, complete, prefix + partial, strays_);
    if (error != EEXIST) return error;
  }
  return EEXIST;
}

void OldBytesCopy::Remove() {
  if (folder_.IsOpen()) strays_.Remove(folder_.Get(), name_, path_);
  folder_ = FileDescriptor();
  path_.clear();
}

}  // namespace platform
