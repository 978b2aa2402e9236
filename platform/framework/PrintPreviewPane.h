#pragma once
// The print preview as the frame shows it in place of its view: a small toolbar (Print,
// Next Page, Prev Page, One/Two Page, Zoom In, Zoom Out, Close) over a preview of the pages.

#include <QWidget>

class QAction;
class QPrintPreviewWidget;
class QPrinter;
class QToolBar;

namespace platform {

class View;

class PrintPreviewPane : public QWidget {
  Q_OBJECT

 public:
  PrintPreviewPane(View* view, QPrinter* printer, int pagesShown, QWidget* parent);

  QPrintPreviewWidget* Preview() const { return preview_; }
  QToolBar* Bar() const { return bar_; }
  // 1 or 2 pages side by side.
  int PagesShown() const { return pagesShown_; }
  void SetPagesShown(int pages);

  QAction* PrintAction() const { return print_; }
  QAction* CloseAction() const { return close_; }
  QAction* NextPageAction() const { return next_; }
  QAction* PrevPageAction() const { return prev_; }
  QAction* PagesAction() const { return pages_; }

 signals:
  void closeRequested();
  void printRequested();

 private:
  void UpdateButtons();

  View* view_;
  QPrintPreviewWidget* preview_;
  QToolBar* bar_;
  int pagesShown_ = 1;
  QAction* print_;
  QAction* next_;
  QAction* prev_;
  QAction* pages_;
  QAction* zoomIn_;
  QAction* zoomOut_;
  QAction* close_;
};

}  // namespace platform
