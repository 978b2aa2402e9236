/*
 * Builds a find-only dialog from a starting text and FR_ flags, lays out its controls and reports
 * them back. The constructor sets the check boxes and exactly one direction button from the flags.
 * It keeps Find Next enabled only while the text is non-empty and turns its clicks into the
 * findNext signal. The owner then reads FindWhat and Flags, which rebuilds the flag value from the
 * current controls.
 */
#include "FindDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace platform {

// The direction buttons start without a parent and are reparented to the group box when its layout
// takes them.
FindDialog::FindDialog(const QString& findWhat, int flags, QWidget* owner)
    : QDialog(owner), findWhat_(new QLineEdit(findWhat, this)),
      wholeWord_(new QCheckBox(tr("Match &whole word only"), this)),
      matchCase_(new QCheckBox(tr("Match &case"), this)), up_(new QRadioButton(tr("&Up"))),
      down_(new QRadioButton(tr("&Down"))), findNext_(new QPushButton(tr("&Find Next"), this)) {
  setWindowTitle(tr("Find"));
  // Closing, including through Cancel, deletes the dialog, so owners must not keep its pointer
  // past close.
  setAttribute(Qt::WA_DeleteOnClose);

  auto* label = new QLabel(tr("Fi&nd what:"), this);
  label->setBuddy(findWhat_);
  wholeWord_->setChecked(flags & FR_WHOLEWORD);
  matchCase_->setChecked(flags & FR_MATCHCASE);
  (flags & FR_DOWN ? down_ : up_)->setChecked(true);

  auto* direction = new QGroupBox(tr("Direction"), this);
  auto* directionLayout = new QHBoxLayout(direction);
  directionLayout->addWidget(up_);
  directionLayout->addWidget(down_);

  auto* cancel = new QPushButton(tr("Cancel"), this);
  // As the default button, Find Next answers Enter from the text field.
  findNext_->setDefault(true);
  // Like the system's dialog, there is nothing to find next while the text is empty.
  findNext_->setEnabled(!findWhat.isEmpty());
  connect(findWhat_, &QLineEdit::textChanged, this,
          [this](const QString& text) { findNext_->setEnabled(!text.isEmpty()); });
  connect(findNext_, &QPushButton::clicked, this, &FindDialog::findNext);
  connect(cancel, &QPushButton::clicked, this, &QDialog::close);

  auto* options = new QVBoxLayout;
  options->addStretch();
  options->addWidget(wholeWord_);
  options->addWidget(matchCase_);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(findNext_);
  buttons->addWidget(cancel);
  buttons->addStretch();

  // Row 0 holds the label and the field (columns 1–2). Row 1 holds the check boxes (columns 0–1)
  // and the direction (column 2). The buttons span both rows in column 3.
  auto* grid = new QGridLayout(this);
  grid->addWidget(label, 0, 0);
  grid->addWidget(findWhat_, 0, 1, 1, 2);
  grid->addLayout(options, 1, 0, 1, 2);
  grid->addWidget(direction, 1, 2);
  grid->addLayout(buttons, 0, 3, 2, 1);
  // With the starting text selected, typing replaces it.
  findWhat_->selectAll();
  findWhat_->setFocus();
}

QString FindDialog::FindWhat() const { return findWhat_->text(); }

// For example, Down and Match case checked give FR_DOWN | FR_MATCHCASE = 5.
int FindDialog::Flags() const {
  return (down_->isChecked() ? FR_DOWN : 0) | (wholeWord_->isChecked() ? FR_WHOLEWORD : 0) |
         (matchCase_->isChecked() ? FR_MATCHCASE : 0);
}

}  // namespace platform
