/*
 * Keeps a program test off the machine's own settings and user folders. The constructor points the
 * QSettings user profile and XDG_DATA_HOME and XDG_CACHE_HOME at private temporary folders. It
 * also installs hooks that record message boxes and answer them from the queue, answer file
 * dialogs with the set path, and keep desktop tools from starting. The destructor clears those
 * hooks and puts back both saved environment variables.
 */
#include "Sandbox.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QDirIterator>
#include <QFile>
#include <QSettings>

#include "framework/Testing.h"

namespace test_support {

Sandbox::Sandbox()
    : oldDataHome_(qgetenv("XDG_DATA_HOME")), oldCacheHome_(qgetenv("XDG_CACHE_HOME")) {
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, profile_.path());
  qputenv("XDG_DATA_HOME", data_.path().toLocal8Bit());
  ::chmod(QFile::encodeName(cache_.path()).constData(), 01777);
  qputenv("XDG_CACHE_HOME", cache_.path().toLocal8Bit());
  platform::testing::SetMessageBoxAnswer([this](const QString& text, QMessageBox::StandardButtons) {
    messages.push_back(text);
    if (answers.empty()) return QMessageBox::Ok;
    const auto answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  });
  platform::testing::SetFileDialogAnswer([this](const platform::testing::FileDialogRequest&) {
    ++fileDialogs;
    return fileDialogPath;
  });
  platform::testing::SetDesktopToolStart([](const QString&, const QStringList&) { return false; });
}

Sandbox::~Sandbox() {
  platform::testing::SetMessageBoxAnswer({});
  platform::testing::SetFileDialogAnswer({});
  platform::testing::SetDesktopToolStart({});
  qputenv("XDG_DATA_HOME", oldDataHome_);
  qputenv("XDG_CACHE_HOME", oldCacheHome_);
}

void Sandbox::WriteFile(const QString& name, const QByteArray& bytes) const {
  QFile file(Path(name));
  file.open(QIODevice::WriteOnly);
  file.write(bytes);
}

QByteArray Sandbox::ReadFile(const QString& name) const {
  QFile file(Path(name));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void Sandbox::MakeProfileBeReadAgain() const {
  QDirIterator files(profile_.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QByteArray path = QFile::encodeName(files.next());
    struct stat info {};
    if (::stat(path.constData(), &info) != 0) continue;
    // The access time is kept and the modification time goes back one second. QSettings then sees
    // a changed time and reads the file again.
    timespec times[2] = {info.st_atim, info.st_mtim};
    times[1].tv_sec -= 1;
    ::utimensat(AT_FDCWD, path.constData(), times, 0);
  }
}

}  // namespace test_support
