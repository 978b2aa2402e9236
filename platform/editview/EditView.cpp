#include "EditView.h"

#include <QApplication>
#include <QPrinter>
#include <algorithm>

#include "draw/CodePage.h"
#include "framework/Archive.h"
#include "framework/Document.h"
#include "framework/FileName.h"
#include "framework/StandardIds.h"
#include "kit/EditCtrl.h"
#include "kit/LoadChanges.h"
#include "kit/TextFilter.h"

namespace platform {
namespace {

// The largest file the control takes as its text. Its offsets are signed 32-bit numbers; half
// of their range leaves room for the line feeds that cut long lines and for editing.
constexpr qint64 kMaxFileSize = qint64{1} << 30;

}  // namespace

const MessageMap<EditView> EditView::messageMap_ = {
    .commands =
        {
            {ids::EditCut, &EditView::OnEditCut},
            {ids::EditCopy, &EditView::OnEditCopy},
            {ids::EditPaste, &EditView::OnEditPaste},
            {ids::EditSelectAll, &EditView::OnEditSelectAll},
            {ids::EditUndo, &EditView::OnEditUndo},
            {ids::EditRedo, &EditView::OnEditRedo},
            {ids::EditFind, &EditView::OnEditFind},
        },
    .updates =
        {
            {ids::EditCut, &EditView::OnUpdateEditCut},
            {ids::EditCopy, &EditView::OnUpdateEditCopy},
            {ids::EditPaste, &EditView::OnUpdateEditPaste},
            {ids::EditUndo, &EditView::OnUpdateEditUndo},
            {ids::EditRedo, &EditView::OnUpdateEditRedo},
            {ids::EditFind, &EditView::OnUpdateEditFind},
        },
};

EditView::EditView() = default;

EditView::~EditView() {
  // An open find dialog closes and forgets the view.
  if (findDialog_) {
    disconnect(findDialog_, nullptr, this, nullptr);
    findDialog_->close();
  }
  // The control goes before the view's own members (such as a font it was given).
  delete edit_;
  edit_ = nullptr;
}

EditCtrl* EditView::MakeEditControl() { return new EditCtrl; }

int EditView::OnCreate() {
  edit_ = MakeEditControl();
  if (!edit_) return -1;
  SetChild(edit_);
  connect(&edit_->Model(), &EditModel::modifiedChanged, this, &EditView::OnModifiedChanged);
  return 0;
}

bool EditView::DispatchToMap(CommandId id, CmdCode code, CmdUI* ui) {
  return messageMap_.Dispatch(this, id, code, ui) || View::DispatchToMap(id, code, ui);
}

void EditView::SerializeText(Archive& archive) {
  if (!edit_) return;
  if (archive.IsLoading()) {
    // The whole file is read before the text changes, so a read error changes nothing.
    const QByteArray bytes = archive.ReadAll(kMaxFileSize);
    const std::string_view file(bytes.constData(), static_cast<size_t>(bytes.size()));
    archive.SetLoadNotice(LoadChangesNotice(file, DisplayFileName(archive.Path())));
    edit_->SetText(file);
    return;
  }
  archive.Write(ToCrLf(edit_->TextView()));
  archive.AfterCommit([edit = edit_] { edit->MarkSaved(); });
}

void EditView::OnModifiedChanged(bool modified) {
  if (Document* document = GetDocument()) document->SetModifiedFlag(modified);
}

void EditView::OnEditCut() { edit_->Cut(); }
void EditView::OnEditCopy() { edit_->Copy(); }
void EditView::OnEditPaste() { edit_->Paste(); }
void EditView::OnEditSelectAll() { edit_->SelectAll(); }
void EditView::OnEditUndo() { edit_->Undo(); }
void EditView::OnEditRedo() { edit_->Redo(); }

void EditView::OnUpdateEditCut(CmdUI& ui) { ui.Enable(edit_->CanCut()); }
void EditView::OnUpdateEditCopy(CmdUI& ui) { ui.Enable(edit_->CanCopy()); }
void EditView::OnUpdateEditPaste(CmdUI& ui) { ui.Enable(edit_->CanPaste()); }
void EditView::OnUpdateEditUndo(CmdUI& ui) { ui.Enable(edit_->CanUndo()); }
void EditView::OnUpdateEditRedo(CmdUI& ui) { ui.Enable(edit_->CanRedo()); }

// ---- Finding

void EditView::OnEditFind() {
  if (findDialog_) {
    findDialog_->raise();
    findDialog_->activateWindow();
    return;
  }
  if (edit_->HasSelection()) {
    std::string selected = edit_->GetSelectedText();
    if (selected.find('\n') == std::string::npos) {
      std::ranges::replace(selected, '\t', ' ');
      LastFindText = std::move(selected);
    }
  } else if (std::string word = edit_->WordAt(edit_->CaretOffset()); !word.empty()) {
    LastFindText = std::move(word);
  }

  QWidget* mainWindow = window();
  findDialog_ = new FindDialog(codepage::ToUnicode(LastFindText), LastFindFlags, mainWindow);
  connect(findDialog_, &FindDialog::findNext, this, &EditView::OnFindReplaceMessage);
  // However it is closed, the dialog finishes first; from then on it counts as gone.
  connect(findDialog_, &QDialog::finished, this, &EditView::OnFindDialogClosed);
  findDialog_->show();
  if (DisableMainWindowOnFind && mainWindow != this) {
    mainWindowDisabledByFind_ = true;
    mainWindow->setEnabled(false);
    // Disabling a window disables the windows it owns too; the dialog itself stays usable.
    findDialog_->setEnabled(true);
  }
  findDialog_->activateWindow();
}

void EditView::OnUpdateEditFind(CmdUI& ui) { ui.Enable(edit_->GetTextLength() > 0); }

void EditView::OnFindDialogClosed() {
  QWidget* dialog = findDialog_;
  if (findDialog_) {
    disconnect(findDialog_, nullptr, this, nullptr);
    findDialog_->deleteLater();
    findDialog_ = nullptr;
  }
  if (mainWindowDisabledByFind_) {
    mainWindowDisabledByFind_ = false;
    window()->setEnabled(true);
    window()->activateWindow();
    setFocus();
    return;
  }
  // The main window takes over from the closed dialog with its own focus, as the owner of a
  // closed window does; without a window manager nobody else would activate it.
  QWidget* active = QApplication::activeWindow();
  if (!active || active == dialog) window()->activateWindow();
}

void EditView::OnFindReplaceMessage() {
  if (!edit_) return;
  if (findDialog_) {
    LastFindText = codepage::FromUnicode(findDialog_->FindWhat());
    LastFindFlags = findDialog_->Flags();
  }
  // Nothing found is not worth a message: the selection simply stays where it was.
  if (!LastFindText.empty()) {
    edit_->FindText(LastFindText, LastFindFlags & FR_DOWN, LastFindFlags & FR_MATCHCASE,
                    LastFindFlags & FR_WHOLEWORD);
  }
  if (findDialog_) {
    findDialog_->activateWindow();
  } else {
    setFocus();
  }
}

void EditView::OnBeginPrinting(PaintDC&, PrintInfo&) {}

int EditView::CountPrintPages(const PrintInfo& info) const {
  return edit_->PrintPageCount(*info.printer, info.pageRect);
}

void EditView::OnPrint(PaintDC& dc, PrintInfo& info) {
  info.continuePrinting = edit_->PrintPage(dc, info.pageRect, info.currentPage);
}

void EditView::OnEndPrinting(PaintDC&, PrintInfo&) {}

}  // namespace platform
