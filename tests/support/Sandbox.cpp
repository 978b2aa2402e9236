#include "Sandbox.h"

#include <QFile>
#include <QSettings>

#include "framework/Testing.h"

namespace test_support {

Sandbox::Sandbox() : oldDataHome_(qgetenv("XDG_DATA_HOME")) {
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, profile_.path());
  qputenv("XDG_DATA_HOME", data_.path().toLocal8Bit());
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
}

Sandbox::~Sandbox() {
  platform::testing::SetMessageBoxAnswer({});
  platform::testing::SetFileDialogAnswer({});
  qputenv("XDG_DATA_HOME", oldDataHome_);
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

}  // namespace test_support
