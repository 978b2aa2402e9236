#include "PagePreview.h"

#include <QKeyEvent>
#include <QMouseEvent>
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

int PagePreview::ReachablePages() const {
  // Where the view cannot count its pages, only those that a printed page promised.
  return pageCount_ > 0 ? pageCount_ : std::max(pagesFound_, 1);
}

int PagePreview::LastFirstPage() const { return std::max(1, ReachablePages() - SheetsShown() + 1); }

bool PagePreview::HasNextPage() const {
  return currentPage_ + SheetsShown() - 1 < ReachablePages();
}

void PagePreview::SetCurrentPage(int page) {
  currentPage_ = std::clamp(page, 1, LastFirstPage());
  if (zoom_ == Zoom::Fit) {
    settingBars_ = true;
    verticalScrollBar()->setValue(currentPage_);
    settingBars_ = false;
  }
  PagesMoved();
}

void PagePreview::SetPagesShown(int pages) {
  pagesShown_ = pages == 2 ? 2 : 1;
  UpdateScrollBars();
  SetCurrentPage(currentPage_);
}

void PagePreview::SetZoom(Zoom zoom) {
  // At the fit zoom the vertical bar holds pages, not a place on the sheet.
  const bool fitted = zoom_ == Zoom::Fit;
  const double across = fitted ? 0.5 : MiddleFraction(horizontalScrollBar());
  const double down = fitted ? 0.5 : MiddleFraction(verticalScrollBar());
  zoom_ = zoom;
  UpdateScrollBars();
  if (zoom_ != Zoom::Fit) {
    SetMiddleFraction(horizontalScrollBar(), across);
    SetMiddleFraction(verticalScrollBar(), down);
  }
  SetCurrentPage(currentPage_);
}

void PagePreview::ZoomAt(QPoint point) {
  int slot = 0;
  while (slot < SheetsShown() && !SheetRect(slot).contains(point)) ++slot;
  if (slot == SheetsShown() || !PageExists(currentPage_ + slot)) return;
  if (zoom_ == Zoom::Actual) {
    SetZoom(Zoom::Fit);
    return;
  }
  const QRectF sheet = SheetRect(slot);
  const QPointF fraction((point.x() - sheet.left()) / sheet.width(),
                         (point.y() - sheet.top()) / sheet.height());
  // Zoomed in, the page clicked is the one shown.
  currentPage_ += slot;
  zoom_ = zoom_ == Zoom::Fit ? Zoom::Middle : Zoom::Actual;
  UpdateScrollBars();
  ScrollSheetPointTo(fraction, point);
  SetCurrentPage(currentPage_);
}

void PagePreview::ScrollSheetPointTo(QPointF fraction, QPointF point) {
  // Scrolled, the sheet's corner lies a margin from the content's, which is the scroll bars'
  // values up and to the left of the viewport's.
  const QSize sheet = SheetSize();
  horizontalScrollBar()->setValue(qRound(kMargin + fraction.x() * sheet.width() - point.x()));
  verticalScrollBar()->setValue(qRound(kMargin + fraction.y() * sheet.height() - point.y()));
}

