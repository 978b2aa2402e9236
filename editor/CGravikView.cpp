#include "CGravikView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QPalette>

#include "CGotoLineDlg.h"
#include "CGravikDoc.h"
#include "CVeskEditCtrl.h"
#include "draw/QtColor.h"
#include "framework/App.h"
#include "framework/FrameWnd.h"
#include "framework/PopupMenu.h"
#include "resource.h"

// The view's own commands; the edit commands come from the kit's edit view, after these.
const platform::MessageMap<CGravikView> CGravikView::messageMap_ = {
    .commands =
        {
            {ID_TOGGLE_BOOKMARK, &CGravikView::OnToggleBookmark},
            {ID_NEXT_BOOKMARK, &CGravikView::OnNextBookmark},
            {ID_PREV_BOOKMARK, &CGravikView::OnPrevBookmark},
            {ID_FIND_PREV, &CGravikView::OnFindPrev},
            {ID_FIND_NEXT, &CGravikView::OnFindNext},
            {ID_FILE_PRINT, &CGravikView::OnFilePrint},
            {ID_FILE_PRINT_DIRECT, &CGravikView::OnFilePrint},
            {ID_FILE_PRINT_PREVIEW, &CGravikView::OnFilePrintPreview},
            {ID_GOTO_LINE, &CGravikView::OnGoToLine},
        },
    .updates =
        {
            {ID_INDICATOR_LINECOL, &CGravikView::OnUpdateLineColumn},
        },
};

CGravikView::CGravikView() = default;

CGravikView::~CGravikView() = default;

bool CGravikView::DispatchToMap(platform::CommandId id, platform::CmdCode code,
                                platform::CmdUI* ui) {
  return messageMap_.Dispatch(this, id, code, ui) ||
         platform::EditView::DispatchToMap(id, code, ui);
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

// ---- Context menus

void CGravikView::contextMenuEvent(QContextMenuEvent* event) {
  // A request from the keyboard carries no point of its own.
  const QPoint screenPoint =
      event->reason() == QContextMenuEvent::Keyboard ? QPoint(-1, -1) : event->globalPos();
  OnContextMenu(screenPoint);
  event->accept();
}

void CGravikView::OnContextMenu(QPoint screenPoint) {
  platform::EditCtrl* edit = EditControl();
  // The control fills the view from its origin, so the view's coordinates are the control's.
  // A keyboard request's (-1, -1) lies left of and above the view, so it takes the side-bar
  // branch, finds no row, and leaves the caret alone.
  const QPoint client = mapFromGlobal(screenPoint);
  int menuId = IDR_EDIT_POPUP;
  if (client.x() < platform::EditCtrl::SideBarWidth) {
    const int offset = edit->TextAreaOffsetFromPoint(QPoint(edit->TextRect().left(), client.y()));
    if (offset != -1) edit->MoveCaretToOffset(offset);
    menuId = IDR_BOOKMARK_POPUP;
  }
  if (platform::App* app = platform::App::Instance(); app && app->MainWnd())
    platform::TrackPopupMenu(menuId, screenPoint, *app->MainWnd());
}

// ---- Bookmarks

void CGravikView::OnToggleBookmark() {
  platform::EditCtrl* edit = EditControl();
  edit->ToggleRowMarker(edit->RowOfOffset(edit->CaretOffset()), platform::EditCtrl::BookmarkMarker);
}

void CGravikView::OnNextBookmark() {
  EditControl()->GoToAdjacentMarker(platform::EditCtrl::BookmarkMarker, true);
}

void CGravikView::OnPrevBookmark() {
  EditControl()->GoToAdjacentMarker(platform::EditCtrl::BookmarkMarker, false);
}

// ---- Finding

void CGravikView::OnFindNext() {
  LastFindFlags |= platform::FR_DOWN;
  // From the first F3 on, find dialogs leave the main window usable, so that F3 and Shift+F3
  // can be pressed while one is open.
  DisableMainWindowOnFind = false;
  OnFindReplaceMessage();
}

void CGravikView::OnFindPrev() {
  LastFindFlags &= ~platform::FR_DOWN;
  OnFindReplaceMessage();
}

// ---- Go to line

void CGravikView::OnGoToLine() {
  // Without a parent the dialog is owned by the main window.
  CGotoLineDlg dialog;
  dialog.m_pEdit = EditControl();
  if (dialog.DoModal() == IDOK) EditControl()->JumpToLine(static_cast<int>(dialog.m_nLine));
}

// ---- Status bar

void CGravikView::OnUpdateLineColumn(platform::CmdUI& ui) {
  const platform::EditCtrl* edit = EditControl();
  ui.SetText(QString::asprintf("Ln %i, Col %i", edit->RowOfOffset(edit->CaretOffset()) + 1,
                               edit->CaretColumn() + 1));
  ui.Enable(true);
}
