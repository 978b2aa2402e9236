#include "GuiStart.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace platform {
namespace {

struct HeldMessage {
  QtMsgType type;
  const char* file;
  int line;
  const char* function;
  const char* category;  // Qt's categories and source places are static strings
  QString text;
};

const char* startingProgram = nullptr;
QtMessageHandler passOn = nullptr;
std::vector<HeldMessage> held;

bool NamesMissingDisplay(const QString& text) {
  return text.contains(QLatin1String("connect to display")) ||
         text.contains(QLatin1String("wl_display"));
}

// A fatal message while the application is made can only be the platform plugin failing; Qt
// would abort right after it.
[[noreturn]] void EndStart(const QString& fatalText) {
  bool noDisplay = NamesMissingDisplay(fatalText);
  for (const HeldMessage& message : held)
    noDisplay = noDisplay || NamesMissingDisplay(message.text);
  if (noDisplay) {
    std::fprintf(stderr, "%s: cannot connect to a display; run it under xvfb-run\n",
                 startingProgram);
  } else {
    // Qt's own warning names the cause (a missing plugin, say); its fatal text only says that
    // no plugin could be started.
    const QString reason = (held.empty() ? fatalText : held.front().text).section('\n', 0, 0);
    std::fprintf(stderr, "%s: cannot start: %s\n", startingProgram,
                 reason.toLocal8Bit().constData());
  }
  std::fflush(stderr);
  std::_Exit(1);
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) EndStart(text);
  held.push_back({type, context.file, context.line, context.function, context.category, text});
}

}  // namespace

std::unique_ptr<QApplication> StartGuiApplication(int& argc, char** argv, const char* program) {
  startingProgram = program;
  passOn = qInstallMessageHandler(HoldMessage);  // Qt gives its default handler when none was set
  auto application = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(passOn);
  for (const HeldMessage& message : held) {
    const QMessageLogContext context(message.file, message.line, message.function,
                                     message.category);
    passOn(message.type, context, message.text);
  }
  held.clear();
  return application;
}

}  // namespace platform
