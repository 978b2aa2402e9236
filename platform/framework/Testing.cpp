/*
 * Each Set function moves its function object into a function-local static picked by the answer's
 * type, and each Current function returns a reference to that same static. The Note functions call
 * their observer only when one is installed. Because the slots come into being on their first use,
 * a test may set an answer before any framework code reads it, whatever the order in which files
 * are initialised. Two slots whose types are equal would be one object, which the copy observer's
 * separate slot avoids.
 */
#include "Testing.h"

namespace platform::testing {
namespace {

// One process-wide answer of each kind; the answer types are all different.
template <typename Answer>
Answer& Slot() {
  // Created on the first call of each instantiation and kept until the process ends.
  static Answer answer;
  return answer;
}

// Of the same type as the in-place write's observer, so in a slot of its own.
OldBytesCopyObserver& CopyObserverSlot() {
  static OldBytesCopyObserver observer;
  return observer;
}

}  // namespace

void SetMessageBoxAnswer(MessageBoxAnswer answer) { Slot<MessageBoxAnswer>() = std::move(answer); }
void SetFileDialogAnswer(FileDialogAnswer answer) { Slot<FileDialogAnswer>() = std::move(answer); }
void SetPrintDialogAnswer(PrintDialogAnswer answer) {
  Slot<PrintDialogAnswer>() = std::move(answer);
}
void SetPrinterSelectAnswer(PrinterSelectAnswer answer) {
  Slot<PrinterSelectAnswer>() = std::move(answer);
}
void SetModalDialogAnswer(ModalDialogAnswer answer) {
  Slot<ModalDialogAnswer>() = std::move(answer);
}
void SetPopupMenuAnswer(PopupMenuAnswer answer) { Slot<PopupMenuAnswer>() = std::move(answer); }

// A reference to the slot itself, so a caller keeping it sees any later Set.
const MessageBoxAnswer& CurrentMessageBoxAnswer() { return Slot<MessageBoxAnswer>(); }
const FileDialogAnswer& CurrentFileDialogAnswer() { return Slot<FileDialogAnswer>(); }
const PrintDialogAnswer& CurrentPrintDialogAnswer() { return Slot<PrintDialogAnswer>(); }
const PrinterSelectAnswer& CurrentPrinterSelectAnswer() { return Slot<PrinterSelectAnswer>(); }
const ModalDialogAnswer& CurrentModalDialogAnswer() { return Slot<ModalDialogAnswer>(); }
const PopupMenuAnswer& CurrentPopupMenuAnswer() { return Slot<PopupMenuAnswer>(); }

void SetInPlaceWriteObserver(InPlaceWriteObserver observer) {
  Slot<InPlaceWriteObserver>() = std::move(observer);
}
void NoteInPlaceWrite(qint64 written) {
  // An empty std::function tests false, so with no observer the note does nothing.
  if (const auto& observer = Slot<InPlaceWriteObserver>()) observer(written);
}

void SetOldBytesCopyObserver(OldBytesCopyObserver observer) {
  CopyObserverSlot() = std::move(observer);
}
void NoteOldBytesCopied(qint64 copied) {
  if (const auto& observer = CopyObserverSlot()) observer(copied);
}

void SetDesktopToolStart(DesktopToolStart start) { Slot<DesktopToolStart>() = std::move(start); }
const DesktopToolStart& CurrentDesktopToolStart() { return Slot<DesktopToolStart>(); }

}  // namespace platform::testing
