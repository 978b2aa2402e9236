#include "CacheFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QList>
#include <QtGlobal>
#include <cerrno>

#include "ScratchFiles.h"

namespace platform {
namespace {

QByteArray HomeFolder() {
  const QByteArray home = qgetenv("HOME");
  if (!home.isEmpty()) return home;
  // A session without $HOME: the home folder that the user's account names.
  const passwd* account = ::getpwuid(::geteuid());
  return account && account->pw_dir ? QByteArray(account->pw_dir) : QByteArray();
}

}  // namespace

QByteArray CacheFolderPath() {
  // The base directory rules ignore a relative path as if the variable were not set.
  const QByteArray configured = qgetenv("XDG_CACHE_HOME");
  if (configured.startsWith('/')) return configured + "/gravik";
  const QByteArray home = HomeFolder();
  return home.startsWith('/') ? home + "/.cache/gravik" : QByteArray();
}

FileDescriptor OpenCacheFolder(const QByteArray& path, int& error) {
  if (!path.startsWith('/')) {
    error = ENOENT;
    return {};
  }
  QList<QByteArray> names = path.split('/');
  names.removeAll(QByteArray());
  FileDescriptor folder(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
  for (qsizetype i = 0; folder.IsOpen() && i < names.size(); ++i) {
    const char* name = names[i].constData();
    const int flags = O_PATH | O_DIRECTORY | O_CLOEXEC | (i + 1 == names.size() ? O_NOFOLLOW : 0);
    FileDescriptor next(::openat(folder.Get(), name, flags));
    if (!next.IsOpen() && errno == ENOENT &&
        (::mkdirat(folder.Get(), name, 0700) == 0 || errno == EEXIST)) {
      // A folder made here is no link; a link in its place since is somebody else's doing.
      next = FileDescriptor(::openat(folder.Get(), name, flags | O_NOFOLLOW));
    }
    if (!next.IsOpen()) {
      error = errno;
      return {};
    }
    folder = std::move(next);
  }
  struct stat info {};
  error = 0;
  if (!folder.IsOpen() || ::fstat(folder.Get(), &info) != 0)
    error = errno;
  else if (info.st_uid != ::geteuid())
    error = EACCES;  // its owner could read or remove the copies
  else if (IsAppendOnlyFolder(folder.Get()))
    error = EPERM;  // the copies would stay for ever
  return error == 0 ? std::move(folder) : FileDescriptor();
}

}  // namespace platform
