#include "Archive.h"

#include "FileError.h"

namespace platform {

QByteArray Archive::ReadAll() const {
  if (!file_.seek(0)) throw FileException(CauseOf(file_), path_);
  const qint64 size = file_.size();
  QByteArray bytes;
  bytes.resize(size);
  qint64 done = 0;
  while (done < size) {
    const qint64 got = file_.read(bytes.data() + done, size - done);
    if (got <= 0) throw FileException(got < 0 ? CauseOf(file_) : FileErrorCause::HardIO, path_);
    done += got;
  }
  return bytes;
}

void Archive::Write(const QByteArray& bytes) const {
  if (file_.write(bytes) != bytes.size()) {
    const FileErrorCause cause = CauseOf(file_);
    throw FileException(cause == FileErrorCause::None ? FileErrorCause::HardIO : cause, path_);
  }
}

}  // namespace platform
