#pragma once
// The kit's edit view: a view whose one child is an edit control. It keeps the document's
// modified flag in step with the control's changes, answers the edit commands (cut, copy,
// paste, select all, undo, redo) with their enabling rules, loads and stores the text for its
// document in the grammar-file format, and prints the control's pages.

#include "framework/View.h"

namespace platform {

class Archive;
class EditCtrl;

class EditView : public View {
  Q_OBJECT

 public:
  EditView();
  ~EditView() override;

  // The view's control; nullptr until the view is created.
  EditCtrl* EditControl() const { return edit_; }

  // Loading takes the file's bytes as the text (the control's filter drops CR, stops at NUL
  // and cuts long lines); storing writes the text with every LF as CR LF and nothing added,
  // then marks the control saved. A file error leaves the text and the saved mark alone.
  void SerializeText(Archive& archive);

  // The control told of a change: the document is modified.
  void OnEditChange();

  void OnEditCut();
  void OnEditCopy();
  void OnEditPaste();
  void OnEditSelectAll();
  void OnEditUndo();
  void OnEditRedo();
  void OnUpdateEditCut(CmdUI& ui);
  void OnUpdateEditCopy(CmdUI& ui);
  void OnUpdateEditPaste(CmdUI& ui);
  void OnUpdateEditUndo(CmdUI& ui);
  void OnUpdateEditRedo(CmdUI& ui);

  void OnBeginPrinting(PaintDC& dc, PrintInfo& info) override;
  // Prints the page through the control; the last page clears info.continuePrinting.
  void OnPrint(PaintDC& dc, PrintInfo& info) override;
  void OnEndPrinting(PaintDC& dc, PrintInfo& info) override;

 protected:
  // Makes the control; subclasses make their own kind.
  virtual EditCtrl* MakeEditControl();
  int OnCreate() override;
  bool DispatchToMap(CommandId id, CmdCode code, CmdUI* ui) override;

 private:
  static const MessageMap<EditView> messageMap_;

  EditCtrl* edit_ = nullptr;
};

}  // namespace platform
