#pragma once
// A view: the frame's client area, showing one document through one child widget (such as
// an edit control) that fills it and takes the focus. Commands offered to the view go on to
// its document. The view prints through OnPreparePrinting, OnBeginPrinting, OnPrint per page
// and OnEndPrinting, for Print, Print Direct and the print preview alike; the preview prints
// only the pages it shows, when it shows them.

#include <QWidget>

#include "CmdTarget.h"
#include "PrintInfo.h"

namespace platform {

class Document;
class FrameWnd;
class PaintDC;

class View : public QWidget, public CmdTarget {
  Q_OBJECT

 public:
  View();
  ~View() override;

  // Creates the view inside the frame; false when OnCreate refused.
  bool Create(FrameWnd* frame);

  Document* GetDocument() const { return document_; }
  FrameWnd* GetParentFrame() const { return frame_; }
  QWidget* Child() const { return child_; }

  virtual void OnInitialUpdate() {}

  bool OnCmdMsg(CommandId id, CmdCode code, CmdUI* ui) override;

  // ---- Printing
  virtual bool OnPreparePrinting(PrintInfo& info);
  // Shows the print dialog, or for direct printing and the preview takes the printer's
  // settings as they are; false when the user cancelled.
  bool DoPreparePrinting(PrintInfo& info);
  // The number of pages of the job on info.printer within info.pageRect, before anything is
  // printed; 0 when the view cannot tell (OnPrint then says which page is the last).
  virtual int CountPrintPages(const PrintInfo&) const { return 0; }
  virtual void OnBeginPrinting(PaintDC& dc, PrintInfo& info);
  // Prints the page info.currentPage; clears info.continuePrinting after the last one.
  virtual void OnPrint(PaintDC& dc, PrintInfo& info);
  virtual void OnEndPrinting(PaintDC& dc, PrintInfo& info);
  // Runs a whole job on the printer.
  void PrintPages(PrintInfo& info);
  // Prints the page info.currentPage with dc through OnPrint, the painter's state kept;
  // returns whether pages follow. A job prints each of its pages so, and the print preview
  // each page that it shows, as a job of that one page.
  bool PrintCurrentPage(PaintDC& dc, PrintInfo& info);

  void OnFilePrint(CommandId id);
  void OnFilePrintPreview();

 protected:
  // Creates the child widgets; -1 refuses the creation.
  virtual int OnCreate() { return 0; }
  // Makes the widget that fills the view and takes its focus.
  void SetChild(QWidget* child);

  bool DispatchToMap(CommandId id, CmdCode code, CmdUI* ui) override;
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  friend class Document;
  static const MessageMap<View> messageMap_;

  Document* document_ = nullptr;
  FrameWnd* frame_ = nullptr;
  QWidget* child_ = nullptr;
};

}  // namespace platform