qreal PagePreview::Scale() const {
  // Fitted to the whole area but for the page bar, which is shown or not by the number of
  // pages: so neither that bar nor the viewport's size of the moment changes the fit, and the
  // fitted sheets never need another scroll bar.
  const int sheets = SheetsShown();
  const QSize room = maximumViewportSize() - QSize(verticalScrollBar()->sizeHint().width(), 0) -
                     QSize(sheets * kMargin + kMargin + kShadow, 2 * kMargin + kShadow);
  const qreal fit = std::max(qreal(0.01), std::min(qreal(room.width()) / (sheets * paper_.width()),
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
  return QSize(SheetsShown() * (sheet.width() + kMargin) + kMargin + kShadow,
               sheet.height() + 2 * kMargin + kShadow);
}

QSize PagePreview::PortSize() const {
  QSize port = maximumViewportSize();
  const int barWidth = verticalScrollBar()->sizeHint().width();
  const int barHeight = horizontalScrollBar()->sizeHint().height();
  if (zoom_ == Zoom::Fit) {
    if (LastFirstPage() > 1) port.rwidth() -= barWidth;
    return port;
  }
  const QSize content = ContentSize();
  bool across = content.width() > port.width();
  bool down = content.height() > port.height();
  // The bar of one direction takes room from the other, which may then need its own.
  down = down || (across && content.height() > port.height() - barHeight);
  across = across || (down && content.width() > port.width() - barWidth);
  return port - QSize(down ? barWidth : 0, across ? barHeight : 0);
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
  // The bars are shown where their range is not empty: the ranges are those of the viewport
  // that showing them leaves.
  settingBars_ = true;
  QScrollBar* across = horizontalScrollBar();
  QScrollBar* down = verticalScrollBar();
  if (zoom_ == Zoom::Fit) {
    across->setRange(0, 0);
    down->setRange(1, LastFirstPage());
    down->setPageStep(pagesShown_);
    down->setSingleStep(1);
    down->setValue(currentPage_);
  } else {
    const QSize content = ContentSize();
    const QSize port = PortSize();
    across->setRange(0, std::max(0, content.width() - port.width()));
    across->setPageStep(port.width());
    across->setSingleStep(kMargin * 2);
    down->setRange(0, std::max(0, content.height() - port.height()));
    down->setPageStep(port.height());
    down->setSingleStep(kMargin * 2);
  }
  settingBars_ = false;
}

QImage PagePreview::SheetImage(int slot) {
  const int page = currentPage_ + slot;
  if (slot < 0 || slot >= SheetsShown() || !PageExists(page)) return {};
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
    if (lastPageFound_ || pagesFound_ != found) {
      UpdateScrollBars();
      emit pagesChanged();
    }
  }
  return image;
}

void PagePreview::PagesMoved() {
  std::erase_if(sheets_, [this](const Sheet& sheet) {
    return sheet.page < currentPage_ || sheet.page >= currentPage_ + SheetsShown();
  });
  viewport()->update();
  emit pagesChanged();
}

void PagePreview::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.fillRect(event->rect(), palette().color(QPalette::Dark));
  for (int slot = 0; slot < SheetsShown(); ++slot) {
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

void PagePreview::keyPressEvent(QKeyEvent* event) {
  // Home and End go to the first and last page; zoomed in, without Ctrl, to the top and the
  // bottom of the sheet. The other keys move the scroll bars, which hold the pages at the fit.
  const bool home = event->key() == Qt::Key_Home;
  const Qt::KeyboardModifiers others =
      event->modifiers() & ~(Qt::ControlModifier | Qt::KeypadModifier);
  if ((!home && event->key() != Qt::Key_End) || others != Qt::NoModifier) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  if (zoom_ == Zoom::Fit || event->modifiers() & Qt::ControlModifier) {
    SetCurrentPage(home ? 1 : LastFirstPage());
  } else {
    verticalScrollBar()->triggerAction(home ? QAbstractSlider::SliderToMinimum
                                            : QAbstractSlider::SliderToMaximum);
  }
  event->accept();
}

void PagePreview::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mousePressEvent(event);
    return;
  }
  ZoomAt(event->position().toPoint());
  event->accept();
}

void PagePreview::mouseDoubleClickEvent(QMouseEvent* event) {
  // Each click zooms, the second of two quick ones too.
  mousePressEvent(event);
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

void PagePreview::scrollContentsBy(int, int dy) {
  // At the fit zoom a move of the vertical bar by the user turns the pages.
  if (zoom_ == Zoom::Fit && dy != 0 && !settingBars_) {
    SetCurrentPage(verticalScrollBar()->value());
    return;
  }
  viewport()->update();
}

}  // namespace platform
