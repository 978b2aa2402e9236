#pragma once
// The kit's modeless find dialog in its find-only form: "Find what", whole words, case, the
// direction, "Find Next" and "Cancel". It searches nothing itself: "Find Next" asks its owner
// (findNext), which reads the text and the flags from it. Closing it in any way destroys it.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform {

// The flags of a search, as the system's find dialog keeps them.
inline constexpr int FR_DOWN = 1;
inline constexpr int FR_WHOLEWORD = 2;
inline constexpr int FR_MATCHCASE = 4;

class FindDialog : public QDialog {
  Q_OBJECT

 public:
  FindDialog(const QString& findWhat, int flags, QWidget* owner);

  QString FindWhat() const;
  // FR_DOWN, FR_WHOLEWORD and FR_MATCHCASE as the dialog's controls are set.
  int Flags() const;

  // The controls, for whoever drives the dialog without a person.
  QLineEdit* FindWhatEdit() const { return findWhat_; }
  QPushButton* FindNextButton() const { return findNext_; }
  QRadioButton* UpButton() const { return up_; }
  QRadioButton* DownButton() const { return down_; }
  QCheckBox* WholeWordBox() const { return wholeWord_; }
  QCheckBox* MatchCaseBox() const { return matchCase_; }

 signals:
  void findNext();

 private:
  QLineEdit* findWhat_;
  QCheckBox* wholeWord_;
  QCheckBox* matchCase_;
  QRadioButton* up_;
  QRadioButton* down_;
  QPushButton* findNext_;
};

}  // namespace platform
