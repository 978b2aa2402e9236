#include "PrintPreviewPane.h"

#include <QPrintPreviewWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "PrintInfo.h"
#include "View.h"

namespace platform {

PrintPreviewPane::PrintPreviewPane(View* view, QPrinter* printer, int pagesShown, QWidget* parent)
    : QWidget(parent), view_(view) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  bar_ = new QToolBar(this);
  preview_ = new QPrintPreviewWidget(printer, this);
  layout->addWidget(bar_);
  layout->addWidget(preview_, 1);

  print_ = bar_->addAction(tr("&Print..."), this, &PrintPreviewPane::printRequested);
  next_ = bar_->addAction(tr("&Next Page"), this,
                          [this] { preview_->setCurrentPage(preview_->currentPage() + 1); });
  prev_ = bar_->addAction(tr("Pre&v Page"), this,
                          [this] { preview_->setCurrentPage(preview_->currentPage() - 1); });
  pages_ = bar_->addAction(QString(), this, [this] { SetPagesShown(3 - pagesShown_); });
  zoomIn_ = bar_->addAction(tr("Zoom &In"), this, [this] { preview_->zoomIn(); });
  zoomOut_ = bar_->addAction(tr("Zoom &Out"), this, [this] { preview_->zoomOut(); });
  close_ = bar_->addAction(tr("&Close"), this, &PrintPreviewPane::closeRequested);

  // The preview's own keys, in place of the frame's accelerators while it is shown.
  close_->setShortcut(Qt::Key_Escape);
  next_->setShortcut(Qt::Key_PageDown);
  prev_->setShortcut(Qt::Key_PageUp);

  connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* target) {
    PrintInfo info;
    info.printer = target;
    info.preview = true;
    if (view_->OnPreparePrinting(info)) view_->PrintPages(info);
  });
  connect(preview_, &QPrintPreviewWidget::previewChanged, this, &PrintPreviewPane::UpdateButtons);
  SetPagesShown(pagesShown);
}

void PrintPreviewPane::SetPagesShown(int pages) {
  pagesShown_ = pages == 2 ? 2 : 1;
  preview_->setViewMode(pagesShown_ == 2 ? QPrintPreviewWidget::FacingPagesView
                                         : QPrintPreviewWidget::SinglePageView);
  preview_->fitInView();
  UpdateButtons();
}

void PrintPreviewPane::UpdateButtons() {
  // The button offers the other layout.
  pages_->setText(pagesShown_ == 2 ? tr("&One Page") : tr("&Two Page"));
  next_->setEnabled(preview_->currentPage() < preview_->pageCount());
  prev_->setEnabled(preview_->currentPage() > 1);
}

}  // namespace platform
