// Every character stands in its column's cell: the painted glyphs, the caret, the column that a
// line and column display shows, mouse hits and printed pages agree on the column of every
// character, also at font sizes whose character advance is no whole number of pixels.

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <string>
#include <string_view>
#include <vector>

#include "EditCtrlDriving.h"
#include "EditCtrlPixels.h"
#include "draw/PaintDC.h"
#include "draw/QtColor.h"
#include "kit/EditCtrl.h"

namespace platform {
namespace {

constexpr ColorRef kBack = MakeColorRef(255, 255, 255);
constexpr ColorRef kText = MakeColorRef(0, 0, 0);
constexpr ColorRef kKeyword = MakeColorRef(120, 0, 170);
constexpr ColorRef kComment = MakeColorRef(0, 110, 0);
constexpr ColorRef kSpan = MakeColorRef(0, 0, 255);

// Rows that change colour, tab and stop in every way a grammar does: the row, tabs
// standing on a stop and between stops, after runs of each colour, inside a comment, a selected
// stretch, and a long row over which rounding would add up.
const std::vector<std::string> kRows = {
    "  IGNORE\tx",
    " IGNORE\tx",
    "   IGNORE\tx",
    "abcdefgh\tx",
    "\tx",
    "a\tx",
    "abc\tx",
    "abcd\tx",
    "a\t\tx",
    "END\tEND\t\tEND x",
    "/* c */\tx\t// d\te",
    "12\tab34\t5\tx",
    "sel\tected text\tx",
    "q IGNORE w END e 1 r /*c*/ t 22 y",
    "wxyzwxyzwxyzwxyzwxyzwxyzwxyzwxyzwxyzwxyzwxyzwxyzwxyzwxyzwxyz\tx",
};
// "sel\tected text\tx", selected from its "l" up to the "x" of "text".
constexpr int kSelectedRow = 12;

std::string JoinedRows() {
  std::string text;
  for (const std::string& row : kRows) text += row + "\n";
  return text;
}

// Colours every run of digits as a span would.
class SpanEditCtrl : public EditCtrl {
 public:
  explicit SpanEditCtrl(const std::string& text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
      if (!std::isdigit(static_cast<unsigned char>(text[at]))) continue;
      std::size_t end = at;
      while (end + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[end + 1]))) {
        ++end;
      }
      spans_.push_back({static_cast<int>(at), static_cast<int>(end), kSpan, kDefaultColor});
      at = end;
    }
  }

 protected:
  void AppendColorAreas(std::vector<ColorArea>& areas, int, int) override {
    areas.insert(areas.end(), spans_.begin(), spans_.end());
  }

 private:
  std::vector<ColorArea> spans_;
};

// A pixel size of the font, drawn crisp (every glyph pixel in the text colour) or antialiased
// as on most screens.
struct Size {
  int pixels;
  bool antialiased = false;
};

class EditCtrlCells : public testing::TestWithParam<Size> {
 protected:
  EditCtrlCells() : text(JoinedRows()), edit(text) {
    font.setPixelSize(GetParam().pixels);
    if (!GetParam().antialiased) font.setStyleStrategy(QFont::NoAntialias);
    edit.SetFont(font);
    edit.EditBackColor = kBack;
    edit.EditTextColor = kText;
    edit.AddColorBlock("//", "", false, kComment, kDefaultColor, false);
    edit.AddColorBlock("/*", "*/", true, kComment, kDefaultColor, false);
    for (const char* keyword : {"IGNORE", "END"}) {
      edit.AddKeywordColor(keyword, kKeyword, kDefaultColor, true);
    }
    testsupport::ShowFocused(edit, QSize(900, 24 * static_cast<int>(kRows.size())));
    edit.SetText(text);
    const int selected = edit.RowStartOffset(kSelectedRow);
    edit.SetSel(selected + 2, selected + 12);
    edit.clearFocus();  // no caret; the inactive selection colours
  }

  // The cell width that the font's advance rounds to on the device.
  static int CellWidthOn(const QFont& font, const QPaintDevice* device) {
    return qRound(QFontMetricsF(font, device).horizontalAdvance(QLatin1Char(' ')));
  }

  struct Layout {
    int origin;  // x of column 0
    int top;     // y of row 0
    int lineHeight;
    int cell;
    int visibleLeft = 0;  // cells left of it are scrolled out of the text area
  };

