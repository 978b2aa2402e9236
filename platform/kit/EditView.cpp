/*
 * Puts an edit control into a framework view and connects the control to the document and the
 * commands. OnCreate builds the control through an overridable factory and connects its change
 * signal to the document's modified flag. Edit commands reach the handlers through a static
 * message map, and anything the map doesn't handle goes on to View. SerializeText loads bytes into
 * the control or writes them out with CR LF line ends. Printing passes each page to the control.
 * The destructor deletes the control.
 */
#include "EditView.h"

#include "EditCtrl.h"
#include "framework/Archive.h"
#include "framework/Document.h"
#include "framework/StandardIds.h"

namespace platform {
namespace {

// The standard edit command ids.
constexpr CommandId EditCopy = 57634;
constexpr CommandId EditCut = 57635;
constexpr CommandId EditPaste = 57637;
constexpr CommandId EditSelectAll = 57642;
constexpr CommandId EditUndo = 57643;
constexpr CommandId EditRedo = 57644;

// Puts a CR before every LF. For example, "a\nb" becomes "a\r\nb". The reserve assumes about one
// line end per 16 bytes, and the array simply grows when there are more.
QByteArray WithCrLf(std::string_view text) {
  QByteArray bytes;
  bytes.reserve(static_cast<qsizetype>(text.size() + text.size() / 16 + 1));
  for (char c : text) {
    if (c == '\n') bytes.append('\r');
    bytes.append(c);
  }
  return bytes;
}

}  // namespace

const MessageMap<EditView> EditView::messageMap_ = {
    .commands =
        {
            {EditCut, &EditView::OnEditCut},
            {EditCopy, &EditView::OnEditCopy},
            {EditPaste, &EditView::OnEditPaste},
            {EditSelectAll, &EditView::OnEditSelectAll},
            {EditUndo, &EditView::OnEditUndo},
            {EditRedo, &EditView::OnEditRedo},
        },
    .updates =
        {
            {EditCut, &EditView::OnUpdateEditCut},
            {EditCopy, &EditView::OnUpdateEditCopy},
            {EditPaste, &EditView::OnUpdateEditPaste},
            {EditUndo, &EditView::OnUpdateEditUndo},
            {EditRedo, &EditView::OnUpdateEditRedo},
        },
};

EditView::EditView() = default;

EditView::~EditView() {
  // The control goes before the view's own members (such as a font it was given).
  delete edit_;
  // Clearing the pointer makes later checks such as `if (!edit_)` see that the control is gone.
  edit_ = nullptr;
}

EditCtrl* EditView::MakeEditControl() { return new EditCtrl; }

int EditView::OnCreate() {
  edit_ = MakeEditControl();
  // If the factory returns null, OnCreate reports -1 and sets no child and no connection.
  if (!edit_) return -1;
  SetChild(edit_);
  connect(edit_, &EditCtrl::editChanged, this, &EditView::OnEditChange);
  return 0;
}

bool EditView::DispatchToMap(CommandId id, CmdCode code, CmdUI* ui) {
  // The view's own map comes first, and only unhandled ids fall through to View's dispatch.
  return messageMap_.Dispatch(this, id, code, ui) || View::DispatchToMap(id, code, ui);
}

void EditView::SerializeText(Archive& archive) {
  if (!edit_) return;
  if (archive.IsLoading()) {
    // The whole file is read before the text changes, so a read error changes nothing.
    const QByteArray bytes = archive.ReadAll();
    edit_->SetText(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    return;
  }
  archive.Write(WithCrLf(edit_->TextView()));
  // The control is marked saved only once the archive commits. The lambda holds the control
  // pointer, not the view.
  archive.AfterCommit([edit = edit_] { edit->MarkSaved(); });
}

void EditView::OnEditChange() {
  // A view with no document has no flag to set.
  if (Document* document = GetDocument()) document->SetModifiedFlag(true);
}

// These handlers use the control directly, so they expect OnCreate to have made it.
void EditView::OnEditCut() { edit_->Cut(); }
void EditView::OnEditCopy() { edit_->Copy(); }
void EditView::OnEditPaste() { edit_->Paste(); }
void EditView::OnEditSelectAll() { edit_->SelectAll(); }
void EditView::OnEditUndo() { edit_->Undo(); }
void EditView::OnEditRedo() { edit_->Redo(); }

// Each command is enabled from the control's own query. Select All has no update entry in the map.
void EditView::OnUpdateEditCut(CmdUI& ui) { ui.Enable(edit_->CanCut()); }
void EditView::OnUpdateEditCopy(CmdUI& ui) { ui.Enable(edit_->CanCopy()); }
void EditView::OnUpdateEditPaste(CmdUI& ui) { ui.Enable(edit_->CanPaste()); }
void EditView::OnUpdateEditUndo(CmdUI& ui) { ui.Enable(edit_->CanUndo()); }
void EditView::OnUpdateEditRedo(CmdUI& ui) { ui.Enable(edit_->CanRedo()); }

void EditView::OnBeginPrinting(PaintDC&, PrintInfo&) {}

void EditView::OnPrint(PaintDC& dc, PrintInfo& info) {
  // PrintPage's result tells the framework whether another page follows.
  info.continuePrinting = edit_->PrintPage(dc, info.pageRect, info.currentPage);
}

void EditView::OnEndPrinting(PaintDC&, PrintInfo&) {}

}  // namespace platform
