#pragma once
// The print preview as the frame shows it in place of its view: a small toolbar (Print,
// Next Page, Prev Page, One/Two Page, Zoom In, Zoom Out, Close, each pressed by its mnemonic
// too, and which pages are shown) over the sheets of the pages.

#include <QWidget>
#include <functional>

class QAction;
class QLabel;
class QPrinter;
class QToolBar;

namespace platform {

class PagePreview;
class View;

class PrintPreviewPane : public QWidget {
  Q_OBJECT

 public:
  PrintPreviewPane(View* view, QPrinter* printer, int pagesShown, QWidget* parent);

  PagePreview* Preview() const { return preview_; }
  QToolBar* Bar() const { return bar_; }
  // 1 or 2 pages side by side.
  int PagesShown() const;
  void SetPagesShown(int pages);

  QAction* PrintAction() const { return print_; }
  QAction* CloseAction() const { return close_; }
  QAction* NextPageAction() const { return next_; }
  QAction* PrevPageAction() const { return prev_; }
  QAction* PagesAction() const { return pages_; }
  QAction* ZoomInAction() const { return zoomIn_; }
  QAction* ZoomOutAction() const { return zoomOut_; }
  // "Page 3 of 12", "Pages 3-4 of 12".
  QString PageText() const;

 signals:
  void closeRequested();
  void printRequested();

 private:
  QAction* AddButton(const QString& caption, const std::function<void()>& command);
  void UpdateButtons();

  PagePreview* preview_;
  QToolBar* bar_;
  QAction* print_;
  QAction* next_;
  QAction* prev_;
  QAction* pages_;
  QAction* zoomIn_;
  QAction* zoomOut_;
  QAction* close_;
  QLabel* pageLabel_;
};

}  // namespace platform