  // Checks that every character of every row is inked inside its own cells and every blank and
  // tab leaves its cells empty. Tabs run to the next multiple of four columns.
  void ExpectGlyphsInTheirCells(const QImage& image, const Layout& layout, bool printed) {
    for (int row = 0; row < static_cast<int>(kRows.size()); ++row) {
      const std::string& line = kRows[row];
      const int rowStart = edit.RowStartOffset(row);
      const int top = layout.top + row * layout.lineHeight;
      int column = 0;
      for (int at = 0; at < static_cast<int>(line.size()); ++at) {
        const char c = line[at];
        const int next = c == '\t' ? (column / 4 + 1) * 4 : column + 1;
        const ColorRef back =
            !printed && edit.IsOffsetSelected(rowStart + at) ? edit.InactiveSelBackColor() : kBack;
        for (int cell = column; cell < next; ++cell) {
          // A cell's interior: antialiasing or a glyph's overhang may reach its edges.
          const QRect interior(layout.origin + cell * layout.cell + 1, top, layout.cell - 2,
                               layout.lineHeight - 1);
          if (interior.left() < layout.visibleLeft) continue;
          const int ink = interior.width() * interior.height() -
                          testsupport::CountPixels(image, interior, back);
          if (c == ' ' || c == '\t') {
            EXPECT_EQ(ink, 0) << "row " << row << " \"" << line << "\": ink in blank column "
                              << cell;
          } else {
            EXPECT_GT(ink, 0) << "row " << row << " \"" << line << "\": no '" << c << "' in column "
                              << cell;
          }
        }
        column = next;
      }
    }
  }

  QFont font{QStringLiteral("Liberation Mono")};
  std::string text;
  SpanEditCtrl edit;
};

TEST_P(EditCtrlCells, GlyphsCaretColumnAndHitsAgreeOnEveryColumn) {
  const int cell = CellWidthOn(font, edit.viewport());
  const Layout layout{edit.TextRect().left() + 1, edit.TextRect().top(), edit.LineHeight(), cell};
  ExpectGlyphsInTheirCells(testsupport::RenderWidget(edit), layout, false);
  {
    SCOPED_TRACE("scrolled right by three units");
    edit.SetScrollOffsetHorz(3);
    Layout scrolled = layout;
    scrolled.origin -= 3 * edit.MaxCharWidth();
    scrolled.visibleLeft = edit.TextRect().left();
    ExpectGlyphsInTheirCells(testsupport::RenderWidget(edit), scrolled, false);
    EXPECT_EQ(edit.PointFromOffset(edit.RowStartOffset(0) + 9).x(), scrolled.origin + 12 * cell);
    edit.SetScrollOffsetHorz(0);
  }

  for (int row = 0; row < static_cast<int>(kRows.size()); ++row) {
    const std::string& line = kRows[row];
    const int rowStart = edit.RowStartOffset(row);
    const int middleY = layout.top + row * layout.lineHeight + layout.lineHeight / 2;
    int column = 0;
    for (int at = 0; at <= static_cast<int>(line.size()); ++at) {
      const int offset = rowStart + at;
      const int x = layout.origin + column * cell;
      EXPECT_EQ(edit.PointFromOffset(offset).x(), x) << "row " << row << " at " << at;
      edit.MoveCaretToOffset(offset);
      EXPECT_EQ(edit.CaretColumn(), column) << "row " << row << " at " << at;
      if (at == static_cast<int>(line.size())) break;
      EXPECT_EQ(edit.OffsetFromPoint(QPoint(x + cell / 2, middleY)), offset)
          << "row " << row << " at " << at;
      column = line[at] == '\t' ? (column / 4 + 1) * 4 : column + 1;
    }
  }
}

TEST_P(EditCtrlCells, PrintedGlyphsStandInTheirColumnsCells) {
  QImage page(1000, 1400, QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    QPainter painter(&page);
    PaintDC dc(painter, true);
    edit.PrintPage(dc, page.rect(), 1);
  }
  // The printer's font: the control's at the page's resolution, the page's text area two rows
  // in from every side.
  QFont printerFont(edit.Font());
  printerFont.setPointSizeF(QFontInfo(edit.Font()).pointSizeF());
  const int lineHeight = QFontMetrics(printerFont, &page).height() + EditCtrl::LineSpacing;
  const Layout layout{2 * lineHeight, 2 * lineHeight - 1, lineHeight,
                      CellWidthOn(printerFont, &page)};
  ExpectGlyphsInTheirCells(page, layout, true);
}

// Advances of 6.59, 7.19, 7.80, 9.00, 9.59, 10.19 and 11.39 pixels.
INSTANTIATE_TEST_SUITE_P(FontSizes, EditCtrlCells,
                         testing::Values(Size{11}, Size{12}, Size{13}, Size{15}, Size{16}, Size{17},
                                         Size{19}, Size{12, true}, Size{17, true}),
                         [](const auto& info) {
                           return std::to_string(info.param.pixels) + "px" +
                                  (info.param.antialiased ? "Antialiased" : "");
                         });

}  // namespace
}  // namespace platform
