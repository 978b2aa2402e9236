#include "CGravikView.h"

#include <QApplication>
#include <QPalette>

#include "CGravikDoc.h"
#include "CVeskEditCtrl.h"
#include "kit/QtColor.h"
#include "resource.h"

// The view's own commands; the edit commands come from the kit's edit view, after these.
const platform::MessageMap<CGravikView> CGravikView::messageMap_ = {
    .commands =
        {
            {ID_FILE_PRINT, &CGravikView::OnFilePrint},
            {ID_FILE_PRINT_DIRECT, &CGravikView::OnFilePrint},
            {ID_FILE_PRINT_PREVIEW, &CGravikView::OnFilePrintPreview},
        },
    .updates = {},
};

CGravikView::CGravikView() = default;

CGravikView::~CGravikView() = default;

bool CGravikView::DispatchToMap(platform::CommandId id, platform::CmdCode code,
                                platform::CmdUI* ui) {
  return messageMap_.Dispatch(this, id, code, ui) || platform::EditView::DispatchToMap(id, code, ui);
}

CGravikDoc* CGravikView::GetDocument() const {
  return dynamic_cast<CGravikDoc*>(platform::EditView::GetDocument());
}

CVeskEditCtrl* CGravikView::GetEditCtrl() const {
  return static_cast<CVeskEditCtrl*>(EditControl());
}

platform::EditCtrl* CGravikView::MakeEditControl() { return new CVeskEditCtrl; }

int CGravikView::OnCreate() {
  if (platform::EditView::OnCreate() == -1) return -1;
  SetEditorFont();
  return 0;
}

void CGravikView::SetEditorFont() {
  // The size of the system font, the face "Courier New" (Liberation Mono stands in for it
  // where it is not installed), regular weight, upright, without decorations.
  const QFont systemFont = QApplication::font();
  m_font = QFont(QStringLiteral("Courier New"));
  if (systemFont.pixelSize() > 0)
    m_font.setPixelSize(systemFont.pixelSize());
  else
    m_font.setPointSizeF(systemFont.pointSizeF());
  m_font.setStyleHint(QFont::TypeWriter);
  m_font.setFixedPitch(true);
  m_font.setWeight(QFont::Normal);
  m_font.setItalic(false);
  m_font.setUnderline(false);
  m_font.setStrikeOut(false);
  EditControl()->SetFont(m_font);
}

void CGravikView::OnInitialUpdate() {
  platform::EditView::OnInitialUpdate();
  // The kit's control has no IntelliSense list, no hyperlinks and flat markers only, so of
  // the view's display settings just the margin's colour is left to set: the 3D-light colour,
  // which the palette calls Midlight.
  EditControl()->LineNumberBackColor =
      platform::FromQColor(QApplication::palette().color(QPalette::Midlight));
  EditControl()->viewport()->update();
}

bool CGravikView::OnCmdMsg(platform::CommandId id, platform::CmdCode code, platform::CmdUI* ui) {
  // The control knows whether its text differs from the stored one (saving and undoing back
  // to it clear that); the document's flag follows it before every routed message.
  if (platform::Document* document = platform::EditView::GetDocument(); document && EditControl())
    document->SetModifiedFlag(EditControl()->IsTextModified());
  return platform::EditView::OnCmdMsg(id, code, ui);
}
