#include "ControlBars.h"

#include <QBitmap>
#include <QLabel>
#include <QMouseEvent>

#include "App.h"
#include "FrameWnd.h"
#include "StandardIds.h"
#include "ToolBarButtons.h"

namespace platform {
namespace {

// The toolbar bitmaps draw their buttons on light gray, which stands for "transparent".
QIcon ButtonIcon(const QPixmap& strip, int index, QSize size) {
  QPixmap image = strip.copy(index * size.width(), 0, size.width(), size.height());
  image.setMask(image.createMaskFromColor(QColor(192, 192, 192)));
  return QIcon(image);
}

// How far from a floating bar's edge the pointer grabs it for resizing.
constexpr int ResizeMargin = 4;

}  // namespace

ToolBar::ToolBar() = default;

bool ToolBar::CreateEx(FrameWnd* frame, CommandId id) {
  frame_ = frame;
  id_ = id;
  setParent(frame);
  setObjectName(QStringLiteral("ToolBar%1").arg(id));
  // The bar is named after the command that shows and hides it ("&Toolbar" gives "Toolbar").
  QString name = frame->Action(id)->text().section(QLatin1Char('\t'), 0, 0);
  setWindowTitle(name.remove(QLatin1Char('&')));
  setMovable(true);
  setFloatable(true);
  setToolButtonStyle(Qt::ToolButtonIconOnly);
  setMouseTracking(true);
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
  buttonRows_ = new ToolBarButtons(this);
  int image = 0;
  for (CommandId command : resource.buttons) {
    buttons_.push_back(command);
    if (command == 0) {
      buttonRows_->AddSeparator();
      continue;
    }
    QAction* action = frame_->Action(command);
    action->setIcon(ButtonIcon(strip, image++, resource.buttonSize));
    action->setIconVisibleInMenu(false);
    buttonRows_->AddButton(action, resource.buttonSize);
  }
  addWidget(buttonRows_);
  connect(this, &QToolBar::orientationChanged, buttonRows_, &ToolBarButtons::SetOrientation);
  // Floating, the bar fits its buttons (once the toolbar has placed its new window); docked
  // again, the buttons go back into one row.
  connect(
      this, &QToolBar::topLevelChanged, buttonRows_,
      [this](bool floating) {
        if (floating)
          adjustSize();
        else
          buttonRows_->SetWrapWidth(0);
      },
      Qt::QueuedConnection);
  return true;
}

int ToolBar::RowCount() const { return buttonRows_ ? buttonRows_->RowCount() : 0; }

Qt::Edges ToolBar::ResizeEdgesAt(QPoint point) const {
  Qt::Edges edges;
  if (!isFloating() || !buttonRows_) return edges;
  if (point.x() < ResizeMargin) edges |= Qt::LeftEdge;
  if (point.x() >= width() - ResizeMargin) edges |= Qt::RightEdge;
  if (point.y() >= height() - ResizeMargin) edges |= Qt::BottomEdge;
  return edges;
}

void ToolBar::ResizeFloating(QPoint moved) {
  const int frameHeight = height() - buttonRows_->height();
  if (resizing_ & Qt::BottomEdge) {
    // A new height asks for as many rows as fit into it.
    const int rows =
        (pressGeometry_.height() + moved.y() - frameHeight) / std::max(1, buttonRows_->RowHeight());
    buttonRows_->SetWrapWidth(buttonRows_->WidthForRows(std::max(1, rows)));
  } else {
    // The buttons take the width that is left beside the bar's frame and gripper.
    const int besides = pressGeometry_.width() - pressRowsWidth_;
    const int grown = resizing_ & Qt::LeftEdge ? -moved.x() : moved.x();
    buttonRows_->SetWrapWidth(std::max(1, pressGeometry_.width() + grown - besides));
  }
  adjustSize();
  // Dragged by its left edge, the bar keeps its right edge where it was.
  if (resizing_ & Qt::LeftEdge) move(pressGeometry_.right() + 1 - width(), pressGeometry_.top());
}

void ToolBar::mousePressEvent(QMouseEvent* event) {
  resizing_ =
      event->button() == Qt::LeftButton ? ResizeEdgesAt(event->position().toPoint()) : Qt::Edges();
  if (!resizing_) {
    QToolBar::mousePressEvent(event);
    return;
  }
  pressPoint_ = event->globalPosition().toPoint();
  pressGeometry_ = geometry();
  pressRowsWidth_ = buttonRows_->width();
  event->accept();
}

void ToolBar::mouseMoveEvent(QMouseEvent* event) {
  if (!resizing_) {
    // Over a floating bar's edge the pointer shows that the edge can be dragged.
    const Qt::Edges edges = ResizeEdgesAt(event->position().toPoint());
    if (edges) {
      setCursor(edges & Qt::BottomEdge ? Qt::SizeVerCursor : Qt::SizeHorCursor);
      edgeCursor_ = true;
    } else if (edgeCursor_) {
      unsetCursor();
      edgeCursor_ = false;
    }
    QToolBar::mouseMoveEvent(event);
    return;
  }
  ResizeFloating(event->globalPosition().toPoint() - pressPoint_);
  event->accept();
}

void ToolBar::mouseReleaseEvent(QMouseEvent* event) {
  if (!resizing_) {
    QToolBar::mouseReleaseEvent(event);
    return;
  }
  resizing_ = {};
  event->accept();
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
