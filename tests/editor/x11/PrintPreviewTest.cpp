// The print preview in the editor's real window on an X server, driven by the X server's own
// keyboard and mouse (xdotool): the page bar and Home and End, One Page / Two Page, a click
// that zooms, the buttons' mnemonics, and the fit, which must show the whole sheet without
// scroll bars over it whatever the window's size.

#include <QApplication>
#include <QComboBox>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "GravikFixture.h"
#include "framework/PagePreview.h"
#include "framework/PrintPreviewPane.h"
#include "framework/PrintSetupDialog.h"
#include "framework/Testing.h"
#include "resource.h"

namespace gravik_test {
namespace {

using Zoom = platform::PagePreview::Zoom;

// Lets the events of the X server arrive until the condition holds, for at most 5 s.
bool WaitFor(const std::function<bool()>& condition) {
  for (int waited = 0; waited < 5000; waited += 20) {
    if (condition()) return true;
    QTest::qWait(20);
  }
  return condition();
}

// Runs xdotool with those words: keys and clicks through the X server, as a person's.
void XDoTool(const QStringList& words) {
  QProcess tool;
  tool.start("xdotool", words);
  ASSERT_TRUE(tool.waitForFinished(10000)) << words.join(' ').toStdString();
  ASSERT_EQ(tool.exitCode(), 0) << words.join(' ').toStdString();
}

// So many rows that the text fills dozens of pages; the last line is shorter.
std::string LongText() {
  std::string text = "COMPILER G\nPRODUCTIONS\n";
  for (int i = 0; i < 2000; ++i) text += "Item = ident \"=\" Value .\n";
  return text + "END G.\n";
}

class PrintPreviewUnderX11 : public GravikTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      GTEST_SKIP() << "needs the xcb platform on an X server";
    if (QStandardPaths::findExecutable("xdotool").isEmpty())
      GTEST_SKIP() << "needs xdotool to press keys and click on the X server";
    ASSERT_TRUE(Start());
    QPrinter& printer = app->Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(sandbox.Path("out.pdf"));
    Frame()->resize(1200, 900);
    FocusText();
  }
  void TearDown() override { platform::testing::SetPrintDialogAnswer({}); }

