#pragma once
// The grammar view: the kit's edit view with the grammar edit control, the editor font and
// the display settings, keeping the document's modified flag equal to the control's state in
// front of every routed command and update request.

#include <QFont>

#include "kit/EditView.h"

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

 protected:
  platform::EditCtrl* MakeEditControl() override;
  int OnCreate() override;
  bool DispatchToMap(platform::CommandId id, platform::CmdCode code,
                     platform::CmdUI* ui) override;

 private:
  void SetEditorFont();

  static const platform::MessageMap<CGravikView> messageMap_;

  QFont m_font;
};
