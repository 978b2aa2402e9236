// Printing a grammar and the print preview inside the frame.

#include <QMenuBar>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>

#include "GravikFixture.h"
#include "framework/PrintPreviewPane.h"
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
  preview->Preview()->updatePreview();
  EXPECT_EQ(preview->Preview()->pageCount(), 2) << "the text's pages, none blank";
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
  preview->Preview()->updatePreview();
  EXPECT_EQ(preview->Preview()->pageCount(), 1);

  preview->CloseAction()->trigger();
  EXPECT_EQ(Frame()->GetPrintPreview(), nullptr);
  EXPECT_TRUE(Frame()->menuBar()->isVisible());
  EXPECT_TRUE(Frame()->ToolBar().isVisible());
  EXPECT_EQ(Frame()->GetActiveView(), View());
  EXPECT_EQ(Text(), "COMPILER G\nEND G.\n");
}

}  // namespace
}  // namespace gravik_test
