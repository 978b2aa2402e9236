/*
 * Runs one exchange between a dialog's controls and its members: PrepareCtrl looks each control up
 * by id and remembers it, so that a failed check can return the focus to it through Fail, which
 * ends the exchange by throwing. DDX_Text either writes the member into a line edit or parses the
 * edit's text back with ScanUnsigned. DDV_MinMaxUInt points back at whatever control was prepared
 * last, so it belongs right after the DDX_Text call for the same control.
 */
#include "DataExchange.h"

#include <QLineEdit>

#include "Dialog.h"
#include "MessageBox.h"

namespace platform {

QWidget* DataExchange::PrepareCtrl(int id) {
  lastControl_ = dialog_.GetDlgItem(id);
  return lastControl_;
}

void DataExchange::Fail() {
  if (lastControl_) {
    lastControl_->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(lastControl_)) edit->selectAll();
  }
  throw DataExchangeFailure{};
}

std::optional<unsigned> ScanUnsigned(std::string_view text) {
  size_t at = 0;
  auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (at < text.size() && isSpace(text[at])) ++at;
  bool negative = false;
  // A sign counts only before the first digit; a minus turns "-1" into 0u - 1, the largest
  // unsigned value, rather than rejecting it.
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  if (at >= text.size() || text[at] < '0' || text[at] > '9') return std::nullopt;
  unsigned value = 0;  // wraps around like the runtime's conversion of a too-long number
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
    value = value * 10u + static_cast<unsigned>(text[at] - '0');
  return negative ? 0u - value : value;
}

void DDX_Text(DataExchange& dx, int id, unsigned& value) {
  auto* edit = qobject_cast<QLineEdit*>(dx.PrepareCtrl(id));
  // A missing control, or one that is not a line edit, is skipped in both directions and leaves
  // the member untouched.
  if (!edit) return;
  if (!dx.SaveAndValidate()) {
    edit->setText(QString::number(value));
    return;
  }
  // Only the first 63 characters count, as a 64-byte buffer holds them.
  const QByteArray text = edit->text().left(63).toLocal8Bit();
  const auto scanned = ScanUnsigned(std::string_view(text.constData(), text.size()));
  if (!scanned) {
    MessageBox(QStringLiteral("Enter a positive integer."), QMessageBox::Ok);
    dx.Fail();
  }
  value = *scanned;
}

void DDV_MinMaxUInt(DataExchange& dx, unsigned value, unsigned minimum, unsigned maximum) {
  if (!dx.SaveAndValidate() || (value >= minimum && value <= maximum)) return;
  MessageBox(QStringLiteral("Enter an integer between %1 and %2.").arg(minimum).arg(maximum),
             QMessageBox::Ok, QMessageBox::Warning);
  dx.Fail();
}

}  // namespace platform
