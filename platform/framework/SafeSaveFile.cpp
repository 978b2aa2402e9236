#include "SafeSaveFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QRandomGenerator>
#include <array>
#include <climits>

#include "FileError.h"
#include "FileMetadata.h"

namespace platform {
namespace {

// As many links in a row as the system itself follows before it gives up.
constexpr int kMaxLinkHops = 40;

QByteArray FolderOf(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0) return ".";
  return slash == 0 ? QByteArray("/") : path.left(slash);
}

// The path with every symbolic link at its end followed; the path itself when it names no link
// (or nothing yet). Empty for a loop of links or a link too long to read.
QByteArray FollowLinks(QByteArray path) {
  std::array<char, PATH_MAX> buffer{};
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    const ssize_t length = ::readlink(path.constData(), buffer.data(), buffer.size());
    if (length < 0) return path;
    if (static_cast<size_t>(length) == buffer.size()) return {};
    const QByteArray target(buffer.data(), length);
    path = target.startsWith('/') ? target : FolderOf(path) + '/' + target;
  }
  return {};
}

// 0, or the errno of the failed write.
int WriteAllAt(int fd, const char* bytes, qint64 size, off_t offset) {
  while (size > 0) {
    const ssize_t done = ::pwrite(fd, bytes, size, offset);
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) return errno;
    if (done == 0) return EIO;
    bytes += done;
    size -= done;
    offset += done;
  }
  return 0;
}

// A new, empty file in the folder, opened for writing, or none when the folder takes no new file.
FileDescriptor CreateTemporaryIn(const QByteArray& folder, mode_t mode, QByteArray& path) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QByteArray name =
        QByteArray::number(QRandomGenerator::global()->bounded(0x10000), 16).toUpper();
    path = folder + "/MFC" + name.rightJustified(4, '0') + ".TMP";
    FileDescriptor file(
        ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (file.IsOpen() || errno != EEXIST) {
      if (!file.IsOpen()) path.clear();
      return file;
    }
  }
  path.clear();
  return {};
}

// A rename is on disk once its folder is. 0, or the errno of a failed sync.
int SyncFolder(const QByteArray& folder) {
  // A folder that the user may write but not read cannot be opened to sync: the rename stands.
  FileDescriptor handle(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!handle.IsOpen() || ::fsync(handle.Get()) == 0) return 0;
  return errno == EINVAL ? 0 : errno;  // EINVAL: the file system does not sync folders
}

// Gives back room reserved past the file's end by a reservation that failed half-way.
void ReleaseBeyond(int fd, off_t end, off_t reservedEnd) {
  if (reservedEnd > end)
    ::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, end, reservedEnd - end);
}

}  // namespace

SafeSaveFile::SafeSaveFile(QString path) : path_(std::move(path)) {}

SafeSaveFile::~SafeSaveFile() {
  DropTemporary();
  if (createdInPlace_ && !committed_) ::unlink(target_.constData());
}

void SafeSaveFile::Fail(int error) const { throw FileException(CauseOfErrno(error), path_); }

void SafeSaveFile::Open() {
  target_ = FollowLinks(QFile::encodeName(path_));
  if (target_.isEmpty()) Fail(ELOOP);
  if (::stat(target_.constData(), &old_) == 0) {
    if (!S_ISREG(old_.st_mode)) throw FileException(FileErrorCause::NotRegularFile, path_);
    // A file that its mode keeps from the user stays so: a replacement must not get round that.
    if (::faccessat(AT_FDCWD, target_.constData(), W_OK, AT_EACCESS) != 0) Fail(errno);
    exists_ = true;
  } else if (errno != ENOENT) {
    Fail(errno);
  }
  // A file with other names keeps them only when it is written in place. The temporary file
  // of a replacement is private until it has the old file's mode.
  if (!exists_ || old_.st_nlink == 1)
    temporary_ = CreateTemporaryIn(FolderOf(target_), exists_ ? 0600 : 0666, temporaryPath_);
  if (!temporary_.IsOpen()) OpenInPlace();
}

void SafeSaveFile::Commit(const QByteArray& bytes) {
  if (!temporary_.IsOpen() || !CommitThroughTemporary(bytes)) {
    if (!inPlace_.IsOpen()) OpenInPlace();
    WriteInPlace(bytes);
  }
  committed_ = true;
}

bool SafeSaveFile::CommitThroughTemporary(const QByteArray& bytes) {
  const int fd = temporary_.Get();
  int error = WriteAllAt(fd, bytes.constData(), bytes.size(), 0);
  if (error == 0 && exists_ && !CarryFileMetadata(old_, target_, fd)) {
    DropTemporary();
    return false;
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (error == 0) error = temporary_.Close();
  if (error != 0) {
    DropTemporary();
    // No room for a second copy: the new bytes may still fit where the old ones are.
    if (CauseOfErrno(error) == FileErrorCause::DiskFull) return false;
    Fail(error);
  }
  if (::rename(temporaryPath_.constData(), target_.constData()) != 0) {
    DropTemporary();
    return false;
  }
  temporaryPath_.clear();
  if (const int syncError = SyncFolder(FolderOf(target_))) Fail(syncError);
  return true;
}

void SafeSaveFile::OpenInPlace() {
  if (!exists_) {
    // O_EXCL: a file that has appeared in the meantime is somebody else's.
    inPlace_ = FileDescriptor(
        ::open(target_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!inPlace_.IsOpen()) Fail(errno);
    createdInPlace_ = true;
    return;
  }
  // No O_TRUNC: the old bytes stay until the new ones are sure to fit. O_NONBLOCK: a pipe or
  // device that has taken the name since cannot make the open wait.
  inPlace_ =
      FileDescriptor(::open(target_.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!inPlace_.IsOpen()) Fail(errno);
  if (::fstat(inPlace_.Get(), &old_) != 0) Fail(errno);
  if (!S_ISREG(old_.st_mode)) throw FileException(FileErrorCause::NotRegularFile, path_);
}

void SafeSaveFile::WriteInPlace(const QByteArray& bytes) {
  const int fd = inPlace_.Get();
  const off_t oldSize = old_.st_size;
  const off_t newSize = bytes.size();
  // Room for every new byte first, so that a full disk shows before any old byte is overwritten.
  off_t headSize = newSize;  // the new bytes from here on are already written
  if (newSize > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, newSize) != 0) {
    const int error = errno;
    if (error != EOPNOTSUPP && error != ENOSYS) {
      ReleaseBeyond(fd, oldSize, newSize);
      Fail(error);
    }
    // A file system that cannot reserve room: the bytes past the old end are written first,
    // and taken back when they do not fit.
    if (newSize > oldSize) {
      const int tailError = WriteAllAt(fd, bytes.constData() + oldSize, newSize - oldSize, oldSize);
      if (tailError != 0) {
        ::ftruncate(fd, oldSize);
        Fail(tailError);
      }
      headSize = oldSize;
    }
  }
  if (const int error = WriteAllAt(fd, bytes.constData(), headSize, 0)) Fail(error);
  if (::ftruncate(fd, newSize) != 0) Fail(errno);
  if (::fsync(fd) != 0) Fail(errno);
  if (const int error = inPlace_.Close()) Fail(error);
}

void SafeSaveFile::DropTemporary() {
  temporary_ = FileDescriptor();
  if (!temporaryPath_.isEmpty()) ::unlink(temporaryPath_.constData());
  temporaryPath_.clear();
}

}  // namespace platform
