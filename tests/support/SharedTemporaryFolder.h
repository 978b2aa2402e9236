#pragma once
// Where the tests make their temporary folders: the temporary folder (TMPDIR) when every user
// may pass through it, else the machine's shared one (/tmp, else /var/tmp: world-writable and
// sticky). A private TMPDIR, mode 0700 as some CI services set it, would keep out the second
// user that some tests act as. The folders made there are still private until a test opens
// them.

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace test_support {

// Whether everyone may pass through the folder and every folder above it.
inline bool EveryoneCanPass(const QString& folder) {
  QString path = QDir(folder).canonicalPath();
  if (path.isEmpty()) return false;
  for (;;) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        (info.st_mode & S_IXOTH) == 0)
      return false;
    if (path == "/") return true;
    path = QFileInfo(path).path();
  }
}

inline bool IsSharedTemporaryFolder(const char* folder) {
  struct stat info {};
  constexpr mode_t kShared = S_ISVTX | S_IWOTH | S_IXOTH;
  return ::stat(folder, &info) == 0 && S_ISDIR(info.st_mode) &&
         (info.st_mode & kShared) == kShared && EveryoneCanPass(QString::fromLatin1(folder));
}

inline QString SharedTemporaryFolder() {
  static const QString folder = [] {
    const QString temp = QDir::tempPath();
    if (EveryoneCanPass(temp)) return temp;
    for (const char* shared : {"/tmp", "/var/tmp"})
      if (IsSharedTemporaryFolder(shared)) return QString::fromLatin1(shared);
    return temp;
  }();
  return folder;
}

// A QTemporaryDir template in that folder, named after the test program as QTemporaryDir's own.
inline QString SharedTemporaryTemplate() {
  const QString name = QCoreApplication::applicationName();
  return SharedTemporaryFolder() + '/' + (name.isEmpty() ? QStringLiteral("test") : name) +
         QStringLiteral("-XXXXXX");
}

}  // namespace test_support
