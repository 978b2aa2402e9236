#pragma once
// A dialog built from a dialog template: its controls laid out in dialog units (scaled by the
// font's average character size), addressed by id, with data exchange between the controls
// and the dialog's members. OK runs the exchange with validation and closes the dialog only
// when every check passed; Cancel closes it without one.

#include <QDialog>
#include <map>

#include "Resources.h"
#include "StandardIds.h"

namespace platform {

class DataExchange;

class Dialog : public QDialog {
  Q_OBJECT

 public:
  explicit Dialog(ResourceId templateId, QWidget* parent = nullptr);

  // Builds the controls and runs OnInitDialog; false when the template is missing.
  bool Create();
  // Create, then the modal loop; returns ids::Ok or ids::Cancel (or -1 when it could not be made).
  int DoModal();

  QWidget* GetDlgItem(int id) const;
  // Runs DoDataExchange: from the members into the controls, or (saveAndValidate) from the
  // controls into the members with the checks. False when a check failed; its message has
  // been shown and the failing control holds the focus with its text selected.
  bool UpdateData(bool saveAndValidate = true);

  // Dialog units to pixels, by the dialog font's average character width and height.
  QRect MapDialogRect(const QRect& units) const;

 protected:
  // Default: loads the controls from the members; returning true lets the first control
  // with a tab stop take the focus.
  virtual bool OnInitDialog();
  virtual void DoDataExchange(DataExchange&) {}
  virtual void OnOK();
  virtual void OnCancel();
  void reject() override { OnCancel(); }

 private:
  void BuildControls(const DialogTemplate& layout);

  ResourceId templateId_;
  bool created_ = false;
  std::map<int, QWidget*> controls_;
};

}  // namespace platform
