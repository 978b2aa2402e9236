// Printing through the view's hooks: every page until the view says it was the last, the
// print dialog's range, and a cancelled dialog.

#include <gtest/gtest.h>
#include <QPrinter>
#include <QRegularExpression>

#include "FakeProgram.h"
#include "framework/StandardIds.h"
#include "framework/Testing.h"

namespace {

namespace ids = platform::ids;

class FrameworkPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.Initialize({"fake"}));
    app.Printer().setOutputFormat(QPrinter::PdfFormat);
    app.Printer().setOutputFileName(sandbox.Path("out.pdf"));
  }
  void TearDown() override {
    platform::testing::SetPrintDialogAnswer({});
    app.ExitInstance();
  }

  int PdfPages() const {
    // Each page object of the file says "/Type /Page"; the page tree says "/Pages".
    return static_cast<int>(QString::fromLatin1(sandbox.ReadFile("out.pdf"))
                                .count(QRegularExpression("/Type\\s*/Page[^s]")));
  }

  fake::Sandbox sandbox;
  fake::App app;
};

TEST_F(FrameworkPrint, DirectPrintingPrintsEveryPage) {
  app.GetView()->pagesToPrint = 3;
  app.GetFrame()->SendCommand(ids::FilePrintDirect);
  EXPECT_EQ(app.GetView()->printedPages, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(PdfPages(), 3);
}

TEST_F(FrameworkPrint, PrintDialogRangeAndCancel) {
  app.GetView()->pagesToPrint = 5;
  platform::testing::SetPrintDialogAnswer([](QPrinter& printer) {
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    return true;
  });
  app.GetFrame()->SendCommand(ids::FilePrint);
  EXPECT_EQ(app.GetView()->printedPages, (std::vector<int>{2, 3}));

  app.GetView()->printedPages.clear();
  platform::testing::SetPrintDialogAnswer([](QPrinter&) { return false; });
  app.GetFrame()->SendCommand(ids::FilePrint);
  EXPECT_TRUE(app.GetView()->printedPages.empty());
}

}  // namespace
