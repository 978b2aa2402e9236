#include "PagePreview.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "PrintInfo.h"
#include "View.h"
#include "draw/PaintDC.h"

namespace platform {
namespace {

// Room around and between the sheets, and the depth of their shadow, in screen pixels.
constexpr int kMargin = 12;
constexpr int kShadow = 3;
constexpr qreal kMetersPerInch = 0.0254;
// One notch of a mouse wheel.
constexpr int kWheelStep = 120;

// Keeps the point of the scroll bar's range that was at the middle of the view there.
double MiddleFraction(const QScrollBar* bar) {
  const int span = bar->maximum() + bar->pageStep();
  return span > 0 ? (bar->value() + bar->pageStep() / 2.0) / span : 0.5;
}

void SetMiddleFraction(QScrollBar* bar, double fraction) {
  const int span = bar->maximum() + bar->pageStep();
  bar->setValue(static_cast<int>(fraction * span - bar->pageStep() / 2.0));
}

}  // namespace

PagePreview::PagePreview(View* view, QPrinter* printer, QWidget* parent)
    : QAbstractScrollArea(parent), view_(view), printer_(printer),
      resolution_(printer->resolution()),
      paper_(printer->pageLayout().fullRectPixels(resolution_).size()),
      printable_(PrintableArea(*printer)) {
  PrintInfo info;
  info.printer = printer_;
  info.preview = true;
  info.pageRect = QRect(QPoint(0, 0), printable_.size());
  pageCount_ = std::max(0, view_->CountPrintPages(info));
  setFocusPolicy(Qt::StrongFocus);
  UpdateScrollBars();
}

bool PagePreview::PageExists(int page) const {
  if (page < 1) return false;
  if (pageCount_ > 0) return page <= pageCount_;
  return !lastPageFound_ || page <= pagesFound_;
}

bool PagePreview::HasNextPage() const {
  const int reachable = pageCount_ > 0 ? pageCount_ : pagesFound_;
  return currentPage_ + pagesShown_ - 1 < reachable;
}

void PagePreview::SetCurrentPage(int page) {
  // Where the view cannot count its pages, only those that a printed page promised are
  // reachable.
  const int reachable = pageCount_ > 0 ? pageCount_ : std::max(pagesFound_, 1);
  currentPage_ = std::clamp(page, 1, std::max(1, reachable - pagesShown_ + 1));
  PagesMoved();
}

void PagePreview::SetPagesShown(int pages) {
  pagesShown_ = pages == 2 ? 2 : 1;
  UpdateScrollBars();
  SetCurrentPage(currentPage_);
}

void PagePreview::SetZoom(Zoom zoom) {
  const double across = MiddleFraction(horizontalScrollBar());
  const double down = MiddleFraction(verticalScrollBar());
  zoom_ = zoom;
  UpdateScrollBars();
  SetMiddleFraction(horizontalScrollBar(), across);
  SetMiddleFraction(verticalScrollBar(), down);
  PagesMoved();
}

qreal PagePreview::Scale() const {
  // Fitted to the whole area, so showing the scroll bars never changes the scale.
  const QSize room = maximumViewportSize() -
                     QSize(pagesShown_ * kMargin + kMargin + kShadow, 2 * kMargin + kShadow);
  const qreal fit =
      std::max(qreal(0.01), std::min(qreal(room.width()) / (pagesShown_ * paper_.width()),
                                     qreal(room.height()) / paper_.height()));
  const qreal actual = std::max(fit, qreal(logicalDpiX()) / resolution_);
  switch (zoom_) {
    case Zoom::Fit: return fit;
    case Zoom::Middle: return (fit + actual) / 2;
    case Zoom::Actual: return actual;
  }
  return fit;
}

QSize PagePreview::SheetSize() const {
  // Rounded down, so that fitted sheets never outgrow the window by a pixel.
  const qreal scale = Scale();
  return QSize(std::max(1, static_cast<int>(paper_.width() * scale)),
               std::max(1, static_cast<int>(paper_.height() * scale)));
}

QSize PagePreview::ContentSize() const {
  const QSize sheet = SheetSize();
  return QSize(pagesShown_ * (sheet.width() + kMargin) + kMargin + kShadow,
               sheet.height() + 2 * kMargin + kShadow);
}

QRect PagePreview::SheetRect(int slot) const {
  const QSize sheet = SheetSize();
  const QSize content = ContentSize();
  const QSize port = viewport()->size();
  // Centred while it fits, else where the scroll bars have moved it.
  const int left = content.width() <= port.width() ? (port.width() - content.width()) / 2
                                                   : -horizontalScrollBar()->value();
  const int top = content.height() <= port.height() ? (port.height() - content.height()) / 2
                                                    : -verticalScrollBar()->value();
  return QRect(QPoint(left + kMargin + slot * (sheet.width() + kMargin), top + kMargin), sheet);
}

void PagePreview::UpdateScrollBars() {
  const QSize content = ContentSize();
  const QSize port = viewport()->size();
  horizontalScrollBar()->setRange(0, std::max(0, content.width() - port.width()));
  horizontalScrollBar()->setPageStep(port.width());
  horizontalScrollBar()->setSingleStep(kMargin * 2);
  verticalScrollBar()->setRange(0, std::max(0, content.height() - port.height()));
  verticalScrollBar()->setPageStep(port.height());
  verticalScrollBar()->setSingleStep(kMargin * 2);
}

QImage PagePreview::SheetImage(int slot) {
  const int page = currentPage_ + slot;
  if (slot < 0 || slot >= pagesShown_ || !PageExists(page)) return {};
  const QSize size = SheetSize();
  const auto kept = std::ranges::find(sheets_, page, &Sheet::page);
  if (kept != sheets_.end()) {
    if (kept->size == size) return kept->image;
    sheets_.erase(kept);
  }
  QImage image = PrintPage(page, size);
  sheets_.push_back({page, size, image});
  return image;
}

QImage PagePreview::PrintPage(int page, QSize sheetSize) {
  // The sheet at the printer's resolution, so that fonts measure and cells lie as on paper,
  // scaled down to its size on the screen.
  const qreal ratio = devicePixelRatioF();
  QImage image(sheetSize * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  const int dotsPerMeter = qRound(resolution_ / kMetersPerInch);
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.fill(Qt::white);

  QPainter painter(&image);
  painter.scale(qreal(sheetSize.width()) / paper_.width(),
                qreal(sheetSize.height()) / paper_.height());
  // As on the printer: the origin at the printable area's corner, nothing drawn outside it.
  painter.translate(printable_.topLeft());
  painter.setClipRect(QRect(QPoint(0, 0), printable_.size()));
  PaintDC dc(painter, true);
  PrintInfo info;
  info.printer = printer_;
  info.preview = true;
  info.fromPage = info.toPage = info.currentPage = page;
  info.pageRect = QRect(QPoint(0, 0), printable_.size());
  view_->OnBeginPrinting(dc, info);
  const bool morePages = view_->PrintCurrentPage(dc, info);
  view_->OnEndPrinting(dc, info);
  painter.end();

  // A view that cannot count its pages tells with each page whether another follows.
  if (pageCount_ == 0 && !lastPageFound_) {
    const int found = pagesFound_;
    pagesFound_ = morePages ? std::max(pagesFound_, page + 1) : page;
    lastPageFound_ = !morePages;
    if (lastPageFound_ || pagesFound_ != found) emit pagesChanged();
  }
  return image;
}

void PagePreview::PagesMoved() {
  std::erase_if(sheets_, [this](const Sheet& sheet) {
    return sheet.page < currentPage_ || sheet.page >= currentPage_ + pagesShown_;
  });
  viewport()->update();
  emit pagesChanged();
}

void PagePreview::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.fillRect(event->rect(), palette().color(QPalette::Dark));
  for (int slot = 0; slot < pagesShown_; ++slot) {
    const QRect sheet = SheetRect(slot);
    if (!sheet.adjusted(0, 0, kShadow, kShadow).intersects(event->rect())) continue;
    const QImage image = SheetImage(slot);
    if (image.isNull()) continue;
    painter.fillRect(sheet.translated(kShadow, kShadow), palette().color(QPalette::Shadow));
    painter.drawImage(sheet.topLeft(), image);
  }
}

void PagePreview::resizeEvent(QResizeEvent* event) {
  UpdateScrollBars();
  QAbstractScrollArea::resizeEvent(event);
}

void PagePreview::wheelEvent(QWheelEvent* event) {
  // While the sheets fit the window the wheel turns the pages; zoomed in, it scrolls.
  if (zoom_ != Zoom::Fit) {
    QAbstractScrollArea::wheelEvent(event);
    return;
  }
  wheelAngle_ += event->angleDelta().y();
  for (; wheelAngle_ <= -kWheelStep; wheelAngle_ += kWheelStep)
    if (HasNextPage()) SetCurrentPage(currentPage_ + 1);
  for (; wheelAngle_ >= kWheelStep; wheelAngle_ -= kWheelStep)
    if (HasPrevPage()) SetCurrentPage(currentPage_ - 1);
  event->accept();
}

void PagePreview::scrollContentsBy(int, int) { viewport()->update(); }

}  // namespace platform
