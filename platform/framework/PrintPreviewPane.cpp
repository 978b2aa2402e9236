#include "PrintPreviewPane.h"

#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "PagePreview.h"

namespace platform {
namespace {

PagePreview::Zoom Closer(PagePreview::Zoom zoom) {
  return zoom == PagePreview::Zoom::Fit ? PagePreview::Zoom::Middle : PagePreview::Zoom::Actual;
}

PagePreview::Zoom Farther(PagePreview::Zoom zoom) {
  return zoom == PagePreview::Zoom::Actual ? PagePreview::Zoom::Middle : PagePreview::Zoom::Fit;
}

}  // namespace

PrintPreviewPane::PrintPreviewPane(View* view, QPrinter* printer, int pagesShown, QWidget* parent)
    : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  bar_ = new QToolBar(this);
  preview_ = new PagePreview(view, printer, this);
  layout->addWidget(bar_);
  layout->addWidget(preview_, 1);
  setFocusProxy(preview_);

  print_ = AddButton(tr("&Print..."), [this] { emit printRequested(); });
  next_ = AddButton(tr("&Next Page"),
                    [this] { preview_->SetCurrentPage(preview_->CurrentPage() + 1); });
  prev_ = AddButton(tr("Pre&v Page"),
                    [this] { preview_->SetCurrentPage(preview_->CurrentPage() - 1); });
  pages_ = AddButton(QString(), [this] { SetPagesShown(3 - PagesShown()); });
  zoomIn_ = AddButton(tr("Zoom &In"), [this] { preview_->SetZoom(Closer(preview_->ZoomLevel())); });
  zoomOut_ =
      AddButton(tr("Zoom &Out"), [this] { preview_->SetZoom(Farther(preview_->ZoomLevel())); });
  close_ = AddButton(tr("&Close"), [this] { emit closeRequested(); });
  bar_->addSeparator();
  pageLabel_ = new QLabel(bar_);
  pageLabel_->setContentsMargins(6, 0, 6, 0);
  bar_->addWidget(pageLabel_);

  // The preview's own keys, in place of the frame's accelerators while it is shown.
  close_->setShortcut(Qt::Key_Escape);
  next_->setShortcut(Qt::Key_PageDown);
  prev_->setShortcut(Qt::Key_PageUp);

  connect(preview_, &PagePreview::pagesChanged, this, &PrintPreviewPane::UpdateButtons);
  SetPagesShown(pagesShown);
}

QAction* PrintPreviewPane::AddButton(const QString& caption, const std::function<void()>& command) {
  QAction* action = bar_->addAction(caption, this, command);
  // A button shows its action's icon text, which, left unset, is the text without its
  // mnemonic; set, the button reads the caption and its mnemonic presses it.
  action->setIconText(caption);
  return action;
}

int PrintPreviewPane::PagesShown() const { return preview_->PagesShown(); }

void PrintPreviewPane::SetPagesShown(int pages) {
  preview_->SetPagesShown(pages);
  UpdateButtons();
}

QString PrintPreviewPane::PageText() const {
  const int first = preview_->CurrentPage();
  const int count = preview_->PageCount();
  int last = first + preview_->SheetsShown() - 1;
  if (count > 0) last = std::min(last, count);
  const QString pages =
      last > first ? tr("Pages %1-%2").arg(first).arg(last) : tr("Page %1").arg(first);
  return count > 0 ? tr("%1 of %2").arg(pages).arg(count) : pages;
}

void PrintPreviewPane::UpdateButtons() {
  // The button offers the other layout. Zoomed in, one page is shown whatever the layout; and a
  // document of one page has no second to show, though two shown may go back to one. So
  // "&One Page" and "Zoom &Out" are never both enabled, and Alt+O presses the one that is.
  const QString pages = PagesShown() == 2 ? tr("&One Page") : tr("&Two Page");
  pages_->setText(pages);
  pages_->setIconText(pages);
  pages_->setEnabled(preview_->ZoomLevel() == PagePreview::Zoom::Fit &&
                     (preview_->PageCount() != 1 || PagesShown() == 2));
  next_->setEnabled(preview_->HasNextPage());
  prev_->setEnabled(preview_->HasPrevPage());
  zoomIn_->setEnabled(preview_->CanZoomIn());
  zoomOut_->setEnabled(preview_->CanZoomOut());
  pageLabel_->setText(PageText());
}

}  // namespace platform
