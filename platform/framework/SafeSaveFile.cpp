#include "SafeSaveFile.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "FileError.h"
#include "FileMetadata.h"
#include "FileName.h"
#include "FileWriting.h"
#include "PathWalk.h"
#include "ScratchFiles.h"
#include "Testing.h"

namespace platform {
namespace {

// Writes in place go in pieces of this size, so that a test can stop one part-way.
constexpr off_t kChunk = 1 << 20;

// Takes the lock that keeps every other save of the file out while this one runs; true when
// another save holds it already. An open-file-description lock, so that it holds against a save
// in this same program too. Where the file system keeps no locks (any other error), the save
// goes on without one.
bool IsLockedByAnotherSave(int fd) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;  // from the start, l_len 0: to the end, however far it grows
  return ::fcntl(fd, F_OFD_SETLK, &whole) != 0 && (errno == EAGAIN || errno == EACCES);
}

// EFBIG when a file of `size` bytes would pass the process's file-size limit, else 0: so a
// save past the limit fails before it begins, instead of part-way.
int CheckSizeLimit(off_t size) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 0;
  return static_cast<rlim_t>(size) > limit.rlim_cur ? EFBIG : 0;
}

// Gives back room reserved past the file's end by a reservation that failed half-way.
void ReleaseBeyond(int fd, off_t end, off_t reservedEnd) {
  if (reservedEnd > end)
    ::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, end, reservedEnd - end);
}

// Gives blocks to the holes in the file's first `end` bytes by writing into them the zeros that
// they read as: what the file holds stays the same, and a disk without room for them fails
// here, before any byte is overwritten. 0 or the errno.
int FillHoles(int fd, off_t end) {
  std::vector<char> zeros;
  for (off_t at = 0; at < end;) {
    const off_t hole = ::lseek(fd, at, SEEK_HOLE);
    if (hole < 0) return errno == ENXIO ? 0 : errno;
    if (hole >= end) return 0;
    off_t data = ::lseek(fd, hole, SEEK_DATA);
    if (data < 0 || data > end) data = end;  // ENXIO: a hole up to the file's end
    zeros.resize(std::min(kChunk, data - hole));
    for (off_t position = hole; position < data;) {
      const off_t size = std::min<off_t>(zeros.size(), data - position);
      if (const int error = WriteAllAt(fd, zeros.data(), size, position)) return error;
      position += size;
    }
    at = data;
  }
  return 0;
}

}  // namespace

SafeSaveFile::SafeSaveFile(QString path) : path_(std::move(path)) {}

SafeSaveFile::~SafeSaveFile() { Discard(); }

void SafeSaveFile::Discard() {
  DropTemporary();
  if (createdInPlace_ && !committed_) strays_.Remove(folder_.Get(), name_, target_);
  createdInPlace_ = false;
  // Once old bytes are overwritten, the copy may be all that is left of them.
  if (!overwriting_) oldBytes_.Remove();
}

QString SafeSaveFile::LeftBehindMessage() const {
  QStringList lines;
  for (const StrayFiles* strays : {&strays_, &oldBytes_.Strays()})
    if (!strays->IsEmpty()) lines << strays->Message();
  return lines.join('\n');
}

void SafeSaveFile::Fail(int error) const { throw FileException(CauseOfErrno(error), path_); }

void SafeSaveFile::Open() {
  WalkedPath walked = WalkPath(FileNameBytes(path_));
  if (walked.error != 0) Fail(walked.error);
  if (walked.name.isEmpty()) throw FileException(FileErrorCause::NotRegularFile, path_);
  folder_ = std::move(walked.folder);
  name_ = walked.name;
  target_ = walked.path;
  if (walked.file.IsOpen()) {
    // Refused before any real open: opening some devices acts on them.
    if (!S_ISREG(walked.info.st_mode)) throw FileException(FileErrorCause::NotRegularFile, path_);
    // Opening for writing also checks that the user may write the file: one that its mode keeps
    // from the user stays so, and a replacement must not get round that. No O_TRUNC: the old
    // bytes stay until the new ones are sure to fit.
    int error = 0;
    file_ = OpenWalkedFile(walked, O_WRONLY, error);
    if (!file_.IsOpen()) Fail(error);
    if (IsLockedByAnotherSave(file_.Get())) Fail(EBUSY);
    if (::fstat(file_.Get(), &old_) != 0) Fail(errno);
    // No name left: another save has put its file in this one's place since the walk.
    if (old_.st_nlink == 0) Fail(EBUSY);
    exists_ = true;
  }
  // A file with other names keeps them only when it is written in place. The temporary file
  // of a replacement is private until it has the old file's mode. An append-only folder would
  // keep a temporary file that is not renamed for ever, and renames nothing.
  if ((!exists_ || old_.st_nlink == 1) && !IsAppendOnlyFolder(folder_.Get())) {
    int error = 0;  // whatever keeps the temporary file from being made, in place is tried next
    temporary_ = CreateUniqueFile(
        folder_.Get(), exists_ ? 0600 : 0666,
        [](const QByteArray& number) { return "MFC" + number + ".TMP"; }, temporaryName_, error);
  }
  if (!temporary_.IsOpen() && !exists_) CreateInPlace();
}

