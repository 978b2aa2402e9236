#pragma once
// The about box, laid out from its dialog template.

#include "framework/Dialog.h"

class CAboutDlg : public platform::Dialog {
  Q_OBJECT

 public:
  CAboutDlg();
  ~CAboutDlg() override;
};
