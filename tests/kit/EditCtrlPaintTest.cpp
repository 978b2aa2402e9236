// What the edit control paints: background, margin, text colours from keywords, comment
// blocks, added areas and the selection; which rows a keystroke repaints; printed pages.

#include <QFileInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <cmath>

#include "EditCtrlFixture.h"
#include "draw/QtColor.h"
#include "kit/SelectionColors.h"

namespace platform {
namespace {

using testsupport::CountPixels;

// Every colour differs from the others, so counting the pixels of one colour shows which paint
// step drew them.
constexpr ColorRef kBack = MakeColorRef(250, 240, 230);
constexpr ColorRef kText = MakeColorRef(10, 10, 10);
constexpr ColorRef kKeyword = MakeColorRef(120, 0, 170);
constexpr ColorRef kComment = MakeColorRef(0, 110, 0);
constexpr ColorRef kSpan = MakeColorRef(0, 0, 255);

class EditCtrlPaint : public EditCtrlFixture {
 protected:
  // Fixed background and text colours keep the pixel counts independent of the platform palette.
  EditCtrlPaint() {
    edit.EditBackColor = kBack;
    edit.EditTextColor = kText;
  }

  // The cells of the characters from..to-1, which must stand on one row.
  QRect Cells(int from, int to) { return testsupport::CharCells(edit, from, to); }

