#pragma once
// A seam for tests: process-wide answers to the modal questions that the framework would
// otherwise ask a person (message boxes, file dialogs, the print dialog, modal dialogs, context
// menus), to the look-up of the printer that the command line names and to the start of the
// desktop's cache tools. With an answer installed nothing is shown and nothing blocks; with
// none, the real dialog runs.

#include <QMessageBox>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "Resources.h"

class QPrinter;

namespace platform {
class Dialog;
}

namespace platform::testing {

// The message box's text and buttons; returns the button "pressed".
using MessageBoxAnswer =
    std::function<QMessageBox::StandardButton(const QString& text, QMessageBox::StandardButtons)>;

struct FileDialogRequest {
  bool open = true;  // an open dialog, else a save dialog
  QString title;
  QString filters;       // ";;"-separated
  QString proposedName;  // for a save dialog
};
// The chosen path, or an empty string for Cancel.
using FileDialogAnswer = std::function<QString(const FileDialogRequest&)>;

// May change the printer's settings; returns false for Cancel.
using PrintDialogAnswer = std::function<bool(QPrinter&)>;

// Makes the printer print on the installed printer of that name (an empty name: the default
// printer), as the command line's print switches ask; returns false when there is none.
using PrinterSelectAnswer = std::function<bool(QPrinter&, const QString& printerName)>;

// Runs in place of the modal loop of a dialog that is already created and initialised;
// returns the dialog's result (QDialog::Accepted, QDialog::Rejected).
using ModalDialogAnswer = std::function<int(Dialog&)>;

// One item of a context menu as it would be shown: a separator has id 0 and no text.
struct PopupMenuItem {
  QString text;
  CommandId id = 0;
  bool enabled = true;
};
// The menu's items and its screen point; returns the chosen command id, or 0 for a menu
// dismissed without a choice. A disabled item cannot be chosen.
using PopupMenuAnswer =
    std::function<CommandId(const std::vector<PopupMenuItem>& items, QPoint screenPoint)>;

// An empty function removes the answer.
void SetMessageBoxAnswer(MessageBoxAnswer answer);
void SetFileDialogAnswer(FileDialogAnswer answer);
void SetPrintDialogAnswer(PrintDialogAnswer answer);
void SetPrinterSelectAnswer(PrinterSelectAnswer answer);
void SetModalDialogAnswer(ModalDialogAnswer answer);
void SetPopupMenuAnswer(PopupMenuAnswer answer);

const MessageBoxAnswer& CurrentMessageBoxAnswer();
const FileDialogAnswer& CurrentFileDialogAnswer();
const PrintDialogAnswer& CurrentPrintDialogAnswer();
const PrinterSelectAnswer& CurrentPrinterSelectAnswer();
const ModalDialogAnswer& CurrentModalDialogAnswer();
const PopupMenuAnswer& CurrentPopupMenuAnswer();

// Told how many bytes of a file written in place are written so far, after each piece: a test
// can stop the program there, as a crash would.
using InPlaceWriteObserver = std::function<void(qint64 written)>;
void SetInPlaceWriteObserver(InPlaceWriteObserver observer);
void NoteInPlaceWrite(qint64 written);

// Told how many bytes of the copy of a file's old bytes are written so far, after each piece.
using OldBytesCopyObserver = std::function<void(qint64 copied)>;
void SetOldBytesCopyObserver(OldBytesCopyObserver observer);
void NoteOldBytesCopied(qint64 copied);

// Runs in place of starting a desktop cache tool (update-mime-database and the like) detached;
// returns whether it started. A test's data folder goes with the test, and a tool still
// running then would make it anew to write its cache there.
using DesktopToolStart = std::function<bool(const QString& program, const QStringList& arguments)>;
void SetDesktopToolStart(DesktopToolStart start);
const DesktopToolStart& CurrentDesktopToolStart();

}  // namespace platform::testing