  // Opens the preview of that text and waits until it is laid out in the window.
  void OpenPreview(const std::string& text) {
    Edit()->SetText(text);
    Frame()->SendCommand(ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(Pane(), nullptr);
    ASSERT_TRUE(WaitFor([this] { return Preview()->viewport()->isVisible(); }));
    QTest::qWait(200);  // the scroll bars are shown or hidden after the layout
  }

  platform::PrintPreviewPane* Pane() const { return Frame()->GetPrintPreview(); }
  platform::PagePreview* Preview() const { return Pane()->Preview(); }

  // Keys as xdotool names them ("alt+n", "ctrl+End").
  void Press(const QString& keys) {
    XDoTool({"key", "--clearmodifiers", keys});
    QTest::qWait(50);
  }
  // A click at that point of the widget.
  void Click(QWidget* widget, QPoint point) {
    const QPoint at = widget->mapToGlobal(point);
    XDoTool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
  }
  // Presses the button at one point of the widget, moves to the other and lets go.
  void Drag(QWidget* widget, QPoint from, QPoint to) {
    const QPoint start = widget->mapToGlobal(from);
    const QPoint end = widget->mapToGlobal(to);
    XDoTool({"mousemove", QString::number(start.x()), QString::number(start.y()), "mousedown", "1",
             "sleep", "0.2", "mousemove", QString::number(end.x()), QString::number(end.y()),
             "sleep", "0.2", "mouseup", "1"});
  }
};

// Where the part of the scroll bar lies in it.
QRect ScrollBarPart(QScrollBar* bar, QStyle::SubControl part) {
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.orientation = bar->orientation();
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  option.subControls = QStyle::SC_All;
  return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

TEST_F(PrintPreviewUnderX11, ThePageBarMovesThroughThePagesAndHomeAndEndGoToTheFirstAndLast) {
  OpenPreview(LongText());
  platform::PagePreview* preview = Preview();
  const int pages = preview->PageCount();
  ASSERT_GT(pages, 10);
  QScrollBar* bar = preview->verticalScrollBar();
  EXPECT_TRUE(bar->isVisible());
  EXPECT_FALSE(preview->horizontalScrollBar()->isVisible());
  EXPECT_EQ(bar->minimum(), 1);
  EXPECT_EQ(bar->maximum(), pages);
  EXPECT_EQ(bar->value(), 1);

  struct Step {
    const char* keys;
    int page;
  };
  const Step steps[] = {{"End", pages}, {"Home", 1}, {"ctrl+End", pages}, {"ctrl+Home", 1},
                        {"Next", 2},    {"Down", 3}, {"Prior", 2},        {"Up", 1}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.keys);
    Press(step.keys);
    EXPECT_TRUE(WaitFor([&] { return preview->CurrentPage() == step.page; }))
        << "on page " << preview->CurrentPage();
    EXPECT_EQ(bar->value(), step.page) << "the thumb shows the page";
  }

  // A click below the thumb turns on; the thumb dragged to the bar's end shows the last page.
  Click(bar, ScrollBarPart(bar, QStyle::SC_ScrollBarAddPage).center());
  EXPECT_TRUE(WaitFor([&] { return preview->CurrentPage() > 1; }));
  EXPECT_EQ(bar->value(), preview->CurrentPage());
  const QRect thumb = ScrollBarPart(bar, QStyle::SC_ScrollBarSlider);
  const QRect groove = ScrollBarPart(bar, QStyle::SC_ScrollBarGroove);
  Drag(bar, thumb.center(), QPoint(thumb.center().x(), groove.bottom() + 20));
  EXPECT_TRUE(WaitFor([&] { return preview->CurrentPage() == pages; }))
      << "on page " << preview->CurrentPage();
  EXPECT_EQ(Pane()->PageText(), QString("Page %1 of %1").arg(pages));
}

TEST_F(PrintPreviewUnderX11, OnePageTwoPageIsOfferedOnlyWhereASecondPageCanBeShown) {
  struct Case {
    const char* name;
    std::string text;
    bool offered;
  };
  const Case cases[] = {{"empty", "", false},
                        {"one page", "COMPILER G\nEND G.\n", false},
                        {"long", LongText(), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenPreview(c.text);
    QAction* pages = Pane()->PagesAction();
    EXPECT_EQ(pages->text(), "&Two Page");
    EXPECT_EQ(pages->isEnabled(), c.offered);
    Press("alt+t");
    if (!c.offered) {
      QTest::qWait(300);
      EXPECT_EQ(Preview()->SheetsShown(), 1);
    } else {
      EXPECT_TRUE(WaitFor([&] { return Preview()->SheetsShown() == 2; }));
      // Zoomed in, one page is shown and the layout cannot change; zoomed out, it is back.
      Press("alt+i");
      ASSERT_TRUE(WaitFor([&] { return Preview()->ZoomLevel() == Zoom::Middle; }));
      EXPECT_EQ(Preview()->SheetsShown(), 1);
      EXPECT_FALSE(pages->isEnabled());
      EXPECT_EQ(Pane()->PageText(), QString("Page 1 of %1").arg(Preview()->PageCount()));
      Press("alt+o");
      ASSERT_TRUE(WaitFor([&] { return Preview()->ZoomLevel() == Zoom::Fit; }));
      EXPECT_EQ(Preview()->SheetsShown(), 2);
      EXPECT_TRUE(pages->isEnabled());
      pages->trigger();
    }
    Frame()->ClosePrintPreview();
  }
}

TEST_F(PrintPreviewUnderX11, AClickZoomsInAtThatPointAndAClickAtTheLargestZoomFitsAgain) {
  OpenPreview(LongText());
  Pane()->PagesAction()->trigger();
  platform::PagePreview* preview = Preview();
  QWidget* port = preview->viewport();
  ASSERT_TRUE(WaitFor([&] { return preview->SheetRect(1).right() < port->width(); }));

  // A point on the second sheet, a little below its middle.
  const QRect second = preview->SheetRect(1);
  const QPointF fraction(0.25, 0.55);
  const QPoint point(second.left() + qRound(fraction.x() * second.width()),
                     second.top() + qRound(fraction.y() * second.height()));
  for (const Zoom zoom : {Zoom::Middle, Zoom::Actual}) {
    SCOPED_TRACE(static_cast<int>(zoom));
    Click(port, point);
    ASSERT_TRUE(WaitFor([&] { return preview->ZoomLevel() == zoom; }));
    QTest::qWait(200);
    EXPECT_EQ(preview->CurrentPage(), 2) << "the page clicked is shown";
    EXPECT_EQ(preview->SheetsShown(), 1);
    const QRect sheet = preview->SheetRect(0);
    EXPECT_GT(sheet.height(), port->height()) << "zoomed in";
    // The point clicked stays under the mouse; across, the sheet fits and stays centred.
    EXPECT_NEAR(sheet.top() + fraction.y() * sheet.height(), point.y(), 2);
    EXPECT_NEAR(sheet.center().x(), port->width() / 2, 3);
    EXPECT_FALSE(Pane()->PagesAction()->isEnabled());
  }
  EXPECT_FALSE(Pane()->ZoomInAction()->isEnabled());
  Click(port, point);
  ASSERT_TRUE(WaitFor([&] { return preview->ZoomLevel() == Zoom::Fit; }));
  EXPECT_EQ(preview->SheetsShown(), 2);
  EXPECT_EQ(preview->CurrentPage(), 2);
  EXPECT_TRUE(Pane()->PagesAction()->isEnabled());
  EXPECT_FALSE(preview->horizontalScrollBar()->isVisible());
}

TEST_F(PrintPreviewUnderX11, TheButtonsReadTheirCaptionsAndTheirMnemonicsPressThem) {
  OpenPreview(LongText());
  QStringList captions;
  for (QAction* action : Pane()->Bar()->actions())
    if (auto* button = qobject_cast<QToolButton*>(Pane()->Bar()->widgetForAction(action)))
      captions << button->text();
  EXPECT_EQ(captions, QStringList({"&Print...", "&Next Page", "Pre&v Page", "&Two Page", "Zoom &In",
                                   "Zoom &Out", "&Close"}));

  platform::PagePreview* preview = Preview();
  struct Step {
    const char* keys;
    int page;
    int sheets;
    Zoom zoom;
  };
  // "&One Page" and "Zoom &Out" share their letter, but never are both enabled.
  const Step steps[] = {
      {"alt+n", 2, 1, Zoom::Fit},    {"alt+n", 3, 1, Zoom::Fit},    {"alt+v", 2, 1, Zoom::Fit},
      {"alt+t", 2, 2, Zoom::Fit},    {"alt+o", 2, 1, Zoom::Fit},    {"alt+i", 2, 1, Zoom::Middle},
      {"alt+i", 2, 1, Zoom::Actual}, {"alt+o", 2, 1, Zoom::Middle},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.keys);
    Press(step.keys);
    EXPECT_TRUE(WaitFor([&] {
      return preview->CurrentPage() == step.page && preview->SheetsShown() == step.sheets &&
             preview->ZoomLevel() == step.zoom;
    })) << "page "
        << preview->CurrentPage() << ", " << preview->SheetsShown() << " sheets, zoom "
        << static_cast<int>(preview->ZoomLevel());
  }
  Press("alt+c");
  ASSERT_TRUE(WaitFor([this] { return Frame()->GetPrintPreview() == nullptr; }));

  // Print closes the preview and opens the print dialog, here cancelled.
  OpenPreview(LongText());
  bool asked = false;
  platform::testing::SetPrintDialogAnswer([&asked](QPrinter&) {
    asked = true;
    return false;
  });
  Press("alt+p");
  EXPECT_TRUE(WaitFor([&] { return asked; }));
  EXPECT_EQ(Frame()->GetPrintPreview(), nullptr);
}

// The sheet, its edges and shadow, lies in the viewport, and the screen shows its lower edge:
// the blank margin of the paper, under it the shadow, under that the background.
void ExpectWholeSheetInView(platform::PagePreview* preview) {
  constexpr int kShadow = 3;
  QWidget* port = preview->viewport();
  EXPECT_FALSE(preview->horizontalScrollBar()->isVisible());
  EXPECT_EQ(preview->verticalScrollBar()->isVisible(), preview->LastFirstPage() > 1)
      << "only the page bar";
  const QRect sheet = preview->SheetRect(preview->SheetsShown() - 1);
  ASSERT_TRUE(port->rect().contains(sheet.adjusted(0, 0, kShadow + 1, kShadow + 1)))
      << "sheet " << sheet.x() << "," << sheet.y() << " " << sheet.width() << "x" << sheet.height()
      << " in " << port->width() << "x" << port->height();
  const QPoint corner = port->mapToGlobal(QPoint(0, 0));
  const QImage screen = QGuiApplication::primaryScreen()
                            ->grabWindow(0, corner.x(), corner.y(), port->width(), port->height())
                            .toImage();
  const int x = sheet.center().x();
  EXPECT_EQ(screen.pixel(x, sheet.bottom()), qRgb(255, 255, 255)) << "the sheet's edge";
  EXPECT_NE(screen.pixel(x, sheet.bottom() + 2), qRgb(255, 255, 255)) << "its shadow";
  EXPECT_EQ(screen.pixel(x, sheet.bottom() + kShadow + 1),
            preview->palette().color(QPalette::Dark).rgb())
      << "the background under it";
}

TEST_F(PrintPreviewUnderX11, TheFitShowsTheWholeSheetWithoutScrollBarsAt1200x900InA4Landscape) {
  // Print Setup: A4 in landscape.
  platform::testing::SetPrintDialogAnswer([](QPrinter& printer) {
    platform::PrintSetupDialog dialog(printer);
    dialog.PaperBox()->setCurrentIndex(dialog.PaperBox()->findData(int(QPageSize::A4)));
    dialog.LandscapeButton()->setChecked(true);
    dialog.OkButton()->click();
    return dialog.result() == QDialog::Accepted;
  });
  Frame()->SendCommand(ID_FILE_PRINT_SETUP);
  platform::testing::SetPrintDialogAnswer({});
  ASSERT_EQ(app->Printer().pageLayout().orientation(), QPageLayout::Landscape);
  ASSERT_EQ(Frame()->size(), QSize(1200, 900));

  struct Case {
    const char* text;
    QSize window;
  };
  const Case cases[] = {
      {"COMPILER G\nEND G.\n", {1200, 900}},  // one page: no page bar
      {nullptr, {1200, 900}},
      {nullptr, {1000, 900}},  // resized while the preview is open
      {nullptr, {1200, 700}},
      {nullptr, {1200, 900}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.window.width()) + "x" + std::to_string(c.window.height()) +
                 (c.text ? " opened" : ""));
    if (c.text) {
      OpenPreview(c.text);
    } else if (Preview()->PageCount() == 1) {
      Frame()->ClosePrintPreview();
      OpenPreview(LongText());
    }
    if (Frame()->size() != c.window) {
      Frame()->resize(c.window);
      ASSERT_TRUE(WaitFor([&] { return Frame()->size() == c.window; }));
      QTest::qWait(200);
    }
    ExpectWholeSheetInView(Preview());
  }
  // And after zooming in and out again.
  Press("alt+i");
  ASSERT_TRUE(WaitFor([&] { return Preview()->ZoomLevel() == Zoom::Middle; }));
  Press("alt+o");
  ASSERT_TRUE(WaitFor([&] { return Preview()->ZoomLevel() == Zoom::Fit; }));
  QTest::qWait(200);
  ExpectWholeSheetInView(Preview());
}

}  // namespace
}  // namespace gravik_test
