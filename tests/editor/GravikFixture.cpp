#include "GravikFixture.h"

#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include "framework/DocTemplate.h"
#include "framework/Testing.h"

namespace gravik_test {

Sandbox::Sandbox() : oldDataHome_(qgetenv("XDG_DATA_HOME")) {
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, profile_.path());
  qputenv("XDG_DATA_HOME", data_.path().toLocal8Bit());
  platform::testing::SetMessageBoxAnswer(
      [this](const QString& text, QMessageBox::StandardButtons) {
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

GravikTest::~GravikTest() { Stop(); }

bool GravikTest::Start(const QStringList& words) {
  app = std::make_unique<CGravikApp>();
  return app->Initialize(QStringList{"gravik"} + words);
}

void GravikTest::Stop() {
  if (!app) return;
  app->ExitInstance();
  app.reset();
}

CGravikDoc* GravikTest::Doc() const {
  return static_cast<CGravikDoc*>(app->GetDocTemplate()->GetDocument());
}

CGravikView* GravikTest::View() const { return static_cast<CGravikView*>(Frame()->GetActiveView()); }

void GravikTest::RunIdle() {
  QEventLoop loop;
  QTimer::singleShot(30, &loop, &QEventLoop::quit);
  loop.exec();
}

void GravikTest::FocusText() {
  Frame()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
  Edit()->setFocus();
}

}  // namespace gravik_test
