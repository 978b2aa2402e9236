#pragma once
// The kit's edit view: a view whose one child is an edit control. The document's modified flag
// follows the modified state of the control's edit model whenever it flips. The view answers
// the edit commands (cut, copy, paste, select all, undo, redo) with their enabling rules, loads
// and stores the text for its document in the grammar-file format, prints the control's pages,
// and finds text through its modeless find dialog with the search text and flags that all edit
// views of the process share.

#include <QPointer>
#include <string>

#include "framework/View.h"
#include "kit/FindDialog.h"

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
  // and cuts long lines), and tells through the archive what that changed beyond CR LF; a file
  // too large for the control is refused before it is read. Storing writes the text with every
  // LF as CR LF and nothing added, then marks the control saved once the save has committed.
  // A file error leaves the text and the saved mark alone.
  void SerializeText(Archive& archive);

  // The text's modified state flipped: the document's flag follows it.
  void OnModifiedChanged(bool modified);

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

  // ---- Finding
  // The last search of the process: its text (the control's bytes) and its FR_ flags.
  static inline std::string LastFindText;
  static inline int LastFindFlags = FR_DOWN;
  // While true, a find dialog that opens disables the main window until it closes, and then
  // gives the focus back to the view.
  bool DisableMainWindowOnFind = true;
  // The open find dialog, or nullptr.
  FindDialog* GetFindDialog() const { return findDialog_; }
  // Opens the find dialog (or brings the open one forward). The search text becomes the
  // selection when it lies within one row (tabs as blanks), else the word at the caret when
  // there is one; the dialog shows it with the last flags.
  void OnEditFind();
  void OnUpdateEditFind(CmdUI& ui);
  // One search: with the dialog open its text and flags become the last ones first. Searches
  // the control for the last text with the last flags and selects the match (the control's
  // search wraps around the text once); an empty text or no match changes nothing and shows
  // nothing. The focus then goes back to the dialog, or with none to the view.
  void OnFindReplaceMessage();

  void OnBeginPrinting(PaintDC& dc, PrintInfo& info) override;
  int CountPrintPages(const PrintInfo& info) const override;
  // Prints the page through the control; the last page clears info.continuePrinting.
  void OnPrint(PaintDC& dc, PrintInfo& info) override;
  void OnEndPrinting(PaintDC& dc, PrintInfo& info) override;

 protected:
  // Makes the control; subclasses make their own kind.
  virtual EditCtrl* MakeEditControl();
  int OnCreate() override;
  bool DispatchToMap(CommandId id, CmdCode code, CmdUI* ui) override;

 private:
  void OnFindDialogClosed();

  static const MessageMap<EditView> messageMap_;

  EditCtrl* edit_ = nullptr;
  QPointer<FindDialog> findDialog_;
  // Whether the open find dialog disabled the main window, which its end enables again.
  bool mainWindowDisabledByFind_ = false;
};

}  // namespace platform
