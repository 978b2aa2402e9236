#pragma once
// The state of one print job as the view's printing hooks see it.

#include <QRect>

class QPrinter;

namespace platform {

struct PrintInfo {
  QPrinter* printer = nullptr;
  bool direct = false;   // print with the printer's settings, no dialog
  bool preview = false;  // pages go to the print preview
  int fromPage = 1;
  int toPage = 0;  // 0: to the last page
  int currentPage = 1;
  bool continuePrinting = true;  // OnPrint clears it on the last page
  QRect pageRect;                // the printable area of the page, in device pixels
};

// Where the printer's printable area lies on its paper, in device pixels from the paper's top
// left. A painter on the printer has its origin at this area's top left.
QRect PrintableArea(const QPrinter& printer);

}  // namespace platform