  // Clearing the list first means paintedRects holds only the paints that processEvents delivers
  // for updates queued since the last call.
  void ProcessPaints() {
    edit.paintedRects.clear();
    QCoreApplication::processEvents();
  }
};

TEST_F(EditCtrlPaint, TheMarginIsHiddenUntilSetAndSizedByTheDigitsOfTheLineCount) {
  Load("a");
  EXPECT_FALSE(edit.IsLineNumberMarginShown());
  EXPECT_EQ(edit.TextRect().left(), EditCtrl::SideBarWidth);

  // The font is fixed-pitch, so every digit string of one length is equally wide.
  const QFontMetrics metrics(edit.Font(), edit.viewport());
  struct Case {
    int lines;
    int digits;
  };
  // Load(n - 1 line feeds) gives n rows, so the cases need 1, 2 and 3 digits. The minimum of 5
  // pixels per digit is narrower than the digits, so the width is the measured digit string plus
  // 3.
  for (const Case c : {Case{9, 1}, Case{10, 2}, Case{100, 3}}) {
    Load(std::string(c.lines - 1, '\n'));
    edit.SetLineNumberMargin(true, 5 * c.digits);
    EXPECT_EQ(edit.LineNumberMarginWidth(),
              metrics.horizontalAdvance(QString(c.digits, QLatin1Char('7'))) + 3)
        << c.lines;
    EXPECT_EQ(edit.TextRect().left(), EditCtrl::SideBarWidth + edit.LineNumberMarginWidth());
  }
  // A minimum wider than the digits wins.
  edit.SetLineNumberMargin(true, 200);
  EXPECT_EQ(edit.LineNumberMarginWidth(), 200);
  // Hiding the margin puts the text back against the side bar, even though a minimum is still set.
  edit.SetLineNumberMargin(false, 200);
  EXPECT_EQ(edit.TextRect().left(), EditCtrl::SideBarWidth);
}

TEST_F(EditCtrlPaint, TheMarginGrowsWithTheLineCountAndShowsItsColour) {
  // Nine empty rows with the caret at offset 8, the last row's start. Enter makes ten rows, which
  // needs two digits, so the margin widens.
  Load(std::string(8, '\n'), 8);
  edit.LineNumberBackColor = MakeColorRef(200, 200, 0);
  edit.SetLineNumberMargin(true, 5);
  const int nineLines = edit.LineNumberMarginWidth();
  Key(Qt::Key_Return);
  EXPECT_GT(edit.LineNumberMarginWidth(), nineLines);
  const QImage image = Render();
  EXPECT_GT(CountPixels(image, QRect(EditCtrl::SideBarWidth, 0, edit.LineNumberMarginWidth(), 10),
                        MakeColorRef(200, 200, 0)),
            0);
}

TEST_F(EditCtrlPaint, AnEmptyTextPaintsOnlyTheBackground) {
  Load("");
  // Without focus there is no caret, so the text area holds nothing but the background.
  edit.clearFocus();  // no caret
  edit.paintTextAreaCalls = 0;
  const QImage image = Render();
  // With no text, PaintTextArea is not called at all; a single character makes it run once.
  EXPECT_EQ(edit.paintTextAreaCalls, 0);
  const QRect text = edit.TextRect();
  EXPECT_EQ(CountPixels(image, text, kBack), text.width() * text.height());

  Load("x");
  Render();
  EXPECT_EQ(edit.paintTextAreaCalls, 1);
}

TEST_F(EditCtrlPaint, KeywordsAreColouredOnlyAsWholeWords) {
  edit.AddKeywordColor("END", kKeyword, kDefaultColor, true);
  // Offsets: "END" is 0..2; "ENDING end" is 6..15 and neither word matches as a whole; "END|" is
  // 17..20.
  Load("END x\nENDING end\nEND|");
  edit.clearFocus();
  const QImage image = Render();
  EXPECT_GT(CountPixels(image, Cells(0, 3), kKeyword), 0);
  EXPECT_EQ(CountPixels(image, Cells(6, 16), kKeyword), 0);
  EXPECT_EQ(CountPixels(image, Cells(17, 21), kKeyword), 0);  // "|" is part of the word
  EXPECT_GT(CountPixels(image, Cells(4, 5), kText), 0);
}

// The widths of the line numbers are measured once per font: another font measures them anew.
TEST_F(EditCtrlPaint, TheMarginFollowsAChangeOfTheFont) {
  // A hundred rows need three digits, and the minimum of 0 leaves the width to the digit
  // measurement alone.
  Load(std::string(99, '\n'));
  edit.SetLineNumberMargin(true, 0);
  QFont large = edit.Font();
  // Tripling the pixel size makes any width kept from the old font clearly wrong.
  large.setPixelSize(3 * QFontMetrics(large, edit.viewport()).height());
  edit.SetFont(large);
  const QFontMetrics metrics(edit.Font(), edit.viewport());
  EXPECT_EQ(edit.LineNumberMarginWidth(),
            metrics.horizontalAdvance(QString(3, QLatin1Char('7'))) + 3);
}

TEST_F(EditCtrlPaint, ACommentOpenedAboveTheFirstVisibleRowColoursDownToItsEnd) {
  edit.AddColorBlock("/*", "*/", true, kComment, kDefaultColor, false);
  std::string text = "/* open\n";
  for (int row = 0; row < 60; ++row) text += "inside\n";
  text += "end */ after\n";
  for (int row = 0; row < 60; ++row) text += "plain\n";
  Load(text);
  // The comment opens on row 0 and closes on row 61, so scrolling to 55 puts the first visible row
  // 55 rows inside it.
  edit.SetScrollOffsetVert(55);
  ASSERT_EQ(edit.ScrollOffsetVert(), 55);
  const QImage image = Render();
  const int firstVisible = edit.TopVisibleOffset();
  EXPECT_GT(CountPixels(image, Cells(firstVisible, firstVisible + 6), kComment), 0);
  const int closing = static_cast<int>(text.find("end */"));
  EXPECT_GT(CountPixels(image, Cells(closing, closing + 6), kComment), 0);
  EXPECT_EQ(CountPixels(image, Cells(closing + 7, closing + 12), kComment), 0);
  EXPECT_GT(CountPixels(image, Cells(closing + 7, closing + 12), kText), 0);
}

// The line comments above the view end where a reading may resume; an edit above them that
// opens a block comment, and its undo, must still change the colour of the first visible row.
TEST_F(EditCtrlPaint, AnEditAboveTheViewAndItsUndoRecolourTheFirstVisibleRow) {
  edit.AddColorBlock("//", "", false, kComment, kDefaultColor, false);
  edit.AddColorBlock("/*", "*/", true, kComment, kDefaultColor, false);
  std::string text = "head\n";
  for (int row = 0; row < 40; ++row) text += "code // note\n";
  for (int row = 0; row < 40; ++row) text += "plain\n";
  text += "*/ after\n";
  Load(text);
  const auto firstRowColoured = [&](ColorRef color) {
    edit.SetScrollOffsetVert(60);
    const int top = edit.TopVisibleOffset();
    return CountPixels(Render(), Cells(top, top + 5), color) > 0;
  };
  ASSERT_TRUE(firstRowColoured(kText));
  edit.InsertText("/*", 2);
  EXPECT_TRUE(firstRowColoured(kComment));
  ASSERT_TRUE(edit.Undo());
  EXPECT_TRUE(firstRowColoured(kText));
  EXPECT_FALSE(firstRowColoured(kComment));
}

// Adds one area over every "x" run, as a span list would.
class AreaEditCtrl : public RecordingEditCtrl {
 public:
  // Appended after the control's own areas on every paint. paintedRange keeps the first and last
  // offsets of the most recent request.
  std::vector<ColorArea> extra;
  std::pair<int, int> paintedRange{-1, -1};

