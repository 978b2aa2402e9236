#pragma once
// Dialog data exchange: moving values between a dialog's controls and its members, with the
// standard checks and messages. A failed check shows its message, puts the focus on the
// control with its text selected, and ends the exchange (DataExchangeFailure).

#include <QString>
#include <QWidget>
#include <optional>
#include <string_view>

namespace platform {

class Dialog;

struct DataExchangeFailure {};

class DataExchange {
 public:
  DataExchange(Dialog& dialog, bool saveAndValidate)
      : dialog_(dialog), saveAndValidate_(saveAndValidate) {}

  bool SaveAndValidate() const { return saveAndValidate_; }
  Dialog& GetDialog() const { return dialog_; }

  // The control of the id, remembered as the one a later check points back to.
  QWidget* PrepareCtrl(int id);
  // Shows nothing itself: focuses the last prepared control, selects its text, and ends the
  // exchange.
  [[noreturn]] void Fail();

 private:
  Dialog& dialog_;
  bool saveAndValidate_;
  QWidget* lastControl_ = nullptr;
};

// Reads text the way "%u" does: leading white space skipped, an optional sign (a minus
// gives the unsigned complement), the digits up to the first other character; the rest is
// ignored. Nothing when no digit follows.
std::optional<unsigned> ScanUnsigned(std::string_view text);

// Binds a control of the dialog to a widget pointer of the member's type.
template <class Widget>
void DDX_Control(DataExchange& dx, int id, Widget*& widget) {
  widget = qobject_cast<Widget*>(dx.PrepareCtrl(id));
}

// A text box shown and read as an unsigned decimal number ("Enter a positive integer.").
void DDX_Text(DataExchange& dx, int id, unsigned& value);
// The range check of the value last exchanged ("Enter an integer between %1 and %2.").
void DDV_MinMaxUInt(DataExchange& dx, unsigned value, unsigned minimum, unsigned maximum);

}  // namespace platform
