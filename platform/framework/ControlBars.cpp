#include "ControlBars.h"

#include <QBitmap>
#include <QLabel>

#include "App.h"
#include "FrameWnd.h"
#include "StandardIds.h"

namespace platform {
namespace {

// The toolbar bitmaps draw their buttons on light gray, which stands for "transparent".
QIcon ButtonIcon(const QPixmap& strip, int index, QSize size) {
  QPixmap image = strip.copy(index * size.width(), 0, size.width(), size.height());
  image.setMask(image.createMaskFromColor(QColor(192, 192, 192)));
  return QIcon(image);
}

}  // namespace

ToolBar::ToolBar() = default;

bool ToolBar::CreateEx(FrameWnd* frame, CommandId id) {
  frame_ = frame;
  id_ = id;
  setParent(frame);
  setObjectName(QStringLiteral("ToolBar%1").arg(id));
  setMovable(true);
  setFloatable(true);
  setToolButtonStyle(Qt::ToolButtonIconOnly);
  frame->RegisterControlBar(id, this);
  return true;
}

bool ToolBar::LoadToolBar(ResourceId id) {
  const Resources& resources = App::Instance()->GetResources();
  const auto found = resources.toolbars.find(id);
  if (found == resources.toolbars.end()) return false;
  const Toolbar& resource = found->second;
  const QPixmap strip = resource.bitmap ? resource.bitmap() : QPixmap();
  if (strip.isNull()) return false;
  setIconSize(resource.buttonSize);
  int image = 0;
  for (CommandId command : resource.buttons) {
    buttons_.push_back(command);
    if (command == 0) {
      addSeparator();
      continue;
    }
    QAction* action = frame_->Action(command);
    action->setIcon(ButtonIcon(strip, image++, resource.buttonSize));
    action->setIconVisibleInMenu(false);
    addAction(action);
  }
  return true;
}

void ToolBar::EnableDocking(Qt::ToolBarAreas areas) { setAllowedAreas(areas); }

StatusBar::StatusBar() = default;

bool StatusBar::Create(FrameWnd* frame, CommandId id) {
  id_ = id;
  setParent(frame);
  setObjectName(QStringLiteral("StatusBar%1").arg(id));
  frame->setStatusBar(this);
  frame->RegisterControlBar(id, this);
  return true;
}

bool StatusBar::SetIndicators(const CommandId* ids, int count) {
  const App* app = App::Instance();
  for (int i = 0; i < count; ++i) {
    if (ids[i] == ids::Separator) {
      // The message pane starts with the idle message.
      messagePane_ = new QLabel(app->LoadString(ids::IdleMessageString), this);
      messagePane_->setObjectName(QStringLiteral("MessagePane"));
      addWidget(messagePane_, 1);
      panes_.push_back({ids[i], messagePane_, messagePane_->text(), true});
      continue;
    }
    const QString text = app->LoadString(ids[i]);
    if (text.isEmpty()) return false;
    auto* label = new QLabel(text, this);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    const int frameWidth = 2 * label->frameWidth() + 2 * label->margin() + 6;
    label->setFixedWidth(label->fontMetrics().horizontalAdvance(text) + frameWidth);
    addPermanentWidget(label);
    panes_.push_back({ids[i], label, text, true});
  }
  return true;
}

QString StatusBar::PaneText(int index) const {
  const Pane& pane = panes_[index];
  return pane.enabled ? pane.text : QString();
}

void StatusBar::ShowPane(const Pane& pane) {
  const QString shown = pane.enabled ? pane.text : QString();
  if (pane.label->text() != shown) pane.label->setText(shown);
}

void StatusBar::SetPaneText(int index, const QString& text) {
  panes_[index].text = text;
  ShowPane(panes_[index]);
}

void StatusBar::EnablePane(int index, bool enabled) {
  panes_[index].enabled = enabled;
  ShowPane(panes_[index]);
}

void StatusBar::SetMessageText(const QString& text) {
  for (int i = 0; i < PaneCount(); ++i)
    if (panes_[i].id == ids::Separator) SetPaneText(i, text);
}

QString StatusBar::VisibleMessage() const {
  if (!currentMessage().isEmpty()) return currentMessage();
  return messagePane_ ? messagePane_->text() : QString();
}

}  // namespace platform
