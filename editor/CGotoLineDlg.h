#pragma once
// The go-to-line dialog: shows the caret's line, tells the range of line numbers, and closes
// with OK only for a number from 1 to the line count. It reads the edit control and never
// changes it; the caller moves the caret to m_nLine after OK.

#include <QLabel>

#include "framework/Dialog.h"

namespace platform {
class EditCtrl;
}

class CGotoLineDlg : public platform::Dialog {
  Q_OBJECT

 public:
  explicit CGotoLineDlg(QWidget* parent = nullptr);
  ~CGotoLineDlg() override;

  // The control whose caret and line count the dialog uses; set by the creator, not owned.
  platform::EditCtrl* m_pEdit = nullptr;
  // The label above the box, attached by the data exchange.
  QLabel* m_wndLabel = nullptr;
  // The 1-based line number shown in and read from the box.
  unsigned m_nLine = 0;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;

 private:
  unsigned LineCount() const;
};
