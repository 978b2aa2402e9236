#pragma once
// The sheets of the print preview: one or two pages side by side fitted to the window, where
// the vertical scroll bar moves through the pages, or one page zoomed up to its real size,
// where the scroll bars move over the sheet; a click on a sheet zooms in at that point, and a
// click at the largest zoom fits again. A page is printed by the view only when its sheet comes
// into sight, with the painting of a real job: a device context at the printer's resolution on the
// printer's page geometry, scaled onto the screen. Only the pages shown are kept, so opening
// the preview and turning a page cost a page or two, however long the document is.

#include <QAbstractScrollArea>
#include <QImage>
#include <QRect>
#include <vector>

class QPrinter;

namespace platform {

class View;

class PagePreview : public QAbstractScrollArea {
  Q_OBJECT

 public:
  enum class Zoom { Fit, Middle, Actual };

  // The printer must be the one the view's print preparation chose, and it and the view
  // must outlive the preview.
  PagePreview(View* view, QPrinter* printer, QWidget* parent = nullptr);

  // The first page shown, from 1.
  int CurrentPage() const { return currentPage_; }
  // Shows from that page on, kept within the document.
  void SetCurrentPage(int page);
  // The last page that can be the first one shown.
  int LastFirstPage() const;
  // The number of pages: the view's count, or, where the view cannot count them, the last page
  // found so far (a printed page that said it was the last); 0 while unknown.
  int PageCount() const { return pageCount_ > 0 ? pageCount_ : lastPageFound_ ? pagesFound_ : 0; }
  bool HasNextPage() const;
  bool HasPrevPage() const { return currentPage_ > 1; }

  // 1 or 2 pages side by side at the fit zoom.
  int PagesShown() const { return pagesShown_; }
  void SetPagesShown(int pages);
  // The sheets in the window: those of the layout at the fit zoom, one while zoomed in.
  int SheetsShown() const { return zoom_ == Zoom::Fit ? pagesShown_ : 1; }

  Zoom ZoomLevel() const { return zoom_; }
  // Keeps the point in the middle of the window there.
  void SetZoom(Zoom zoom);
  // As a click there does: zooms in on the sheet under that point of the viewport, keeping the
  // point of the sheet under it; from the largest zoom back to the fit. Nothing outside a sheet.
  void ZoomAt(QPoint point);
  bool CanZoomIn() const { return zoom_ != Zoom::Actual; }
  bool CanZoomOut() const { return zoom_ != Zoom::Fit; }
  // Screen pixels per printer pixel: the whole sheets in the window, their real size on the
  // screen, or half way between.
  qreal Scale() const;

  // The sheet shown in that place (0 or 1) as the preview paints it: the page printed on the
  // paper, drawn now if it was not yet. Null where no page is shown.
  QImage SheetImage(int slot);
  // Where the sheet of that place lies in the viewport, its shadow not included.
  QRect SheetRect(int slot) const;

 signals:
  // The page shown, the count of pages, the layout or the zoom changed.
  void pagesChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  struct Sheet {
    int page;
    QSize size;  // on the screen, at the zoom it was printed for
    QImage image;
  };

  bool PageExists(int page) const;
  // The pages that can be reached: where the view cannot count them, those found so far.
  int ReachablePages() const;
  QSize SheetSize() const;
  QSize ContentSize() const;
  // The viewport's size once the scroll bars that the content needs are shown.
  QSize PortSize() const;
  QImage PrintPage(int page, QSize sheetSize);
  // Forgets every kept page that is no longer shown, and tells of the change.
  void PagesMoved();
  // At the fit zoom the vertical bar's range is the pages and its value the page shown; zoomed
  // in, the bars scroll over the sheet.
  void UpdateScrollBars();
  // Scrolls so that the point of the sheet, as fractions of its width and height, lies at that
  // point of the viewport, as far as the scroll bars go.
  void ScrollSheetPointTo(QPointF fraction, QPointF point);

  View* view_;
  QPrinter* printer_;
  int resolution_;
  QSize paper_;      // in printer pixels
  QRect printable_;  // on the paper, in printer pixels
  int pageCount_;    // 0: the view cannot count the pages
  // Where it cannot: the pages known to exist, and whether the last of them said it was the
  // document's last.
  int pagesFound_ = 0;
  bool lastPageFound_ = false;
  int currentPage_ = 1;
  int pagesShown_ = 1;
  Zoom zoom_ = Zoom::Fit;
  std::vector<Sheet> sheets_;  // the pages shown that have been printed
  int wheelAngle_ = 0;         // turned but not yet a whole notch
  // Set while the preview itself sets the scroll bars, whose moves are then not the user's.
  bool settingBars_ = false;
};

}  // namespace platform
