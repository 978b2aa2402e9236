#pragma once
// The sheets of the print preview: one or two pages side by side, fitted to the window or
// zoomed up to their real size. A page is printed by the view only when its sheet comes into
// sight, with the painting of a real job: a device context at the printer's resolution on the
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
  // The number of pages: the view's count, or, where the view cannot count them, the last page
  // found so far (a printed page that said it was the last); 0 while unknown.
  int PageCount() const { return pageCount_ > 0 ? pageCount_ : lastPageFound_ ? pagesFound_ : 0; }
  bool HasNextPage() const;
  bool HasPrevPage() const { return currentPage_ > 1; }

  // 1 or 2 pages side by side.
  int PagesShown() const { return pagesShown_; }
  void SetPagesShown(int pages);

  Zoom ZoomLevel() const { return zoom_; }
  void SetZoom(Zoom zoom);
  bool CanZoomIn() const { return zoom_ != Zoom::Actual; }
  bool CanZoomOut() const { return zoom_ != Zoom::Fit; }
  // Screen pixels per printer pixel: the whole sheets in the window, their real size on the
  // screen, or half way between.
  qreal Scale() const;

  // The sheet shown in that place (0 or 1) as the preview paints it: the page printed on the
  // paper, drawn now if it was not yet. Null where no page is shown.
  QImage SheetImage(int slot);

 signals:
  // The page shown, the count of pages, the layout or the zoom changed.
  void pagesChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  struct Sheet {
    int page;
    QSize size;  // on the screen, at the zoom it was printed for
    QImage image;
  };

  bool PageExists(int page) const;
  QSize SheetSize() const;
  // Where the sheet of that place lies in the viewport.
  QRect SheetRect(int slot) const;
  QSize ContentSize() const;
  QImage PrintPage(int page, QSize sheetSize);
  // Forgets every kept page that is no longer shown, and tells of the change.
  void PagesMoved();
  void UpdateScrollBars();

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
};

}  // namespace platform