void SafeSaveFile::Commit(const QByteArray& bytes) {
  if (const int error = CheckSizeLimit(bytes.size())) Fail(error);
  if (!temporary_.IsOpen() || !CommitThroughTemporary(bytes)) {
    if (!file_.IsOpen()) CreateInPlace();
    WriteInPlace(bytes);
  }
  committed_ = true;
}

bool SafeSaveFile::CommitThroughTemporary(const QByteArray& bytes) {
  const int fd = temporary_.Get();
  int error = WriteAllAt(fd, bytes.constData(), bytes.size(), 0);
  if (error == 0 && exists_ && !CarryFileMetadata(old_, file_.Get(), fd)) {
    DropTemporary();
    return false;
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (error == 0) error = temporary_.Close();
  if (error != 0) {
    DropTemporary();
    // No room for a second copy: the new bytes may still fit where the old ones are.
    if (CauseOfErrno(error) == FileErrorCause::DiskFull && error != EFBIG) return false;
    Fail(error);
  }
  if (!PutTemporaryInPlace()) return false;
  file_ = FileDescriptor();  // the new bytes have the old file's place: other saves may go on
  if (const int syncError = SyncFolder(folder_.Get())) Fail(syncError);
  return true;
}

bool SafeSaveFile::PutTemporaryInPlace() {
  if (!exists_) {
    if (const int error = RenameToFreeName(folder_.Get(), temporaryName_, name_,
                                           InFolder(temporaryName_), strays_)) {
      DropTemporary();
      if (error == EEXIST) Fail(error);  // somebody else's file has taken the name meanwhile
      return false;
    }
  } else if (::renameat(folder_.Get(), temporaryName_.constData(), folder_.Get(),
                        name_.constData()) != 0) {
    DropTemporary();
    return false;
  }
  temporaryName_.clear();
  return true;
}

void SafeSaveFile::CreateInPlace() {
  // O_EXCL: a file that has appeared in the meantime is somebody else's.
  file_ = FileDescriptor(::openat(folder_.Get(), name_.constData(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!file_.IsOpen()) Fail(errno);
  createdInPlace_ = true;
}

void SafeSaveFile::WriteInPlace(const QByteArray& bytes) {
  if (!createdInPlace_)
    if (const int error = oldBytes_.Make(folder_.Get(), name_, target_, old_)) Fail(error);
  off_t headSize = bytes.size();
  if (const int error = MakeRoom(bytes, headSize)) Fail(error);

  const int fd = file_.Get();
  overwriting_ = true;
  for (off_t at = 0; at < headSize;) {
    const off_t size = std::min(kChunk, headSize - at);
    if (const int error = WriteAllAt(fd, bytes.constData() + at, size, at)) Fail(error);
    at += size;
    testing::NoteInPlaceWrite(at);
  }
  if (::ftruncate(fd, bytes.size()) != 0) Fail(errno);
  if (::fsync(fd) != 0) Fail(errno);
  if (const int error = file_.Close()) Fail(error);
  oldBytes_.Remove();
}

int SafeSaveFile::MakeRoom(const QByteArray& bytes, off_t& headSize) {
  const int fd = file_.Get();
  const off_t oldSize = createdInPlace_ ? 0 : old_.st_size;
  const off_t newSize = bytes.size();
  if (newSize == 0 || ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, newSize) == 0) return 0;
  const int error = errno;
  if (error != EOPNOTSUPP && error != ENOSYS) {
    ReleaseBeyond(fd, oldSize, newSize);
    return error;
  }
  // A file system that cannot reserve room: the holes that new bytes will go into get their
  // blocks first, then the bytes past the old end are written, and taken back when they do
  // not fit.
  if (const int holeError = FillHoles(fd, std::min(oldSize, newSize))) return holeError;
  if (newSize > oldSize) {
    const int tailError = WriteAllAt(fd, bytes.constData() + oldSize, newSize - oldSize, oldSize);
    if (tailError != 0) {
      ::ftruncate(fd, oldSize);
      return tailError;
    }
    headSize = oldSize;
  }
  return 0;
}

void SafeSaveFile::DropTemporary() {
  temporary_ = FileDescriptor();
  if (!temporaryName_.isEmpty())
    strays_.Remove(folder_.Get(), temporaryName_, InFolder(temporaryName_));
  temporaryName_.clear();
}

QByteArray SafeSaveFile::InFolder(const QByteArray& name) const {
  return target_.left(target_.lastIndexOf('/') + 1) + name;
}

}  // namespace platform
