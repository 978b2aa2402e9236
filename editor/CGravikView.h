#pragma once
// The grammar view: the kit's edit view with the grammar edit control, the editor font and
// the display settings, keeping the document's modified flag equal to the control's state in
// front of every routed command and update request. It carries the editor's own commands: the
// two context menus, bookmarks, find next and previous, go to line, and the line-and-column
// pane.

#include <QFont>

#include "editview/EditView.h"

class CGravikDoc;
class CVeskEditCtrl;

class CGravikView : public platform::EditView {
  Q_OBJECT

 public:
  CGravikView();
  ~CGravikView() override;

  CGravikDoc* GetDocument() const;
  CVeskEditCtrl* GetEditCtrl() const;
  const QFont& EditorFont() const { return m_font; }

  bool OnCmdMsg(platform::CommandId id, platform::CmdCode code, platform::CmdUI* ui) override;
  void OnInitialUpdate() override;

  // A context menu asked for at the screen point; (-1, -1) when asked for from the keyboard.
  // Left of the side bar's right edge it is the bookmark menu, with the caret moved to the
  // start of the row beside the point; elsewhere the edit menu, with the caret left alone.
  void OnContextMenu(QPoint screenPoint);
  void OnToggleBookmark();
  void OnNextBookmark();
  void OnPrevBookmark();
  void OnFindNext();
  void OnFindPrev();
  void OnGoToLine();
  void OnUpdateLineColumn(platform::CmdUI& ui);

 protected:
  platform::EditCtrl* MakeEditControl() override;
  int OnCreate() override;
  bool DispatchToMap(platform::CommandId id, platform::CmdCode code, platform::CmdUI* ui) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void SetEditorFont();

  static const platform::MessageMap<CGravikView> messageMap_;

  QFont m_font;
};