 protected:
  void AppendColorAreas(std::vector<ColorArea>& areas, int first, int last) override {
    paintedRange = {first, last};
    areas.insert(areas.end(), extra.begin(), extra.end());
  }
};

TEST_F(EditCtrlPaint, AddedAreasComeAfterTheCommentAreasAndEarlierAreasWin) {
  AreaEditCtrl areaEdit;
  // The separate control gets the fixture's font and size, so its cell geometry matches.
  areaEdit.SetFont(edit.Font());
  areaEdit.resize(edit.size());
  areaEdit.EditBackColor = kBack;
  areaEdit.EditTextColor = kText;
  areaEdit.AddColorBlock("//", "", false, kComment, kDefaultColor, false);
  areaEdit.SetText("span // comment\nnext");
  const ColorRef inner = MakeColorRef(255, 0, 0);
  // The inner area colours cells 0 and 1 but not 2, so an area's second field is its last offset,
  // inclusive; 0..19 spans the whole 20-character text. The comment area at 5..14 comes from the
  // control before the added ones, so it wins over the span there.
  areaEdit.extra = {{0, 1, inner, kDefaultColor}, {0, 19, kSpan, kDefaultColor}};
  const QImage image = testsupport::RenderWidget(areaEdit);
  const auto cells = [&](int from, int to) { return testsupport::CharCells(areaEdit, from, to); };
  EXPECT_GT(CountPixels(image, cells(0, 2), inner), 0);  // the inner area listed first
  EXPECT_EQ(CountPixels(image, cells(2, 4), inner), 0);
  EXPECT_GT(CountPixels(image, cells(2, 4), kSpan), 0);
  EXPECT_GT(CountPixels(image, cells(5, 15), kComment), 0);  // the comment inside the span
  EXPECT_EQ(CountPixels(image, cells(5, 15), kSpan), 0);
  EXPECT_GT(CountPixels(image, cells(16, 20), kSpan), 0);
  EXPECT_EQ(areaEdit.paintedRange, std::make_pair(0, 19));
}

TEST_F(EditCtrlPaint, TabsLineUpWhateverRunTheyFallIn) {
  edit.AddKeywordColor("ab", kKeyword, kDefaultColor, true);
  // The keyword splits row 0 into a coloured run and a plain run, yet the "X" after each tab must
  // start at the same x.
  Load("ab\tX\ncd\tX\n\tX");  // the first row is two runs, the others one
  edit.clearFocus();
  const QImage image = Render();
  const auto leftmostInk = [&](int row) {
    const int top = row * edit.LineHeight();
    // From half a character left of the tab stop, past the text before the tab.
    const int from = edit.TextRect().left() + 1 + edit.TabStopWidth() - edit.TabStopWidth() / 8;
    // Scans columns left to right and returns the first x whose row band holds any pixel that is
    // not background; -1 if there is none.
    for (int x = from; x < image.width(); ++x) {
      for (int y = top; y < top + edit.LineHeight(); ++y) {
        if (FromQColor(image.pixelColor(x, y)) != kBack) return x;
      }
    }
    return -1;
  };
  ASSERT_GT(leftmostInk(0), 0);
  EXPECT_EQ(leftmostInk(0), leftmostInk(1));
  EXPECT_EQ(leftmostInk(0), leftmostInk(2));
  // The caret stands where the characters are drawn (antialiasing may ink a pixel before).
  EXPECT_EQ(edit.PointFromOffset(3).x(), edit.TextRect().left() + 1 + edit.TabStopWidth());
  EXPECT_NEAR(edit.PointFromOffset(3).x(), leftmostInk(0), 2);
}

TEST_F(EditCtrlPaint, TheFontSetsRowHeightCharacterWidthAndTabStops) {
  // This font's space advance is fractional, as the next check asserts.
  const QFont font(QStringLiteral("Courier New"), 14);
  edit.setFont(font);  // as a window would give it
  const QFontMetrics metrics(font, edit.viewport());
  EXPECT_EQ(edit.LineHeight(), metrics.height() + 1);
  EXPECT_EQ(edit.MaxCharWidth(), metrics.maxWidth());
  // A column is the font's advance (11.39 pixels here) rounded to whole pixels, and a tab stop
  // four columns, so tab stops never fall between columns.
  const QFontMetricsF exact(font, edit.viewport());
  EXPECT_NE(exact.horizontalAdvance(QLatin1Char(' ')),
            std::round(exact.horizontalAdvance(QLatin1Char(' '))));
  EXPECT_EQ(edit.CellWidth(), qRound(exact.horizontalAdvance(QLatin1Char(' '))));
  // With an advance of 11.39 a column rounds to 11 pixels, so a tab stop is 44.
  EXPECT_EQ(edit.TabStopWidth(), 4 * edit.CellWidth());
  EXPECT_TRUE(QFontInfo(edit.Font()).fixedPitch());
}

TEST_F(EditCtrlPaint, SelectedTextAndLineFeedsShowTheSelectionColours) {
  Load("ab\ncd\nef");
  // This selects "b" at 1, the line feed at 2 and "c" at 3; "d" at 4 stays unselected.
  edit.SetSel(1, 4);
  ASSERT_TRUE(edit.hasFocus());
  QImage image = Render();
  const ColorRef selBack = edit.SelBackColor();
  EXPECT_GT(CountPixels(image, Cells(1, 2), selBack), 0);
  EXPECT_EQ(CountPixels(image, Cells(0, 1), selBack), 0);
  // The selected line feed: a block one blank wide after the row's text.
  const QRect afterRow(edit.PointFromOffset(2), QSize(4, edit.LineHeight() - 2));
  // Every pixel of the four-pixel block after "ab" must be the selection colour.
  EXPECT_EQ(CountPixels(image, afterRow, selBack), afterRow.width() * afterRow.height());
  EXPECT_GT(CountPixels(image, Cells(3, 4), selBack), 0);
  EXPECT_EQ(CountPixels(image, Cells(4, 5), selBack), 0);  // the larger offset is not selected

  // Losing focus switches the selection to the inactive background.
  edit.clearFocus();
  image = Render();
  EXPECT_EQ(CountPixels(image, Cells(1, 2), selBack), 0);
  EXPECT_GT(CountPixels(image, Cells(1, 2), edit.InactiveSelBackColor()), 0);
}

TEST_F(EditCtrlPaint, InactiveSelectionColoursAreDerivedFromTheActiveOnes) {
  struct Case {
    ColorRef active;
    ColorRef inactiveBack;
  };
  // Grey 128 becomes 141, about a tenth lighter; black and white stay unchanged.
  const Case backs[] = {
      {MakeColorRef(128, 128, 128), MakeColorRef(141, 141, 141)},  // grey: lightness only
      {MakeColorRef(255, 0, 0), MakeColorRef(255, 26, 26)},        // saturation capped at 1
      {MakeColorRef(0, 0, 0), MakeColorRef(0, 0, 0)},
      {MakeColorRef(255, 255, 255), MakeColorRef(255, 255, 255)},
  };
  for (const Case& c : backs) EXPECT_EQ(InactiveSelectionBackColor(c.active), c.inactiveBack);
  // These values fit each channel scaled by 1.1, truncated and capped at 255: 250 gives 255, 9
  // stays 9, and 10 becomes 11.
  EXPECT_EQ(InactiveSelectionTextColor(MakeColorRef(200, 100, 250)), MakeColorRef(220, 110, 255));
  EXPECT_EQ(InactiveSelectionTextColor(MakeColorRef(9, 10, 0)), MakeColorRef(9, 11, 0));

  QPalette palette = edit.palette();
  // The control's selection colours follow the palette's active highlight, and the inactive ones
  // are derived from it.
  palette.setColor(QPalette::Active, QPalette::Highlight, QColor(255, 0, 0));
  palette.setColor(QPalette::Active, QPalette::HighlightedText, QColor(200, 100, 250));
  edit.setPalette(palette);
  EXPECT_EQ(edit.SelBackColor(), MakeColorRef(255, 0, 0));
  EXPECT_EQ(edit.InactiveSelBackColor(), MakeColorRef(255, 26, 26));
  EXPECT_EQ(edit.InactiveSelTextColor(), MakeColorRef(220, 110, 255));
}

TEST_F(EditCtrlPaint, TypingRepaintsTheCaretRowUnlessACommentDelimiterIsNear) {
  // The window must be exposed, or the queued updates never become paint events.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
  // The caret goes to offset 16, inside row 1, "second row".
  Load("first row\nsecond row\nthird row", 16);
  ProcessPaints();
  Type(QStringLiteral("x"));
  ProcessPaints();
  ASSERT_FALSE(edit.paintedRects.empty());
  // Row 1's band in the text area; every repainted rectangle must lie inside it.
  const QRect caretRow(edit.TextRect().left(), edit.LineHeight(), edit.TextRect().width(),
                       edit.LineHeight());
  for (const QRect& rect : edit.paintedRects) EXPECT_TRUE(caretRow.contains(rect)) << rect.y();

  // Two slashes form a comment delimiter, which can recolour the rows below, so the whole viewport
  // is repainted.
  Type(QStringLiteral("/"));
  Type(QStringLiteral("/"));
  ProcessPaints();
  QRegion painted;
  for (const QRect& rect : edit.paintedRects) painted += rect;
  EXPECT_TRUE(painted.contains(edit.viewport()->rect()));
}

TEST_F(EditCtrlPaint, PrintingPaintsPageByPageAndRestoresTheScreenLayout) {
  // A hundred lines, each ending in a line feed, make 101 rows, the last one empty. The selection
  // set next must not show in print.
  std::string text;
  for (int row = 1; row <= 100; ++row) text += "line " + std::to_string(row) + "\n";
  Load(text);
  edit.SelectAll();
  const QRect textRect = edit.TextRect();
  const int lineHeight = edit.LineHeight();
  const int scrolled = edit.ScrollOffsetVert();
  const int topVisible = edit.TopVisibleOffset();

  QImage page(600, 800, QImage::Format_RGB32);
  int pages = 0;
  bool more = true;
  // The cap of 20 pages ends the loop even if PrintPage never reports the last page.
  while (more && pages < 20) {
    page.fill(Qt::white);
    QPainter painter(&page);
    PaintDC dc(painter, true);
    // Pages are numbered from 1; the return value tells whether another page follows.
    more = edit.PrintPage(dc, page.rect(), ++pages);
    painter.end();
    EXPECT_GT(CountPixels(page, page.rect(), kText), 0) << pages;
    EXPECT_EQ(CountPixels(page, page.rect(), edit.SelBackColor()), 0) << pages;
  }
  QFont printerFont(edit.Font());
  // The point size is kept so the line height can be measured at the page's resolution.
  printerFont.setPointSizeF(QFontInfo(edit.Font()).pointSizeF());
  const int printerLineHeight = QFontMetrics(printerFont, &page).height() + EditCtrl::LineSpacing;
  // The formula leaves four line heights of each page free of rows; the page count is 101 rows
  // divided by rowsPerPage, rounded up.
  const int rowsPerPage = (800 - 4 * printerLineHeight) / printerLineHeight;
  EXPECT_EQ(pages, (101 + rowsPerPage - 1) / rowsPerPage);
  // Printing changes the layout only for the duration of the run: the text rectangle, line height
  // and scroll position come back as they were.
  EXPECT_EQ(edit.TextRect(), textRect);
  EXPECT_EQ(edit.LineHeight(), lineHeight);
  EXPECT_EQ(edit.ScrollOffsetVert(), scrolled);
  EXPECT_EQ(edit.TopVisibleOffset(), topVisible);
}

TEST_F(EditCtrlPaint, PagesPrintIntoAPdfFileAtThePrintersResolution) {
  std::string text;
  for (int row = 1; row <= 200; ++row) text += "production " + std::to_string(row) + "\n";
  Load(text);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("grammar.pdf"));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  // The page rectangle is in device pixels at the printer's resolution, with its origin at 0, 0.
  const QRect pageRect(QPoint(0, 0),
                       printer.pageLayout().paintRectPixels(printer.resolution()).size());
  QPainter painter(&printer);
  PaintDC dc(painter, true);
  int pages = 0;
  for (bool more = true; more && pages < 50;) {
    // A new page is started before every page but the first.
    if (pages > 0) printer.newPage();
    more = edit.PrintPage(dc, pageRect, ++pages);
  }
  painter.end();

  QFont printerFont(edit.Font());
  printerFont.setPointSizeF(QFontInfo(edit.Font()).pointSizeF());
  const int lineHeight = QFontMetrics(printerFont, &printer).height() + EditCtrl::LineSpacing;
  const int rowsPerPage = (pageRect.height() - 4 * lineHeight) / lineHeight;
  // 200 lines plus the empty last row give 201 rows.
  EXPECT_EQ(pages, (201 + rowsPerPage - 1) / rowsPerPage);
  // A file of more than 1000 bytes shows that pages were written.
  EXPECT_GT(QFileInfo(path).size(), 1000);
}

}  // namespace
}  // namespace platform
