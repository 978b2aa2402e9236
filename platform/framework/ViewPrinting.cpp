// The view's printing: the job's preparation, its pages, and the commands that start it.

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "App.h"
#include "FrameWnd.h"
#include "MessageBox.h"
#include "StandardIds.h"
#include "Testing.h"
#include "View.h"
#include "draw/PaintDC.h"

namespace platform {
namespace {

void ReportPrintFailure() {
  MessageBox(QStringLiteral("Failed to start printing."), QMessageBox::Ok, QMessageBox::Warning);
}

// Directs the printer to the installed printer of that name, or to the default printer for an
// empty name; false when there is no such printer. A driver and a port name nothing here: the
// print system reaches each printer by its name.
bool SelectPrinter(QPrinter& printer, const QString& name) {
  if (const auto& answer = testing::CurrentPrinterSelectAnswer()) return answer(printer, name);
  const QPrinterInfo info =
      name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
  if (info.isNull()) return false;
  printer.setOutputFormat(QPrinter::NativeFormat);
  printer.setPrinterName(info.printerName());
  return true;
}

}  // namespace

bool View::OnPreparePrinting(PrintInfo& info) { return DoPreparePrinting(info); }

bool View::DoPreparePrinting(PrintInfo& info) {
  if (!info.printer) info.printer = &App::Instance()->Printer();
  if (info.direct || info.preview) return true;
  QPrinter& printer = *info.printer;
  printer.setPrintRange(QPrinter::AllPages);
  printer.setFromTo(0, 0);
  if (const auto& answer = testing::CurrentPrintDialogAnswer()) {
    if (!answer(printer)) return false;
  } else {
    QPrintDialog dialog(&printer, App::Instance()->MainWnd());
    if (dialog.exec() != QDialog::Accepted) return false;
  }
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    info.fromPage = printer.fromPage();
    info.toPage = printer.toPage();
  }
  return true;
}

void View::OnBeginPrinting(PaintDC&, PrintInfo&) {}

void View::OnPrint(PaintDC&, PrintInfo& info) { info.continuePrinting = false; }

void View::OnEndPrinting(PaintDC&, PrintInfo&) {}

QRect PrintableArea(const QPrinter& printer) {
  return printer.pageLayout().paintRectPixels(printer.resolution());
}

void View::PrintPages(PrintInfo& info) {
  QPrinter& printer = *info.printer;
  info.pageRect = QRect(QPoint(0, 0), PrintableArea(printer).size());
  // A range that starts past the last page holds nothing: no job is started, so no blank
  // page comes out.
  if (const int pages = CountPrintPages(info); pages > 0 && info.fromPage > pages) return;
  QPainter painter;
  if (!painter.begin(&printer)) {
    ReportPrintFailure();
    return;
  }
  PaintDC dc(painter, true);
  OnBeginPrinting(dc, info);
  for (int page = info.fromPage;; ++page) {
    if (page > info.fromPage) printer.newPage();
    info.currentPage = page;
    if (!PrintCurrentPage(dc, info) || (info.toPage > 0 && page >= info.toPage)) break;
  }
  OnEndPrinting(dc, info);
  painter.end();
}

bool View::PrintCurrentPage(PaintDC& dc, PrintInfo& info) {
  info.continuePrinting = true;
  dc.Painter().save();
  OnPrint(dc, info);
  dc.Painter().restore();
  return info.continuePrinting;
}

void View::OnFilePrint(CommandId id) {
  PrintInfo info;
  info.direct = id == ids::FilePrintDirect;
  // The command line's print switches print on the printer they name.
  if (const CommandLineInfo* command = App::Instance()->ShellCommandInfo()) {
    info.printer = &App::Instance()->Printer();
    if (!SelectPrinter(*info.printer, command->printerName)) {
      ReportPrintFailure();
      return;
    }
  }
  if (!OnPreparePrinting(info)) return;
  PrintPages(info);
}

}  // namespace platform
