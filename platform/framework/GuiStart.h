#pragma once
// The start of a GUI program's connection to the window system. Where there is no display (no
// DISPLAY, or a server that does not answer), Qt ends the process with an abort and a long text
// about reinstalling the application; a user needs one line saying what is missing.

#include <QApplication>
#include <memory>

namespace platform {

// Creates the program's QApplication. When the window system cannot be reached, prints one line
// to standard error, "<program>: cannot connect to a display; run it under xvfb-run" (or, for
// another failure of the platform plugin, "<program>: cannot start: " and Qt's reason) and ends
// the process with exit status 1. Qt's messages while it starts are held back until then, and
// passed on as usual when the start succeeds.
std::unique_ptr<QApplication> StartGuiApplication(int& argc, char** argv, const char* program);

}  // namespace platform
