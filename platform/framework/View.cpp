/*
 * The view passes a command first to its own map, then to CmdTarget's, and then to its document.
 * It keeps its one child widget over its whole area and hands it the focus. Create sets the frame,
 * which the print preview needs.
 */
#include "View.h"

#include <QFocusEvent>
#include <QResizeEvent>

#include "Document.h"
#include "FrameWnd.h"
#include "StandardIds.h"

namespace platform {

// Print and Print Direct both go to OnFilePrint, which tells them apart by the command id.
const MessageMap<View> View::messageMap_ = {
    .commands =
        {
            {ids::FilePrint, &View::OnFilePrint},
            {ids::FilePrintDirect, &View::OnFilePrint},
            {ids::FilePrintPreview, &View::OnFilePrintPreview},
        },
    .updates = {},
};

View::View() { setFocusPolicy(Qt::StrongFocus); }

View::~View() {
  // The view takes itself off its document's list, so that the document holds no pointer to a
  // destroyed view.
  if (document_) document_->RemoveView(this);
}

bool View::Create(FrameWnd* frame) {
  frame_ = frame;
  setParent(frame);
  // The frame and the parent are already set when OnCreate runs, even if it refuses.
  return OnCreate() != -1;
}

void View::SetChild(QWidget* child) {
  child_ = child;
  child->setParent(this);
  child->setGeometry(rect());
  child->show();
  setFocusProxy(child);
}

bool View::OnCmdMsg(CommandId id, CmdCode code, CmdUI* ui) {
  if (DispatchToMap(id, code, ui)) return true;
  return document_ && document_->OnCmdMsg(id, code, ui);
}

bool View::DispatchToMap(CommandId id, CmdCode code, CmdUI* ui) {
  return messageMap_.Dispatch(this, id, code, ui) || CmdTarget::DispatchToMap(id, code, ui);
}

void View::resizeEvent(QResizeEvent* event) {
  if (child_) child_->setGeometry(QRect(QPoint(0, 0), event->size()));
  QWidget::resizeEvent(event);
}

void View::focusInEvent(QFocusEvent* event) {
  if (child_) child_->setFocus(event->reason());
  QWidget::focusInEvent(event);
}

void View::OnFilePrintPreview() {
  if (frame_) frame_->ShowPrintPreview(this);
}

}  // namespace platform
