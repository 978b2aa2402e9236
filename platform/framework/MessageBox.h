#pragma once
// The program's message boxes: the application title as caption, modal over the main window.

#include <QMessageBox>
#include <QString>

namespace platform {

QMessageBox::StandardButton MessageBox(const QString& text,
                                       QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                       QMessageBox::Icon icon = QMessageBox::NoIcon);

}  // namespace platform
