/*
 * Builds a Qt dialog from a template in the application's resources and moves data between its
 * controls and members. Create looks up the template and lets BuildControls turn each control into
 * a widget that is placed through MapDialogRect and recorded by id. It then calls OnInitDialog,
 * which fills the controls through UpdateData(false). DoModal creates and runs the dialog, and the
 * OK button closes it through OnOK only when UpdateData(true) finishes without a
 * DataExchangeFailure.
 */
#include "Dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "App.h"
#include "DataExchange.h"
#include "FrameWnd.h"
#include "Testing.h"

namespace platform {

Dialog::Dialog(ResourceId templateId, QWidget* parent)
    : QDialog(
          parent ? parent
                 : (App::Instance() ? static_cast<QWidget*>(App::Instance()->MainWnd()) : nullptr)),
      templateId_(templateId) {}

QRect Dialog::MapDialogRect(const QRect& units) const {
  // The average width of the 52 letters, as dialog units define it.
  const QFontMetrics metrics(font());
  // Adding 26 before dividing by 52 rounds to the nearest pixel: a 338-pixel string gives (338 +
  // 26) / 52 = 7. The floor of 1 keeps a tiny font from scaling everything to zero.
  const int baseX = std::max(1, (metrics.horizontalAdvance(QStringLiteral(
                                     "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) +
                                 26) /
                                    52);
  const int baseY = metrics.height();
  // Horizontal units are quarters and vertical units eighths of the base; with baseX 7 and baseY
  // 16, x 40 maps to 70 pixels and y 16 to 32.
  return QRect(units.x() * baseX / 4, units.y() * baseY / 8, units.width() * baseX / 4,
               units.height() * baseY / 8);
}

bool Dialog::Create() {
  if (created_) return true;
  const App* app = App::Instance();
  if (!app) return false;
  const auto found = app->GetResources().dialogs.find(templateId_);
  if (found == app->GetResources().dialogs.end()) return false;
  BuildControls(found->second);
  created_ = true;
  if (OnInitDialog()) {
    // The first child in findChildren order that accepts tab focus gets the focus, and
    // BuildControls gave tab focus only to the template's tab stops.
    for (const auto& widget : findChildren<QWidget*>())
      if (widget->focusPolicy() & Qt::TabFocus) {
        widget->setFocus();
        break;
      }
  }
  return true;
}

void Dialog::BuildControls(const DialogTemplate& layout) {
  setWindowTitle(layout.caption);
  setFixedSize(MapDialogRect(layout.rect).size());
  const App* app = App::Instance();
  QWidget* firstTabStop = nullptr;
  for (const DialogControl& control : layout.controls) {
    QWidget* widget = nullptr;
    switch (control.kind) {
      case DialogControlKind::StaticIcon: {
        auto* label = new QLabel(this);
        const auto icon = app->GetResources().icons.find(layout.icon);
        const QRect rect = MapDialogRect(control.rect);
        if (icon != app->GetResources().icons.end() && icon->second)
          label->setPixmap(icon->second().pixmap(std::min(rect.width(), rect.height())));
        widget = label;
        break;
      }
      case DialogControlKind::StaticText: {
        QString text = control.text;
        // A single & marks a mnemonic and is dropped, while the lookahead keeps the first & of
        // each pair: "Save && &Quit" becomes "Save & Quit".
        if (!control.noPrefix) text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        widget = new QLabel(text, this);
        break;
      }
      case DialogControlKind::Edit: widget = new QLineEdit(control.text, this); break;
      case DialogControlKind::PushButton:
      case DialogControlKind::DefPushButton: {
        auto* button = new QPushButton(control.text, this);
        const bool isDefault = control.kind == DialogControlKind::DefPushButton;
        button->setDefault(isDefault);
        button->setAutoDefault(isDefault);
        if (control.id == ids::Ok) connect(button, &QPushButton::clicked, this, &Dialog::OnOK);
        if (control.id == ids::Cancel)
          connect(button, &QPushButton::clicked, this, &Dialog::OnCancel);
        widget = button;
        break;
      }
    }
    widget->setGeometry(MapDialogRect(control.rect));
    widget->setFocusPolicy(control.tabStop ? Qt::StrongFocus : Qt::NoFocus);
    if (control.tabStop) {
      // Each tab stop is chained after the previous one, so the tab order follows the order of the
      // template.
      if (firstTabStop) setTabOrder(firstTabStop, widget);
      firstTabStop = widget;
    }
    // Controls with id -1 are laid out but cannot be found through GetDlgItem.
    if (control.id != -1) controls_[control.id] = widget;
  }
}

int Dialog::DoModal() {
  if (!Create()) return -1;
  // A test answer replaces the event loop, and its result maps to the same two ids.
  if (const auto& answer = testing::CurrentModalDialogAnswer())
    return answer(*this) == QDialog::Accepted ? ids::Ok : ids::Cancel;
  return exec() == QDialog::Accepted ? ids::Ok : ids::Cancel;
}

QWidget* Dialog::GetDlgItem(int id) const {
  const auto found = controls_.find(id);
  return found != controls_.end() ? found->second : nullptr;
}

bool Dialog::UpdateData(bool saveAndValidate) {
  DataExchange exchange(*this, saveAndValidate);
  try {
    DoDataExchange(exchange);
  } catch (const DataExchangeFailure&) {
    return false;
  }
  return true;
}

bool Dialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void Dialog::OnOK() {
  if (UpdateData(true)) QDialog::accept();
}

void Dialog::OnCancel() { QDialog::reject(); }

}  // namespace platform
