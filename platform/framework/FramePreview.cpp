// The print preview inside the frame: while it is shown, the menu bar, the accelerators and
// every bar but the status bar are put away; closing it brings back what was there.

#include <QMenuBar>
#include <QShortcut>
#include <QToolBar>

#include "App.h"
#include "ControlBars.h"
#include "FrameWnd.h"
#include "PrintInfo.h"
#include "PrintPreviewPane.h"
#include "StandardIds.h"
#include "View.h"

namespace platform {
namespace {

constexpr const char* SettingsSection = "Settings";
constexpr const char* PreviewPagesEntry = "PreviewPages";

}  // namespace

void FrameWnd::ShowPrintPreview(View* view) {
  if (preview_ || view != view_) return;
  // The preview shows the job that the view prepares; a refused preparation shows nothing.
  PrintInfo info;
  info.preview = true;
  if (!view_->OnPreparePrinting(info)) return;
  App* app = App::Instance();
  const int pages = app->GetProfile().GetInt(SettingsSection, PreviewPagesEntry, 1);

  barsHiddenByPreview_.clear();
  for (auto& [id, bar] : bars_) {
    if (bar == GetMessageBar() || !bar->isVisible()) continue;
    barsHiddenByPreview_.emplace_back(bar);
    bar->hide();
  }
  menuBar()->hide();
  for (QShortcut* shortcut : accelerators_) shortcut->setEnabled(false);

  takeCentralWidget();
  view_->hide();
  preview_ = new PrintPreviewPane(view_, info.printer, pages, this);
  connect(preview_, &PrintPreviewPane::closeRequested, this, &FrameWnd::ClosePrintPreview);
  connect(preview_, &PrintPreviewPane::printRequested, this, [this] {
    ClosePrintPreview();
    SendCommand(ids::FilePrint);
  });
  setCentralWidget(preview_);
  preview_->setFocus();
}

void FrameWnd::ClosePrintPreview() {
  if (!preview_) return;
  App::Instance()->GetProfile().WriteInt(SettingsSection, PreviewPagesEntry,
                                         preview_->PagesShown());
  takeCentralWidget();
  preview_->hide();
  preview_->deleteLater();
  preview_ = nullptr;

  setCentralWidget(view_);
  view_->show();
  menuBar()->show();
  for (QShortcut* shortcut : accelerators_) shortcut->setEnabled(true);
  for (const QPointer<QWidget>& bar : barsHiddenByPreview_)
    if (bar) bar->show();
  barsHiddenByPreview_.clear();
  view_->setFocus();
}

}  // namespace platform
