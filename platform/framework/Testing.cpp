#include "Testing.h"

namespace platform::testing {
namespace {

MessageBoxAnswer& MessageBoxSlot() {
  static MessageBoxAnswer answer;
  return answer;
}
FileDialogAnswer& FileDialogSlot() {
  static FileDialogAnswer answer;
  return answer;
}
PrintDialogAnswer& PrintDialogSlot() {
  static PrintDialogAnswer answer;
  return answer;
}
ModalDialogAnswer& ModalDialogSlot() {
  static ModalDialogAnswer answer;
  return answer;
}

PopupMenuAnswer& PopupMenuSlot() {
  static PopupMenuAnswer answer;
  return answer;
}

}  // namespace

void SetMessageBoxAnswer(MessageBoxAnswer answer) { MessageBoxSlot() = std::move(answer); }
void SetFileDialogAnswer(FileDialogAnswer answer) { FileDialogSlot() = std::move(answer); }
void SetPrintDialogAnswer(PrintDialogAnswer answer) { PrintDialogSlot() = std::move(answer); }
void SetModalDialogAnswer(ModalDialogAnswer answer) { ModalDialogSlot() = std::move(answer); }
void SetPopupMenuAnswer(PopupMenuAnswer answer) { PopupMenuSlot() = std::move(answer); }

const MessageBoxAnswer& CurrentMessageBoxAnswer() { return MessageBoxSlot(); }
const FileDialogAnswer& CurrentFileDialogAnswer() { return FileDialogSlot(); }
const PrintDialogAnswer& CurrentPrintDialogAnswer() { return PrintDialogSlot(); }
const ModalDialogAnswer& CurrentModalDialogAnswer() { return ModalDialogSlot(); }
const PopupMenuAnswer& CurrentPopupMenuAnswer() { return PopupMenuSlot(); }

}  // namespace platform::testing
