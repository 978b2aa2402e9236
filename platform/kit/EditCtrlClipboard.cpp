// Cut, copy and paste, and text dropped from other windows. The clipboard gets the selection twice:
// as plain text for every other program, and under the kit's private format as the control's own
// bytes, which a paste into the control prefers because it comes back byte for byte, whatever the
// code page.

#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>

#include "EditCtrl.h"
#include "TextFilter.h"
#include "draw/CodePage.h"

namespace platform {

namespace {

// On Windows Qt maps this name to the registered clipboard format of that name; elsewhere it
// is an ordinary MIME type that Qt programs pass on as it is.
const QString& PrivateMimeType() {
  static const QString type = QStringLiteral("application/x-qt-windows-mime;value=\"%1\"")
                                  .arg(QLatin1String(EditCtrl::PrivateClipboardFormat));
  return type;
}

}  // namespace

bool EditCtrl::Copy() {
  if (!HasSelection()) return false;
  const QByteArray withCrLf = ToCrLf(GetSelectedText());
  auto* data = new QMimeData;
  data->setText(codepage::ToUnicode(
      std::string_view(withCrLf.constData(), static_cast<size_t>(withCrLf.size()))));
  data->setData(PrivateMimeType(), withCrLf);
  QGuiApplication::clipboard()->setMimeData(data);
  return true;
}

bool EditCtrl::Cut() {
  if (!Copy()) return false;
  {
    const EditModel::Step step(model_, caret_);
    EraseSelectionInStep();
  }
  EnsureCaretVisible();
  InvalidateTextArea();
  return true;
}

std::optional<std::string> EditCtrl::TextFromMimeData(const QMimeData* data) {
  if (data == nullptr) return std::nullopt;
  if (data->hasFormat(PrivateMimeType())) {
    const QByteArray bytes = data->data(PrivateMimeType());
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  }
  if (data->hasText()) return codepage::FromUnicode(data->text());
  return std::nullopt;
}

bool EditCtrl::CanPaste() const {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data != nullptr && (data->hasFormat(PrivateMimeType()) || data->hasText());
}

bool EditCtrl::PasteClipboardText(int position) {
  const std::optional<std::string> pasted =
      TextFromMimeData(QGuiApplication::clipboard()->mimeData());
  if (!pasted) return false;
  if (position >= 0) {
    ClearSelection();
    caret_ = std::clamp(position, 0, text_.Length());
  }
  // The deletion of the selection and the insertion are undone together.
  {
    const EditModel::Step step(model_, caret_);
    EraseSelectionInStep();
    InsertFilteredInStep(CutAtNul(*pasted));
  }
  model_.SetModified();
  EnsureCaretVisible();
  InvalidateTextArea();
  return true;
}

// ---- Dropping text from other windows

namespace {

// Dropped files are for the window to open, not text to insert.
bool IsDroppableText(const QMimeData* data) {
  return data != nullptr && !data->hasUrls() &&
         (data->hasFormat(PrivateMimeType()) || data->hasText());
}

}  // namespace

void EditCtrl::dragEnterEvent(QDragEnterEvent* event) {
  if (IsDroppableText(event->mimeData())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void EditCtrl::dragMoveEvent(QDragMoveEvent* event) {
  if (!IsDroppableText(event->mimeData())) {
    event->ignore();
    return;
  }
  // The caret shows where the text will land.
  MoveCaretToOffset(CaretOffsetFromPoint(event->position().toPoint()));
  event->acceptProposedAction();
}

void EditCtrl::dropEvent(QDropEvent* event) {
  const std::optional<std::string> dropped = TextFromMimeData(event->mimeData());
  if (!dropped || event->mimeData()->hasUrls()) {
    event->ignore();
    return;
  }
  setFocus(Qt::MouseFocusReason);
  InsertText(CutAtNul(*dropped), CaretOffsetFromPoint(event->position().toPoint()));
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

}  // namespace platform
