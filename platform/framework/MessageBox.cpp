/*
 * Asks the user a question in a modal QMessageBox captioned with the application name and owned by
 * the main window, and returns the button pressed; tests can supply the answer instead.
 */
#include "MessageBox.h"

#include "App.h"
#include "FrameWnd.h"
#include "Testing.h"

namespace platform {

QMessageBox::StandardButton MessageBox(const QString& text, QMessageBox::StandardButtons buttons,
                                       QMessageBox::Icon icon) {
  // An installed test answer returns at once, without showing a dialog.
  if (const auto& answer = testing::CurrentMessageBoxAnswer()) return answer(text, buttons);
  App* app = App::Instance();
  QMessageBox box(icon, app ? app->AppName() : QString(), text, buttons,
                  app ? app->MainWnd() : nullptr);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace platform
