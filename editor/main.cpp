// The editor program: the one application object, made before main runs, and its loop. The
// window system is reached first, so that a start without a display ends with one plain line.

#include "CGravikApp.h"
#include "framework/GuiStart.h"

CGravikApp theApp;

int main(int argc, char** argv) {
  const auto application = platform::StartGuiApplication(argc, argv, "gravik");
  return theApp.Run(argc, argv);
}
