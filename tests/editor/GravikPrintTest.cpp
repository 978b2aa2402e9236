// Printing a grammar, Print Setup's choice of printer and page, and the print preview inside
// the frame.

#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include "EditCtrlPixels.h"
#include "GravikFixture.h"
#include "draw/PaintDC.h"
#include "framework/PagePreview.h"
#include "framework/PrintInfo.h"
#include "framework/PrintPreviewPane.h"
#include "framework/PrintSetupDialog.h"
#include "framework/Testing.h"
#include "resource.h"

namespace gravik_test {
namespace {

class GravikPrint : public GravikTest {
 protected:
  // Prints the text directly into a PDF file and returns its page count.
  int PrintToPdf(const std::string& text) {
    Edit()->SetText(text);
    QPrinter& printer = app->Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(sandbox.Path("out.pdf"));
    Frame()->SendCommand(ID_FILE_PRINT_DIRECT);
    // Each page object says "/Type /Page"; the page tree says "/Pages".
    return static_cast<int>(QString::fromLatin1(sandbox.ReadFile("out.pdf"))
                                .count(QRegularExpression("/Type\\s*/Page[^s]")));
  }

  // Rows of the editor font that one printed page holds: the page's printable height less a
  // margin of two rows at top and bottom.
  int RowsPerPage() {
    QPrinter& printer = app->Printer();
    QFont font(Edit()->Font().family());
    font.setPointSizeF(QFontInfo(Edit()->Font()).pointSizeF());
    const int lineHeight = QFontMetrics(font, &printer).height() + 1;
    const int height = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    return (height - 4 * lineHeight) / lineHeight;
  }
};

TEST_F(GravikPrint, ALongGrammarPrintsOnAsManyPagesAsItNeeds) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(PrintToPdf("COMPILER G\nEND G.\n"), 1);

  const int rows = RowsPerPage();
  ASSERT_GT(rows, 10);
  std::string text;
  const int lines = 2 * rows + 5;
  for (int i = 0; i < lines; ++i) text += "Item = ident \"=\" Value .\n";
  // The line feed after the last line opens one more, empty, row.
  EXPECT_EQ(PrintToPdf(text), 3);
}

TEST_F(GravikPrint, ARangePastTheTextPrintsNothingAndThePreviewAgrees) {
  ASSERT_TRUE(Start());
  QPrinter& printer = app->Printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(sandbox.Path("out.pdf"));
  const int rows = RowsPerPage();
  std::string text;
  for (int i = 0; i < rows + 5; ++i) text += "Item = ident .\n";
  Edit()->SetText(text);  // two pages

  struct Case {
    int from, to;
    int pages;  // in the file; 0: no file
  };
  const Case cases[] = {{3, 4, 0}, {5, 5, 0}, {2, 9, 1}, {1, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + "-" + std::to_string(c.to));
    QFile::remove(sandbox.Path("out.pdf"));
    platform::testing::SetPrintDialogAnswer([&c](QPrinter& chosen) {
      chosen.setPrintRange(QPrinter::PageRange);
      chosen.setFromTo(c.from, c.to);
      return true;
    });
    Frame()->SendCommand(ID_FILE_PRINT);
    platform::testing::SetPrintDialogAnswer({});
    if (c.pages == 0) {
      EXPECT_EQ(sandbox.ReadFile("out.pdf"), "<missing>") << "no job, not even a blank page";
    } else {
      EXPECT_EQ(QString::fromLatin1(sandbox.ReadFile("out.pdf"))
                    .count(QRegularExpression("/Type\\s*/Page[^s]")),
                c.pages);
    }
  }
  EXPECT_TRUE(sandbox.messages.empty());

  Frame()->SendCommand(ID_FILE_PRINT_PREVIEW);
  platform::PrintPreviewPane* preview = Frame()->GetPrintPreview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->Preview()->PageCount(), 2) << "the text's pages, none blank";
  Frame()->ClosePrintPreview();
}

TEST_F(GravikPrint, PreviewHidesTheBarsAndClosingRestoresThem) {
  ASSERT_TRUE(Start());
  Edit()->SetText("COMPILER G\nEND G.\n");
  Frame()->SendCommand(ID_FILE_PRINT_PREVIEW);
  platform::PrintPreviewPane* preview = Frame()->GetPrintPreview();
  ASSERT_NE(preview, nullptr);
  EXPECT_FALSE(Frame()->menuBar()->isVisible());
  EXPECT_FALSE(Frame()->ToolBar().isVisible());
  EXPECT_TRUE(Frame()->StatusBar().isVisible());
  EXPECT_EQ(preview->Preview()->PageCount(), 1);

  preview->CloseAction()->trigger();
  EXPECT_EQ(Frame()->GetPrintPreview(), nullptr);
  EXPECT_TRUE(Frame()->menuBar()->isVisible());
  EXPECT_TRUE(Frame()->ToolBar().isVisible());
  EXPECT_EQ(Frame()->GetActiveView(), View());
  EXPECT_EQ(Text(), "COMPILER G\nEND G.\n");
}

