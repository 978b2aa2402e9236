// Printing through the view's hooks: every page until the view says it was the last, the
// print dialog's range, and a cancelled dialog; the Print Setup dialog; the preview, which
// prints only the pages it shows.

#include <gtest/gtest.h>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include "FakeProgram.h"
#include "FileAssociationSandbox.h"
#include "framework/PagePreview.h"
#include "framework/PrintPreviewPane.h"
#include "framework/PrintSetupDialog.h"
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

TEST_F(FrameworkPrint, PrintSetupShowsThePrintersChoiceAndChangesItOnlyWhenAccepted) {
  QPrinter& printer = app.Printer();
  printer.setPageSize(QPageSize(QPageSize::A5));
  printer.setPageOrientation(QPageLayout::Landscape);

  platform::PrintSetupDialog dialog(printer);
  // The system's printers, then the PDF file, which the printer prints to now.
  QComboBox* printers = dialog.PrinterBox();
  ASSERT_EQ(printers->count(), QPrinterInfo::availablePrinters().size() + 1);
  EXPECT_TRUE(dialog.PdfChosen());
  EXPECT_EQ(printers->currentIndex(), printers->count() - 1);
  EXPECT_EQ(dialog.FileName(), sandbox.Path("out.pdf"));
  EXPECT_TRUE(dialog.FileNameEdit()->isEnabled());
  EXPECT_EQ(dialog.PaperSize(), QPageSize::A5);
  EXPECT_TRUE(dialog.LandscapeButton()->isChecked());

  // A PDF file needs a name.
  dialog.FileNameEdit()->clear();
  EXPECT_FALSE(dialog.OkButton()->isEnabled());
  dialog.FileNameEdit()->setText(sandbox.Path("other"));
  EXPECT_TRUE(dialog.OkButton()->isEnabled());

  dialog.PortraitButton()->setChecked(true);
  dialog.PaperBox()->setCurrentIndex(dialog.PaperBox()->findData(int(QPageSize::Letter)));
  dialog.reject();
  EXPECT_EQ(printer.outputFileName(), sandbox.Path("out.pdf")) << "Cancel changes nothing";
  EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A5);
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);

  platform::PrintSetupDialog again(printer);
  sandbox.fileDialogPath = sandbox.Path("other");
  again.BrowseButton()->click();
  again.PortraitButton()->setChecked(true);
  again.PaperBox()->setCurrentIndex(again.PaperBox()->findData(int(QPageSize::Letter)));
  again.OkButton()->click();
  EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
  EXPECT_EQ(printer.outputFileName(), sandbox.Path("other.pdf")) << "a PDF file's extension";
  EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::Letter);
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

// A long path shows its start, which tells where the file goes: the one proposed in a long
// home folder, and the one chosen through Browse.
TEST_F(FrameworkPrint, PrintSetupShowsTheStartOfALongFileName) {
  const QString home =
      sandbox.Path("a-home-folder-with-a-name-far-longer-than-the-file-box-is-wide");
  ASSERT_TRUE(QDir().mkpath(home));
  const platform::test::EnvironmentOverride homeOverride("HOME", home);
  app.Printer().setOutputFileName({});

  platform::PrintSetupDialog dialog(app.Printer());
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QLineEdit* edit = dialog.FileNameEdit();
  // The character at the box's left edge, once painted (painting scrolls the text).
  const auto firstShown = [edit] {
    edit->grab();
    return edit->cursorPositionAt(edit->contentsRect().topLeft() + QPoint(4, edit->height() / 2));
  };
  ASSERT_EQ(dialog.FileName(), home + "/print.pdf");
  ASSERT_GT(edit->fontMetrics().horizontalAdvance(edit->text()), edit->contentsRect().width())
      << "the path does not fit the box";
  EXPECT_EQ(firstShown(), 0) << "the proposed file";

  sandbox.fileDialogPath = home + "/chosen-in-the-file-dialog.pdf";
  dialog.BrowseButton()->click();
  ASSERT_EQ(dialog.FileName(), sandbox.fileDialogPath);
  EXPECT_EQ(firstShown(), 0) << "the chosen file";
}

// The fake view cannot count its pages: each printed page tells whether another follows.
TEST_F(FrameworkPrint, ThePreviewPrintsOnlyThePagesItShowsWhenItShowsThem) {
  fake::View* view = app.GetView();  // while the preview is shown, no view is active
  view->pagesToPrint = 5;
  app.GetFrame()->SendCommand(ids::FilePrintPreview);
  platform::PrintPreviewPane* pane = app.GetFrame()->GetPrintPreview();
  ASSERT_NE(pane, nullptr);
  platform::PagePreview* preview = pane->Preview();
  const std::vector<int>& printed = view->printedPages;
  EXPECT_TRUE(printed.empty()) << "nothing is printed before it is shown";

  // Each step: a command of the toolbar, then the sheets painted twice; the pages printed.
  struct Step {
    QAction* action;
    std::vector<int> printed;
    QString pageText;
  };
  const Step steps[] = {
      {nullptr, {1}, "Page 1"},
      {pane->NextPageAction(), {1, 2}, "Page 2"},
      {pane->PagesAction(), {1, 2, 3}, "Pages 2-3"},  // page 2 is kept
      {pane->NextPageAction(), {1, 2, 3, 4}, "Pages 3-4"},
      {pane->NextPageAction(), {1, 2, 3, 4, 5}, "Pages 4-5 of 5"},  // 5 said it was the last
      {pane->PagesAction(), {1, 2, 3, 4, 5}, "Page 4 of 5"},
      {pane->PrevPageAction(), {1, 2, 3, 4, 5, 3}, "Page 3 of 5"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.pageText.toStdString());
    if (step.action) {
      ASSERT_TRUE(step.action->isEnabled());
      step.action->trigger();
    }
    preview->viewport()->grab();
    preview->viewport()->grab();
    EXPECT_EQ(printed, step.printed);
    EXPECT_EQ(pane->PageText(), step.pageText);
  }
  EXPECT_EQ(preview->PageCount(), 5);
  pane->NextPageAction()->trigger();
  pane->NextPageAction()->trigger();
  EXPECT_EQ(preview->CurrentPage(), 5);
  EXPECT_FALSE(pane->NextPageAction()->isEnabled());
  EXPECT_TRUE(pane->PrevPageAction()->isEnabled());
  app.GetFrame()->ClosePrintPreview();
}

}  // namespace
