#include "OldBytesCopy.h"

#include <fcntl.h>
#include <unistd.h>

#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <vector>

#include "FileWriting.h"

namespace platform {
namespace {

constexpr qsizetype kNameMax = 255;
constexpr off_t kChunk = 1 << 20;

// Errors of the folder beside the file after which the copy goes to the cache folder instead:
// the folder takes no new file, or has no room for one.
bool GoesToTheCache(int error) {
  return error == EACCES || error == EPERM || error == EROFS || error == ENOSPC ||
         error == EDQUOT || error == ENAMETOOLONG || error == EMLINK;
}

QByteArray CacheFolderPath() {
  // The base directory rules ignore a relative path as if the variable were not set.
  const QByteArray configured = qgetenv("XDG_CACHE_HOME");
  if (configured.startsWith('/')) return configured + "/gravik";
  const QByteArray home = qgetenv("HOME");
  return home.startsWith('/') ? home + "/.cache/gravik" : QByteArray();
}

// The user's cache folder for copies, made when missing. One that belongs to somebody else is
// not used: its owner could read the copies.
FileDescriptor OpenCacheFolder(const QByteArray& path, int& error) {
  if (path.isEmpty()) {
    error = ENOENT;
    return {};
  }
  ::mkdir(path.left(path.lastIndexOf('/')).constData(), 0700);
  if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
    error = errno;
    return {};
  }
  FileDescriptor folder(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat info {};
  if (!folder.IsOpen() || ::fstat(folder.Get(), &info) != 0) {
    error = errno;
    return {};
  }
  if (info.st_uid != ::geteuid()) {
    error = EACCES;
    return {};
  }
  return folder;
}

// A new file for the copy: `stem` (cut at its start to fit) and a fresh ending.
FileDescriptor CreateCopyFile(int folder, const QByteArray& stem, QByteArray& name, int& error) {
  return CreateUniqueFile(
      folder, 0600,
      [&stem](const QByteArray& number) {
        const QByteArray ending = ".gravik-old-" + number;
        return stem.right(kNameMax - ending.size()) + ending;
      },
      name, error);
}

// Copies the first `size` bytes; holes stay holes. 0 or the errno.
int CopyBytes(int from, int to, off_t size) {
  std::vector<char> buffer(kChunk);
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
      if (got < 0) return errno;
      if (got == 0) return EIO;  // the file shrank under the copy
      if (const int error = WriteAllAt(to, buffer.data(), got, position)) return error;
      position += got;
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

  FileDescriptor beside(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
  if (!beside.IsOpen()) return errno;
  int error = 0;
  FileDescriptor copy = CreateCopyFile(beside.Get(), name, name_, error);
  if (copy.IsOpen()) {
    error = CopyInto(source.Get(), now.st_size, std::move(copy), beside.Get());
    if (error == 0) {
      folder_ = std::move(beside);
      path_ = fullPath.left(fullPath.lastIndexOf('/') + 1) + name_;
      return 0;
    }
  }
  if (!GoesToTheCache(error)) return error;

  const QByteArray cachePath = CacheFolderPath();
  FileDescriptor cache = OpenCacheFolder(cachePath, error);
  if (!cache.IsOpen()) return error;
  QByteArray stem = fullPath;
  stem.replace('/', '%');
  copy = CreateCopyFile(cache.Get(), stem, name_, error);
  if (!copy.IsOpen()) return error;
  error = CopyInto(source.Get(), now.st_size, std::move(copy), cache.Get());
  if (error != 0) return error;
  folder_ = std::move(cache);
  path_ = cachePath + '/' + name_;
  return 0;
}

int OldBytesCopy::CopyInto(int source, off_t size, FileDescriptor into, int intoFolder) {
  int error = CopyBytes(source, into.Get(), size);
  if (error == 0) error = into.Close();
  if (error == 0) error = SyncFolder(intoFolder);
  if (error != 0) ::unlinkat(intoFolder, name_.constData(), 0);
  return error;
}

void OldBytesCopy::Remove() {
  if (folder_.IsOpen()) ::unlinkat(folder_.Get(), name_.constData(), 0);
  folder_ = FileDescriptor();
  path_.clear();
}

}  // namespace platform