TEST_F(GravikPrint, PrintSetupChoosesWhereAndHowTheNextPrintGoes) {
  ASSERT_TRUE(Start());
  Edit()->SetText("COMPILER G\nEND G.\n");
  // The user picks the PDF file, types its name without the extension, and picks landscape.
  platform::testing::SetPrintDialogAnswer([this](QPrinter& printer) {
    platform::PrintSetupDialog dialog(printer);
    dialog.PrinterBox()->setCurrentIndex(dialog.PrinterBox()->count() - 1);
    dialog.FileNameEdit()->setText(sandbox.Path("setup"));
    dialog.LandscapeButton()->setChecked(true);
    dialog.OkButton()->click();
    return dialog.result() == QDialog::Accepted;
  });
  Frame()->SendCommand(ID_FILE_PRINT_SETUP);
  // The print dialog opens on that choice, and the user prints.
  QString offered;
  platform::testing::SetPrintDialogAnswer([&offered](QPrinter& printer) {
    offered = printer.outputFileName();
    return true;
  });
  Frame()->SendCommand(ID_FILE_PRINT);
  platform::testing::SetPrintDialogAnswer({});
  EXPECT_EQ(offered, sandbox.Path("setup.pdf"));

  // The page's box in the file is wider than high.
  const QRegularExpressionMatch box =
      QRegularExpression("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)")
          .match(QString::fromLatin1(sandbox.ReadFile("setup.pdf")));
  ASSERT_TRUE(box.hasMatch());
  EXPECT_GT(box.captured(1).toDouble(), box.captured(2).toDouble());
  EXPECT_TRUE(sandbox.messages.empty());
}

// Page `page` as Print paints it, enlarged `scale` times: the control's page on a device of the
// printer's resolution, with the origin at the printable area's corner of a white sheet.
QImage PrintedSheet(platform::EditCtrl& edit, const QPrinter& printer, int page, int scale) {
  const QRect printable = platform::PrintableArea(printer);
  QImage sheet(printer.pageLayout().fullRectPixels(printer.resolution()).size() * scale,
               QImage::Format_RGB32);
  const int dotsPerMeter = qRound(printer.resolution() / 0.0254);
  sheet.setDotsPerMeterX(dotsPerMeter);
  sheet.setDotsPerMeterY(dotsPerMeter);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  painter.scale(scale, scale);
  painter.translate(printable.topLeft());
  platform::PaintDC dc(painter, true);
  edit.PrintPage(dc, QRect(QPoint(0, 0), printable.size()), page);
  return sheet;
}

TEST_F(GravikPrint, ThePreviewShowsEachPageAsPrintPaintsIt) {
  ASSERT_TRUE(Start());
  QPrinter& printer = app->Printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(sandbox.Path("out.pdf"));
  // At half the screen's resolution the preview's real size shows a printer pixel as two screen
  // pixels, so the page must be laid out for the printer and not for the screen.
  printer.setResolution(Frame()->logicalDpiX() / 2);
  const int rows = RowsPerPage();
  ASSERT_GT(rows, 10);
  // Keywords, strings and a comment that opens on the first page and closes on the second.
  std::string text = "COMPILER G\nCHARACTERS\n  letter = \"abc\".\nPRODUCTIONS\n";
  for (int i = 4; i < 2 * rows + 5; ++i) {
    if (i == rows - 2) text += "/* a comment\n";
    text += i == rows + 2 ? "*/ Item = ident \"=\" Value .\n" : "Item = ident \"=\" Value .\n";
  }
  CVeskEditCtrl& edit = *Edit();  // while the preview is shown, no view is active
  edit.SetText(text);
  edit.SelectAll();  // a selection is never printed

  Frame()->SendCommand(ID_FILE_PRINT_PREVIEW);
  platform::PrintPreviewPane* pane = Frame()->GetPrintPreview();
  ASSERT_NE(pane, nullptr);
  platform::PagePreview* preview = pane->Preview();
  EXPECT_EQ(preview->PageCount(), 3);
  EXPECT_TRUE(pane->ZoomInAction()->isEnabled());
  EXPECT_FALSE(pane->ZoomOutAction()->isEnabled());
  pane->ZoomInAction()->trigger();
  pane->ZoomInAction()->trigger();
  EXPECT_FALSE(pane->ZoomInAction()->isEnabled());
  ASSERT_EQ(preview->Scale(), 2.0);

  for (int page = 1; page <= 3; ++page) {
    SCOPED_TRACE(page);
    EXPECT_EQ(preview->CurrentPage(), page);
    const QImage shown = preview->SheetImage(0);
    const QImage printed = PrintedSheet(edit, printer, page, 2);
    ASSERT_EQ(shown.size(), printed.size());
    EXPECT_TRUE(shown == printed);
    EXPECT_GT(shown.size().width() * shown.size().height(),
              testsupport::CountPixels(shown, shown.rect(), 0xFFFFFF))
        << "the page shows its text";
    EXPECT_EQ(pane->NextPageAction()->isEnabled(), page < 3);
    pane->NextPageAction()->trigger();
  }
  EXPECT_EQ(preview->CurrentPage(), 3) << "there is no page after the last";
  pane->ZoomOutAction()->trigger();
  pane->ZoomOutAction()->trigger();
  EXPECT_EQ(preview->ZoomLevel(), platform::PagePreview::Zoom::Fit);
  Frame()->ClosePrintPreview();
}

}  // namespace
}  // namespace gravik_test
