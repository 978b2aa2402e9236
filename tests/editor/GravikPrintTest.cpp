// Printing a grammar and the print preview inside the frame.

#include <QMenuBar>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>

#include "GravikFixture.h"
#include "framework/PrintPreviewPane.h"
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
