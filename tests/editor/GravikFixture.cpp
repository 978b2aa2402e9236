/*
 * Runs one editor per Start: a fresh CGravikApp initialized with "gravik" before the given words.
 * Stop, also run by the destructor, exits and frees it, so a later Start begins anew. Doc and View
 * reach the running app's document and active view.
 */
#include "GravikFixture.h"

#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include "framework/DocTemplate.h"
#include "framework/Testing.h"

namespace gravik_test {

GravikTest::~GravikTest() { Stop(); }

bool GravikTest::Start(const QStringList& words) {
  sandbox.MakeProfileBeReadAgain();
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

CGravikView* GravikTest::View() const {
  return static_cast<CGravikView*>(Frame()->GetActiveView());
}

void GravikTest::RunIdle() {
  QEventLoop loop;
  // Thirty milliseconds of a running loop let the queued idle work happen before it quits.
  QTimer::singleShot(30, &loop, &QEventLoop::quit);
  loop.exec();
}

void GravikTest::FocusText() {
  Frame()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
  Edit()->setFocus();
}

}  // namespace gravik_test
